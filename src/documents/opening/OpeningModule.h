#pragma once

namespace documents::opening {

// Registers the commands of the two opening-balance lists: jbxx_qcxx_qckc (the menu entry
// "期初库存" and the navigation screen's link) and jbxx_qcxx_qcjrjc, which no menu entry shows.
void registerOpeningCommands();

}  // namespace documents::opening

#pragma once

namespace ui {

// Report grids of hundreds of thousands of rows are built and dropped at every query. Large
// blocks are taken from the heap and freed memory is kept for the next fill (up to a bound),
// instead of being mapped and handed back to the system each time, which makes every query
// pay for touching fresh pages again. Called once at program start.
void keepGridMemory();

}  // namespace ui

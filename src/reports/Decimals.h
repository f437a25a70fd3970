#pragma once

namespace reports {

// Decimal places of quantities (sl) and of prices and amounts (je) that a report formats its
// numbers with. Windows take them from the session and hand them to the queries.
struct Decimals {
    int sl = 2;
    int je = 2;
};

}  // namespace reports

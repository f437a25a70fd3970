#include "documents/engine/Document.h"

#include "ui/NumberFormat.h"

namespace documents {

double roundShown(double v, int decimals) {
    return ui::parseNumber(ui::formatFixed(v, decimals)).value_or(0.0);
}

double lineAmount(double sl, double dj, int amountDecimals) {
    return roundShown(sl * dj, amountDecimals);
}

}  // namespace documents

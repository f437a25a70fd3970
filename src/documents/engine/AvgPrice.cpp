#include "documents/engine/AvgPrice.h"

#include <cmath>

namespace documents {

namespace {
constexpr double kZero = 1e-9;

// A stock value divided by its quantity, where that gives a price >= 0; otherwise the price
// stays. A value within the tolerance of 0 is 0, not a negative price from a rounding residue.
double priceOrKept(double value, double qty, double kept) {
    const double price = (std::fabs(value) < kZero ? 0.0 : value) / qty;
    return price >= 0 ? price : kept;
}
}  // namespace

bool AvgPrice::isZero(double qty) { return std::fabs(qty) < kZero; }

double AvgPrice::normalise(double qty) {
    if (isZero(qty) || !std::isfinite(qty)) return 0.0;
    const double r = std::round(qty * 1e9) / 1e9;
    return isZero(r) ? 0.0 : r;
}

GoodsStock AvgPrice::blend(GoodsStock s, double q, double a) {
    const double before = normalise(s.dqsl);
    const double after = normalise(before + q);
    if (isZero(after)) return {0.0, s.pjjj};
    if (after < 0) return {after, s.pjjj};
    // A receipt onto stock <= 0 takes its own unit cost.
    if (before <= 0) return {after, isZero(q) ? s.pjjj : priceOrKept(a, q, s.pjjj)};
    return {after, priceOrKept(before * s.pjjj + a, before + q, s.pjjj)};
}

GoodsStock AvgPrice::unblend(GoodsStock s, double sl, double a, Purpose purpose,
                             bool deletePriceReset) {
    const double before = normalise(s.dqsl);
    const double after = normalise(before - sl);
    if (isZero(after))
        return {0.0, purpose == Purpose::Delete && deletePriceReset ? 0.0 : s.pjjj};
    if (after < 0) return {after, s.pjjj};
    return {after, priceOrKept(s.pjjj * before - a, before - sl, s.pjjj)};
}

GoodsStock AvgPrice::move(GoodsStock s, double delta) {
    return {normalise(normalise(s.dqsl) + delta), s.pjjj};
}

GoodsStock AvgPrice::consume(GoodsStock s, double sl, double a) {
    const double before = normalise(s.dqsl);
    const double after = normalise(before - sl);
    if (after <= 0) return {after, s.pjjj};
    return {after, priceOrKept(before * s.pjjj - a, before - sl, s.pjjj)};
}

GoodsStock AvgPrice::unconsume(GoodsStock s, double sl, double a) {
    const double before = normalise(s.dqsl);
    const double after = normalise(before + sl);
    if (before <= 0 || isZero(after)) return {after, s.pjjj};
    return {after, priceOrKept(before * s.pjjj + a, before + sl, s.pjjj)};
}

}  // namespace documents

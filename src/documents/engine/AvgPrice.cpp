#include "documents/engine/AvgPrice.h"

#include <cmath>

namespace documents {

namespace {
constexpr double kZero = 1e-9;
}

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
    // R19: a receipt onto stock <= 0 takes its own unit cost.
    if (before <= 0) return {after, isZero(q) ? s.pjjj : a / q};
    return {after, (before * s.pjjj + a) / (before + q)};
}

GoodsStock AvgPrice::unblend(GoodsStock s, double sl, double a, Purpose purpose,
                             bool deletePriceReset) {
    const double before = normalise(s.dqsl);
    const double after = normalise(before - sl);
    if (isZero(after))
        return {0.0, purpose == Purpose::Delete && deletePriceReset ? 0.0 : s.pjjj};
    if (after < 0) return {after, s.pjjj};
    // R18: a remaining stock value within the tolerance of 0 is 0, not a negative price.
    const double value = s.pjjj * before - a;
    const double price = (isZero(value) ? 0.0 : value) / (before - sl);
    return {after, price >= 0 ? price : s.pjjj};
}

GoodsStock AvgPrice::move(GoodsStock s, double delta) {
    return {normalise(normalise(s.dqsl) + delta), s.pjjj};
}

GoodsStock AvgPrice::consume(GoodsStock s, double sl, double a) {
    const double before = normalise(s.dqsl);
    const double after = normalise(before - sl);
    if (after <= 0) return {after, s.pjjj};
    return {after, (before * s.pjjj - a) / (before - sl)};
}

GoodsStock AvgPrice::unconsume(GoodsStock s, double sl, double a) {
    const double before = normalise(s.dqsl);
    const double after = normalise(before + sl);
    if (before <= 0 || isZero(after)) return {after, s.pjjj};
    return {after, (before * s.pjjj + a) / (before + sl)};
}

}  // namespace documents

#include "documents/opening/OpeningPrice.h"

namespace documents::opening {

GoodsStock OpeningPrice::post(GoodsStock s, double q, double a) {
    if (AvgPrice::isZero(AvgPrice::normalise(AvgPrice::normalise(s.dqsl) + q))) return {0.0, 0.0};
    return AvgPrice::blend(s, q, a);
}

GoodsStock OpeningPrice::takeBack(GoodsStock s, double q, double a) {
    // The delete form of the reversal resets the price at a total of 0.
    return AvgPrice::unblend(s, q, a, Purpose::Delete, true);
}

}  // namespace documents::opening

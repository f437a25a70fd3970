#pragma once
#include "documents/engine/AvgPrice.h"

// The average-price rule of the opening stock: the receipts' rule, except that a
// goods total brought to 0 sets the price to 0 both ways. No database, no widgets.
namespace documents::opening {

class OpeningPrice {
public:
    // An entry of quantity q and amount a posted onto the goods' stock.
    static GoodsStock post(GoodsStock s, double q, double a);
    // A stored entry of quantity q and amount a taken back out of it.
    static GoodsStock takeBack(GoodsStock s, double q, double a);
};

}  // namespace documents::opening

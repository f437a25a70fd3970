#pragma once

// The goods' total quantity and moving average price as a receipt or its reversal leaves them.
// No step leaves a price below 0: where a formula gives one, the price stays as it was.
// No database, no widgets.
namespace documents {

// spxxb.dqsl and spxxb.pjjj of one goods item.
struct GoodsStock {
    double dqsl = 0;
    double pjjj = 0;
    bool operator==(const GoodsStock&) const = default;
};

enum class Purpose { Undo, Delete };

class AvgPrice {
public:
    // A stock quantity after a change, rounded to 9 decimals; |x| < 1e-9 is 0.
    static double normalise(double qty);
    static bool isZero(double qty);

    // A receipt of quantity q at amount a (PjjjBlend): old and new stock above 0 blend
    // (dqsl*pjjj + a) / (dqsl + q); a receipt onto stock <= 0 that leaves stock above 0 takes
    // its own unit cost a / q; new stock <= 0 keeps the price; new stock 0 stores dqsl 0.
    static GoodsStock blend(GoodsStock s, double q, double a);

    // Takes a stored receipt line of quantity sl and amount a out again (PjjjUnblend):
    // new stock 0 stores dqsl 0 and, for a delete of a kind with the delete price reset, pjjj 0;
    // new stock above 0 applies (pjjj*dqsl - a) / (dqsl - sl) when that is >= 0, else keeps the
    // price; new stock below 0 keeps the price.
    static GoodsStock unblend(GoodsStock s, double sl, double a, Purpose purpose,
                              bool deletePriceReset);

    // A stock movement without a price step (issue kinds, and their reversals): dqsl + delta.
    static GoodsStock move(GoodsStock s, double delta);

    // Goods consumed by an assembly, quantity sl at amount a: a new stock above 0 takes
    // (dqsl*pjjj - a) / (dqsl - sl); any other new stock keeps the price; new stock 0 stores 0.
    static GoodsStock consume(GoodsStock s, double sl, double a);
    // The exact inverse for the undo before an edit: where the stock the consumption left (the
    // stock now) is above 0, (dqsl*pjjj + a) / (dqsl + sl); otherwise the price stays, as the
    // consumption kept it. Consuming again after the undo lands where the consumption did, also
    // where the consumption kept the price because its formula fell below 0.
    static GoodsStock unconsume(GoodsStock s, double sl, double a);
};

}  // namespace documents

#pragma once
#include <QDate>
#include <QString>
#include <QVector>
#include <optional>

#include "core/DefaultDecimals.h"

// A document as the windows hold it and the engine saves it: the header with the names shown
// and the ids kept beside them, and the lines with their quantities and prices as numbers.
namespace documents {

enum class Mode { Add, Edit };

struct DocLine {
    std::optional<qint64> spid;  // the chosen goods item; none when no goods were chosen
    QString spbh, spmc, ggxh, spdw, bz;
    double sl = 0;   // quantity as shown (rounded to the quantity places)
    double dj = 0;   // unit price as shown (rounded to the amount places)
    double zmsl = 0; // stock counts: book quantity
    double pdsl = 0; // stock counts: counted quantity
    // The amount the save stores with the line and posts: quantity times unit price at the
    // amount places of the settings. Set by the save; what a caller puts here is not read.
    double je = 0;
    // The stored numbers that were Null when the line was loaded (shown as empty cells, read as
    // 0); a line entered in the window has none.
    enum NullField : unsigned { SlNull = 1, DjNull = 2, ZmslNull = 4, PdslNull = 8 };
    unsigned nulls = 0;
};

// A chosen master record: the name as the field or combo shows it and the id kept beside it.
struct Chosen {
    QString text;
    std::optional<qint64> id;  // none: nothing chosen, or a kept value that is no number
};

struct DocHeader {
    qint64 id = 0;          // the stored document (Edit); 0 for a new one
    QString djh;            // the number box as typed
    QString autodjh;        // the generated number kept with it
    Chosen counterpart;     // kinds with a counterpart
    QDate ywrq;
    Chosen handler;         // cbojbr
    QVector<Chosen> warehouses;  // one per warehouse field of the kind
    QString zdr;            // maker, stored as typed
    QVector<double> totals; // each line set's total as loaded; the save computes it from the lines
    QString bz;
    int type = 0;           // document type of kinds with a type list (bsby)
};

struct Document {
    DocHeader header;
    QVector<QVector<DocLine>> lineSets;  // one list per line set of the kind

    const QVector<DocLine>& lines() const { return lineSets.front(); }
};

struct LineSetSpec;

// The decimal places of the settings: quantities and amounts (unit prices, line amounts, totals);
// without a settings row the program's defaults.
struct Decimals {
    int quantity = core::kDefaultQuantityDecimals;
    int amount = core::kDefaultAmountDecimals;
};

// The amount of a line, as the line editor shows it and the posting and its reversal use it:
// quantity times unit price (15 significant digits), rounded half away from zero to the amount
// places.
double lineAmount(double sl, double dj, int amountDecimals);
// A value rounded as it is shown with `decimals` places.
double roundShown(double v, int decimals);

// The amount a line of the set shows in its "je" column: quantity times unit price; for a stock
// count the profit or loss, (counted - book quantity) times unit price; 0 in a set without price.
double lineAmount(const LineSetSpec& set, const DocLine& line, int amountDecimals);
// The set's total box: the sum of its lines' amounts as shown.
double setTotal(const LineSetSpec& set, const QVector<DocLine>& lines, int amountDecimals);

}  // namespace documents

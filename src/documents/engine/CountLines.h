#pragma once
#include <QString>
#include <QVector>
#include <optional>

#include "documents/engine/Document.h"
#include "documents/engine/GoodsLookup.h"

namespace db {
class Connection;
}

// The stock count's own line logic: the book quantity of the count's warehouse read when a line
// is entered, the difference and its value, and the "盈亏金额：" total. A count posts
// nothing; these only fill the lines the save stores.
namespace documents {

struct DjKind;

class CountLines {
public:
    // yksl: counted minus book quantity, from the quantities as shown.
    static double difference(const DocLine& line, int quantityDecimals);
    // je: the difference times the unit price, rounded as shown.
    static double amount(const DocLine& line, int amountDecimals);
    // The total of the "盈亏金额：" box: the sum of the lines' amounts as shown.
    static double total(const QVector<DocLine>& lines, int amountDecimals);

    // The goods item of a code typed into the goods field, taken into the line: id, code, name,
    // unit (kept when Null) and, for another item than the line's, its pjjj as unit price when
    // that is neither Null nor 0 (rounded as shown). A code not found empties the line as the editor resets it
    // (goods, unit, counted quantity, price, remark; the book quantity stays) and returns the
    // lookup with its message. A blank text clears only the line's code.
    static CodeLookup takeCode(db::Connection& c, const QString& text, DocLine& line, int amountDecimals);

    // The line's book quantity, the stock of its goods in the count's warehouse `ckid` as
    // read now, rounded as shown. False when the read fails (the line keeps its figure) or the
    // line has no goods.
    static bool readBook(db::Connection& c, qint64 ckid, DocLine& line, int quantityDecimals);
    // The count's warehouse changed while it holds lines: every line's book quantity read again
    // for the new warehouse, so that the count never stores another warehouse's figures. Returns
    // the lines whose read failed.
    static int rereadBooks(db::Connection& c, qint64 ckid, QVector<DocLine>& lines, int quantityDecimals);
};

}  // namespace documents

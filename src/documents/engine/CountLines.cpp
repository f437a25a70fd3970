/*
 * Works out a stock count line's figures: difference and amount are computed from pdsl, zmsl and
 * dj at the call and not written back, while takeCode and readBook change the line itself.
 * takeCode sets the spid that readBook needs, so a typed code is taken first and the book quantity
 * read after it.
 */
#include "documents/engine/CountLines.h"

namespace documents {

double CountLines::difference(const DocLine& l, int quantityDecimals) {
    return roundShown(l.pdsl - l.zmsl, quantityDecimals);
}

double CountLines::amount(const DocLine& l, int amountDecimals) {
    // Passes on the unrounded difference, not the result of difference().
    return lineAmount(l.pdsl - l.zmsl, l.dj, amountDecimals);
}

double CountLines::total(const QVector<DocLine>& lines, int amountDecimals) {
    double sum = 0;
    for (const DocLine& l : lines) sum += amount(l, amountDecimals);
    return roundShown(sum, amountDecimals);
}

CodeLookup CountLines::takeCode(db::Connection& c, const QString& text, DocLine& line, int amountDecimals) {
    const CodeLookup found = GoodsLookup::byCode(c, text);
    switch (found.status) {
    case CodeLookup::Status::Blank: line.spbh.clear(); break;
    case CodeLookup::Status::NotFound: {
        // Saved first, since the assignment below resets the whole line.
        const double book = line.zmsl;
        line = DocLine{};
        line.zmsl = book;
        break;
    }
    case CodeLookup::Status::Found: {
        const GoodsByCode& g = *found.goods;
        line.spbh = found.code;
        line.spmc = g.spmc;
        // Retyping the code of the item already in the line leaves its unit and price alone, so a
        // price changed by hand survives.
        if (line.spid != g.id) {
            line.spid = g.id;
            if (g.spdw) line.spdw = *g.spdw;
            if (g.pjjj && *g.pjjj != 0) line.dj = roundShown(*g.pjjj, amountDecimals);
        }
        break;
    }
    }
    return found;
}

bool CountLines::readBook(db::Connection& c, qint64 ckid, DocLine& line, int quantityDecimals) {
    if (!line.spid) return false;
    const std::optional<double> book = GoodsLookup::bookQuantity(c, ckid, *line.spid);
    if (!book) return false;
    line.zmsl = roundShown(*book, quantityDecimals);
    return true;
}

int CountLines::rereadBooks(db::Connection& c, qint64 ckid, QVector<DocLine>& lines, int quantityDecimals) {
    int failed = 0;
    for (DocLine& l : lines)
        if (!readBook(c, ckid, l, quantityDecimals)) ++failed;
    return failed;
}

}  // namespace documents

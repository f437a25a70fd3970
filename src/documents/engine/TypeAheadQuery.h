#pragma once
#include <QString>
#include <QStringList>
#include <optional>

#include "documents/engine/SqlQuery.h"

namespace db {
class Connection;
}

// The queries of the counterpart and goods type-ahead pop-ups: rows whose name, code or pinyin
// initials contain the trimmed text, the text bound as a parameter.
namespace documents {

struct DjKind;

// The chosen goods item read again by id.
struct GoodsChoice {
    QString spdw, ggxh;           // empty where the column is Null
    std::optional<double> price;  // the kind's default price; none where it is Null
};

class TypeAheadQuery {
public:
    // The pattern of a contains-search: "%" + text + "%", with "%", "_" and "\" of the text
    // matched as themselves (ESCAPE '\').
    static QString containsPattern(const QString& text);

    // Rows of the kind's counterpart table and filter matching the text (fields id, pysz, the
    // code and the name); nothing for a blank text (the pop-up hides, no query runs).
    static std::optional<SqlQuery> counterpart(const DjKind& kind, const QString& text);
    // Every row of the kind's counterpart table and filter (Down in an empty field).
    static SqlQuery counterpartAll(const DjKind& kind);
    static std::optional<SqlQuery> goods(const QString& text);
    static SqlQuery goodsAll();

    // The pop-up's four header texts: "id" and the captions of the layout source's pinyin, code
    // and name columns (the fixed texts where the kind has them, when the layout has the row).
    // A layout without rows leaves all four empty; a failed read leaves "id" alone.
    static QStringList counterpartHeaders(db::Connection& c, const DjKind& kind);
    static QStringList goodsHeaders(db::Connection& c);

    // The goods item chosen from the pop-up, read again: unit, specification and the kind's
    // default line price. Nothing when the row is gone or cannot be read.
    static std::optional<GoodsChoice> chooseGoods(db::Connection& c, const DjKind& kind, qint64 id);
    // The column of the kind's default line price; empty when the kind proposes none.
    static QString defaultPriceColumn(const DjKind& kind);
};

}  // namespace documents

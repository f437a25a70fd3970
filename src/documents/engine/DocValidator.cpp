/*
 * Decides whether a document may be saved and whether a line or the line buttons may be used,
 * returning the first refusal with its message. The constructor turns the kind into an ordered
 * list of steps; validate runs them all through passes, and recheckStored repeats the ones about
 * stored counterpart, handler and warehouse rows. The order of the steps decides which message the
 * user sees when several things are wrong. The line checks are static, work on the texts as
 * entered and do not query the database.
 */
#include "documents/engine/DocValidator.h"

#include <QSet>
#include <QStringList>

#include "db/Connection.h"
#include "db/DbError.h"
#include "documents/engine/DjKind.h"
#include "ui/NumberFormat.h"

namespace documents {

namespace {

bool rowExists(db::Connection& c, const QString& sql, const QVariantList& params) {
    return c.query(sql + QStringLiteral(" LIMIT 1"), params).recordCount() > 0;
}

// The goods ids among `ids` that have a spxxb row, read in chunks of bound ids.
QSet<qint64> existingGoods(db::Connection& c, const QVector<qint64>& ids) {
    QSet<qint64> found;
    // Limits the bound parameters of one statement: 900 ids are read as 400, 400 and 100. With no
    // ids no query runs. Repeated ids do no harm, as the result is a set.
    constexpr int kChunk = 400;
    for (int from = 0; from < ids.size(); from += kChunk) {
        QStringList marks;
        QVariantList params;
        for (int i = from; i < qMin(from + kChunk, int(ids.size())); ++i) {
            marks << QStringLiteral("?");
            params << ids[i];
        }
        db::Recordset rs = c.query(
            QStringLiteral("SELECT id FROM spxxb WHERE id IN (%1)").arg(marks.join(QLatin1Char(','))),
            params);
        for (rs.moveFirst(); !rs.eof(); rs.moveNext()) found.insert(rs.value(0).toLongLong());
    }
    return found;
}

}  // namespace

// The kind is kept by reference and must outlive the validator. A kind with a counterpart, one
// warehouse and one line set with checkGoods gets ten steps. The step index refers to
// kind.lineSets or kind.warehouses, and passes uses the same index on the document's own vectors,
// so both must have the same order.
DocValidator::DocValidator(const DjKind& kind) : m_kind(kind) {
    if (kind.counterpart) {
        const CounterpartSpec& cp = *kind.counterpart;
        m_steps << CheckStep{CheckId::CounterpartChosen, 0, cp.msgNoneChosen, {}, Fix::None, false}
                << CheckStep{CheckId::CounterpartExists, 0, cp.msgNotFound, cp.buttonObject,
                             Fix::ClearCounterpart, true};
    }
    for (int i = 0; i < kind.lineSets.size(); ++i)
        m_steps << CheckStep{CheckId::Lines, i, kind.lineSets[i].noLinesMessage, {}, Fix::None, false};
    m_steps << CheckStep{CheckId::Number, 0, kNumberEmpty, {}, Fix::RestoreNumber, false}
            << CheckStep{CheckId::HandlerChosen, 0, kHandlerEmpty, QStringLiteral("cbojbr"), Fix::None, false};
    for (int i = 0; i < kind.warehouses.size(); ++i)
        m_steps << CheckStep{CheckId::WarehouseChosen, i, kind.warehouses[i].msgNoneChosen, {}, Fix::None, false};
    // The existence checks come after the blank checks, so an empty field is reported as not
    // chosen before its missing id could be reported as a vanished row.
    m_steps << CheckStep{CheckId::HandlerExists, 0, kHandlerGone, {}, Fix::None, true};
    for (int i = 0; i < kind.warehouses.size(); ++i)
        m_steps << CheckStep{CheckId::WarehouseExists, i, kind.warehouses[i].msgGone, {}, Fix::None, true};
    m_steps << CheckStep{CheckId::GoodsTable, 0, kNoGoods, {}, Fix::None, true};
    for (int i = 0; i < kind.lineSets.size(); ++i)
        if (kind.lineSets[i].checkGoods)
            m_steps << CheckStep{CheckId::LineGoods, i, kGoodsWrong, {}, Fix::None, true};
}

bool DocValidator::passes(db::Connection& c, const CheckStep& step, const Document& doc) const {
    const DocHeader& h = doc.header;
    switch (step.id) {
    case CheckId::CounterpartChosen:
        return !h.counterpart.text.trimmed().isEmpty() && h.counterpart.id.has_value();
    case CheckId::CounterpartExists: {
        const CounterpartSpec& cp = *m_kind.counterpart;
        // The id and the name must match the same row, so a counterpart renamed since it was
        // chosen is refused. The filter is appended as SQL text and must hold no placeholder,
        // because only the name and the id are bound.
        QString sql = QStringLiteral("SELECT 1 FROM %1 WHERE %2 = ? AND id = ?").arg(cp.table, cp.nameColumn);
        if (!cp.filter.isEmpty()) sql += QStringLiteral(" AND ") + cp.filter;
        return h.counterpart.id &&
               rowExists(c, sql, {h.counterpart.text.trimmed(), *h.counterpart.id});
    }
    // value() gives an empty set for an index the document does not have, so a missing line set is
    // refused like an empty one.
    case CheckId::Lines: return !doc.lineSets.value(step.index).isEmpty();
    case CheckId::Number: return !h.djh.trimmed().isEmpty();
    // Only the text is tested; a typed name without an id passes here and is refused by
    // HandlerExists.
    case CheckId::HandlerChosen: return !h.handler.text.trimmed().isEmpty();
    case CheckId::WarehouseChosen: return !h.warehouses.value(step.index).text.trimmed().isEmpty();
    case CheckId::HandlerExists:
        return h.handler.id &&
               rowExists(c, QStringLiteral("SELECT 1 FROM ygxxb WHERE id = ?"), {*h.handler.id});
    case CheckId::WarehouseExists: {
        const std::optional<qint64> id = h.warehouses.value(step.index).id;
        return id && rowExists(c, QStringLiteral("SELECT 1 FROM ckglb WHERE id = ?"), {*id});
    }
    case CheckId::GoodsTable: return rowExists(c, QStringLiteral("SELECT 1 FROM spxxb"), {});
    case CheckId::LineGoods: {
        const QVector<DocLine>& lines = doc.lineSets.value(step.index);
        QVector<qint64> ids;
        for (const DocLine& l : lines) {
            if (!l.spid) return false;  // the first line in order is one without goods
            ids << *l.spid;
        }
        const QSet<qint64> found = existingGoods(c, ids);
        // An empty line set would pass, but the Lines step for the same set has already refused it
        // in validate.
        for (qint64 id : ids)
            if (!found.contains(id)) return false;
        return true;
    }
    }
    return false;
}

std::optional<Refusal> DocValidator::validate(db::Connection& c, const Document& doc) const {
    for (const CheckStep& s : m_steps)
        if (!passes(c, s, doc)) return Refusal{s.id, s.index, s.message, s.focusObject, s.fix};
    return std::nullopt;
}

std::optional<Refusal> DocValidator::recheckStored(db::Connection& c, const Document& doc) const {
    for (const CheckStep& s : m_steps) {
        // Selected by id and not by readsDatabase, since the goods checks read the database too
        // but are not repeated here.
        if (s.id != CheckId::CounterpartExists && s.id != CheckId::HandlerExists &&
            s.id != CheckId::WarehouseExists)
            continue;
        if (!passes(c, s, doc)) return Refusal{s.id, s.index, s.message, s.focusObject, s.fix};
    }
    return std::nullopt;
}

std::optional<LineRefusal> DocValidator::checkLine(const DjKind& kind, int set, Mode mode,
                                                   const LineEntry& e, const QVector<DocLine>& lines) {
    const QString goodsBox = QStringLiteral("txtspmc");
    const QString chooseGoods = QStringLiteral("请选择货品！");
    const QString name = e.goodsText.trimmed();
    if (name.isEmpty()) return LineRefusal{LineCheckId::GoodsChosen, chooseGoods, goodsBox};
    // The box text is compared with the name the choice wrote, so editing the name after choosing
    // an item is refused even though spid is still set.
    if (kind.requiresChosenGoods && (!e.spid || name != e.chosenName.trimmed()))
        return LineRefusal{LineCheckId::GoodsMatches, chooseGoods, goodsBox};
    const bool count = kind.editorStyle == EditorStyle::Count;
    // The test is for text that cannot be parsed, not for the value, which is why 0 passes.
    if (!ui::parseNumber(e.quantityText.trimmed()))
        return LineRefusal{LineCheckId::Quantity,
                           count ? QStringLiteral("请正确填写盘点数量！") : QStringLiteral("请正确填写数量！"),
                           count ? QStringLiteral("txtpdsl") : QStringLiteral("txtsl")};
    const LineSetSpec& spec = kind.lineSets.value(set);
    if (spec.hasPrice() && !ui::parseNumber(e.priceText.trimmed()))
        return LineRefusal{LineCheckId::Price, QStringLiteral("请正确填写单价！"), QStringLiteral("txtdj")};
    // Only adding is tested, as an edited line could otherwise be matched against itself. The test
    // of e.spid matters because two empty optionals compare equal, and a line without goods would
    // count as a duplicate.
    if (mode == Mode::Add && kind.refusesDuplicateGoods && e.spid)
        for (const DocLine& l : lines)
            if (l.spid == e.spid)
                return LineRefusal{LineCheckId::Duplicate, kind.duplicateGoodsMessage, goodsBox, true};
    return std::nullopt;
}

std::optional<QString> DocValidator::checkLineButtons(const DjKind& kind, const DocHeader& h) {
    // An empty message marks a kind whose line buttons need no warehouse.
    if (kind.lineButtonsMessage.isEmpty()) return std::nullopt;
    const Chosen& w = h.warehouses.value(0);
    if (w.text.trimmed().isEmpty() || !w.id || *w.id <= 0) return kind.lineButtonsMessage;
    return std::nullopt;
}

}  // namespace documents

/*
 * Turns a report definition and the chosen conditions into grid rows. bindStatement puts the
 * conditions into a statement; runReport steps through the main cursor, adds lookup names by id,
 * watches for a change of group and writes data, subtotal and total rows through one sink. A
 * definition with its own fill goes through runFill instead. Both paths switch redraw off first
 * and put the earlier state back before they return, and both turn a database error into a Failed
 * result.
 */
#include "reports/ReportQuery.h"

#include <QHash>
#include <QtDebug>
#include <cmath>

#include "db/Connection.h"
#include "db/Cursor.h"
#include "db/DbError.h"
#include "ui/GridRowSink.h"
#include "ui/KeptTexts.h"
#include "ui/NumberFormat.h"

namespace reports {

QString dateText(const QDate& d) { return d.toString(QStringLiteral("yyyy-MM-dd")); }

namespace {

// An empty result means that the element does not narrow the query, so bindStatement leaves its
// condition out. A negative type stands for no choice of type. The period gives nothing here
// because bindStatement binds its two dates itself.
std::optional<qint64> conditionValue(Element e, const Conditions& c) {
    switch (e) {
    case Element::DocType: return c.type >= 0 ? std::optional<qint64>(c.type) : std::nullopt;
    case Element::Warehouse: return c.warehouse;
    case Element::Partner: return c.partner;
    case Element::Employee: return c.employee;
    case Element::Goods: return c.goods;
    case Element::Department: return c.department;
    case Element::ToWarehouse: return c.toWarehouse;
    case Element::Period: return std::nullopt;
    }
    return std::nullopt;
}

// A record over a stepping cursor: fields by name (an unknown name is an error), no copy of the
// rows. Texts read as numbers as the grid reads them.
class CursorRecord : public ReportRecord {
public:
    // Holds a reference, so the cursor must outlive the record, and a read returns the values of
    // the row the cursor stands on at that moment.
    explicit CursorRecord(const db::Cursor& cur) : m_cur(cur) {}
    int index(const QString& field) const { return m_cur.column(field); }
    bool isNull(int i) const { return m_cur.isNull(i); }
    std::optional<double> numberAt(int i) const { return numberAt(i, m_cur.type(i)); }
    // The same for a field whose type in this row is known.
    std::optional<double> numberAt(int i, db::ValueType t) const {
        // Types other than these three, null among them, give no number; the callers decide what
        // that counts as, mostly 0 through value_or.
        switch (t) {
        case db::ValueType::Integer: return double(m_cur.int64(i));
        case db::ValueType::Real: return m_cur.real(i);
        case db::ValueType::Text: return ui::parseNumber(m_cur.text(i));
        default: return std::nullopt;
        }
    }
    QString textAt(int i) const { return m_cur.text(i); }
    QVariant value(const QString& field) const override { return m_cur.value(index(field)); }
    std::optional<double> number(const QString& field) const override {
        return numberAt(index(field));
    }
    QString text(const QString& field) const override { return textAt(index(field)); }

private:
    const db::Cursor& m_cur;
};

// One grid column's way of being filled.
struct Filler {
    int col = 0;
    QString key;
    Cell cell = Cell::Text;
    // Index in the record; stays -1 when a lookup supplies the text or the column is not listed.
    int field = -1;
    bool listed = false;  // a key of the columns table
    int lookup = -1;      // the field comes from this lookup's names ...
    int name = -1;        // ... at this place
};

// A lookup's names by id, kept in the grid once each.
struct LookupNames {
    std::vector<int> names;    // kept text ids, the fields of a row one after another
    int idField = -1;          // in the line record
    const int* row = nullptr;  // the current record's names

    // Call this before the names of the row are pushed, because the current size is stored as
    // their start. With two fields per row, the third id starts at 4.
    void add(qint64 id) { m_loaded.push_back({id, qsizetype(names.size())}); }
    // Called once every row is added. Ids that are small, as the tables' own ids are, index an
    // array; others go to a hash.
    void index() {
        // One unsuitable id sends all of them to the hash. With 10 rows the limit is 4 * 10 + 1024
        // = 1064, so a highest id of 1064 still uses the array and 1065 does not. If an id occurs
        // twice, the later row wins in both forms.
        qint64 top = -1;
        bool dense = true;
        for (const auto& [id, at] : m_loaded) {
            dense = dense && id >= 0 && id <= 4 * qint64(m_loaded.size()) + 1024;
            top = std::max(top, id);
        }
        if (dense) m_dense.assign(size_t(top + 1), -1);
        for (const auto& [id, at] : m_loaded) {
            if (dense) m_dense[size_t(id)] = at;
            else m_sparse.insert(id, at);
        }
        m_loaded = {};
    }
    // The names of a row of the lookup, or nullptr.
    const int* find(qint64 id) const {
        // An empty lookup has neither array nor hash entries and takes this branch, where the size
        // test rejects every id. The pointer returned points into names, so names must not grow
        // while it is in use.
        if (!m_dense.empty() || m_sparse.isEmpty()) {
            if (id < 0 || quint64(id) >= m_dense.size() || m_dense[size_t(id)] < 0) return nullptr;
            return names.data() + m_dense[size_t(id)];
        }
        const auto it = m_sparse.constFind(id);
        return it == m_sparse.cend() ? nullptr : names.data() + *it;
    }

private:
    std::vector<std::pair<qint64, qsizetype>> m_loaded;
    std::vector<qsizetype> m_dense;
    QHash<qint64, qsizetype> m_sparse;
};

// A definition that fills the grid itself.
RunResult runFill(db::Connection& c, const ReportDefinition& def, const Conditions& cond,
                  const Decimals& places, ui::GridModel& grid) {
    RunResult res;
    const bool redraw = grid.redraw();
    grid.setRedraw(false);
    // Row 0 is the header; the fill function finds the grid cut back to it and appends below.
    grid.setRows(1);
    try {
        db::Transaction tx(c, db::TxMode::Read);
        res.statements = def.fill(c, cond, places, grid);
        tx.commit();
        // The fill function reports its number of statements, so the data rows are counted from
        // the grid afterwards by their row kind.
        for (int r = 1; r < grid.rows(); ++r) res.dataRows += grid.isDataRow(r);
        res.outcome = grid.rows() > 1 ? Outcome::Rows : Outcome::Empty;
    } catch (const db::DbError& e) {
        qWarning("report %s: %s", qPrintable(def.formName), qPrintable(e.message()));
        res.outcome = Outcome::Failed;
        res.error = e.message();
        // Under the other policy, rows written before the failure stay on the grid, but the
        // outcome is still Failed and finish is not run.
        if (def.failure == FailurePolicy::EmptyResult) grid.setRows(1);
    }
    if (res.outcome == Outcome::Rows && def.finish) def.finish(grid, cond);
    grid.setRedraw(redraw);
    return res;
}

}  // namespace

BoundStatement bindStatement(const QString& sqlWithMarker, const ReportDefinition& def,
                             const Conditions& cond) {
    BoundStatement out;
    // The two dates are always the first parameters, so the period's placeholders must come before
    // the marker and before any other placeholder in the statement.
    out.params << dateText(cond.from) << dateText(cond.to);
    QString where;
    for (const NamedCondition& nc : def.conditions) {
        const auto v = conditionValue(nc.element, cond);
        if (!v) continue;
        where += nc.sql;
        // The value is bound once for each placeholder in the piece: a piece with two question
        // marks and warehouse 3 binds 3 twice. The count is made on the plain text.
        for (int k = 0; k < nc.sql.count(QLatin1Char('?')); ++k) out.params << *v;
    }
    // The marker should stand once in a statement, since the values are bound once. When no
    // condition narrows the query it is replaced by nothing.
    out.sql = QString(sqlWithMarker).replace(QStringLiteral("{conditions}"), where);
    return out;
}

RunResult runReport(db::Connection& c, const ReportDefinition& def, const Conditions& cond,
                    const Decimals& places, ui::GridModel& grid) {
    if (def.fill) return runFill(c, def, cond, places, grid);
    RunResult res;
    const bool redraw = grid.redraw();
    grid.setRedraw(false);
    ui::GridRowSink sink(grid);
    const int jeDec = places.je;
    // Texts that repeat down the rows are kept in the grid once (after the sink emptied it).
    ui::KeptTexts amounts(grid, jeDec), quantities(grid, places.sl), integers(grid);
    // value() gives an empty text where the definition names no type texts, so reports without a
    // type need no special case.
    const int typeTexts[] = {grid.keepText(def.typeTexts.value(0)), grid.keepText(def.typeTexts.value(1))};

    const Grouping* g = def.grouping ? &*def.grouping : nullptr;
    // Several columns may carry the same key, and all of them are written. If no column has it,
    // the list is empty and that text is left out.
    QVector<int> labelCols, amountCols;
    if (g)
        for (int col = 0; col < grid.cols(); ++col) {
            if (grid.colKey(col) == g->labelKey) labelCols << col;
            if (grid.colKey(col) == g->amountKey) amountCols << col;
        }
    double subtotal = 0, total = 0;

    // The amount is a parameter because listed groups without lines are written with 0, not with
    // the running subtotal.
    auto writeSubtotal = [&](double amount) {
        const int r = sink.next();
        grid.setRowKind(r, RowKind::Subtotal);
        for (int col : labelCols) grid.setText(r, col, g->subtotalText);
        for (int col : amountCols) grid.setText(r, col, ui::formatNumber(amount, jeDec));
        grid.setRowBold(r);
    };
    auto writeTotals = [&] {
        const int b = sink.next();
        grid.setRowKind(b, RowKind::Blank);
        const int r = sink.next();
        grid.setRowKind(r, RowKind::Total);
        for (int col : labelCols) grid.setText(r, col, g->totalText);
        for (int col : amountCols) grid.setText(r, col, ui::formatNumber(total, jeDec));
        grid.setRowBold(r);
    };

    try {
        db::Transaction tx(c, db::TxMode::Read);

        // groups listed apart from their lines
        QVector<qint64> groups;
        // Position of the next listed group that has not been dealt with. The merge below needs
        // this list in ascending order, like the groups of the main statement.
        int gi = 0;
        if (g && !g->groupListSql.isEmpty()) {
            const BoundStatement bs = bindStatement(g->groupListSql, def, cond);
            db::Cursor st(c, bs.sql, bs.params);
            ++res.statements;
            while (st.next())
                if (!st.isNull(0)) groups << st.int64(0);
        }

        std::vector<LookupNames> lookups(size_t(def.lookups.size()));
        for (int k = 0; k < def.lookups.size(); ++k) {
            // Lookup statements run as written, without dates or conditions. Column 0 must be the
            // id and columns 1 to n the names in the order of the lookup's fields, because a name
            // is found later by its place.
            db::Cursor names(c, def.lookups[k].sql);
            ++res.statements;
            const int n = int(def.lookups[k].fields.size());
            LookupNames& l = lookups[size_t(k)];
            while (names.next()) {
                l.add(names.int64(0));
                for (int i = 1; i <= n; ++i) l.names.push_back(grid.keepText(names.text(i)));
            }
            l.index();
        }

        const BoundStatement bs = bindStatement(def.sql, def, cond);
        db::Cursor st(c, bs.sql, bs.params, db::Stepping::Ahead);
        ++res.statements;
        bool first = true;
        const CursorRecord record(st);
        const CursorRecord* rec = &record;
        QVector<Filler> fillers;
        int signIdx = -1, groupIdx = -1, amountIdx = -1;
        std::optional<qint64> current;

        while (st.next()) {
            // Field names are resolved to indexes once, at the first record; an empty result
            // resolves none.
            if (first) {
                first = false;
                signIdx = def.signField.isEmpty() ? -1 : rec->index(def.signField);
                if (g) {
                    groupIdx = rec->index(g->groupField);
                    amountIdx = rec->index(g->amountField);
                }
                for (int k = 0; k < def.lookups.size(); ++k)
                    lookups[size_t(k)].idField = rec->index(def.lookups[k].idField);
                for (int col = 0; col < grid.cols(); ++col) {
                    const QString key = grid.colKey(col);
                    if (key.isEmpty()) continue;
                    Filler f;
                    f.col = col;
                    f.key = key;
                    for (const ColumnSpec& cs : def.columns)
                        if (cs.key == key) {
                            f.listed = true;
                            f.cell = cs.cell;
                            const QString field = cs.field.isEmpty() ? cs.key : cs.field;
                            // A column of the main statement goes before a lookup field of the
                            // same name, and among lookups the first with the field is taken.
                            for (int k = 0; k < def.lookups.size() && f.lookup < 0; ++k)
                                if (const int i = int(def.lookups[k].fields.indexOf(field)); i >= 0 &&
                                    !st.findColumn(field)) {
                                    f.lookup = k;
                                    f.name = i;
                                }
                            if (f.lookup < 0) f.field = rec->index(field);
                            break;
                        }
                    // Without compute, a column missing from the columns table gets no filler and
                    // its cells are not written.
                    if (f.listed || def.compute) fillers << f;
                }
            }
            bool found = true;
            for (LookupNames& l : lookups) {
                // After one lookup fails, the later ones are skipped. A null id counts as not
                // found.
                l.row = found && !st.isNull(l.idField) ? l.find(st.int64(l.idField)) : nullptr;
                found = l.row != nullptr;
            }
            // Works like an inner join: the record is dropped before it can open a group, add to a
            // sum or take a row.
            if (!found) continue;
            const bool negate = signIdx >= 0 && rec->numberAt(signIdx).value_or(0) != 0;
            if (g) {
                // A missing group id counts as group 0.
                const auto gid = rec->numberAt(groupIdx);
                const qint64 id = gid ? qint64(*gid) : 0;
                // A changed id closes the open group, so the statement must be ordered by the
                // group field, ascending. With listed groups 2, 5 and 7 and lines for 2 and 7, the
                // step to 7 writes the subtotal of 2, then a 0 subtotal for 5, and passes over 7
                // because its lines follow.
                if (!current || *current != id) {
                    if (current) writeSubtotal(subtotal);
                    while (gi < groups.size() && groups[gi] < id) {
                        // A group id listed twice must not gain a 0 row after its real subtotal,
                        // hence the comparison with the group just closed.
                        if (!current || groups[gi] != *current) writeSubtotal(0);
                        ++gi;
                    }
                    if (gi < groups.size() && groups[gi] == id) ++gi;
                    current = id;
                    subtotal = 0;
                }
                const double a = rec->numberAt(amountIdx).value_or(0);  // a missing value is 0
                // Sums run over the unrounded values; places are applied when a subtotal or total
                // is formatted.
                subtotal += negate ? -a : a;
                total += negate ? -a : a;
            }
            const int r = sink.next();
            ++res.dataRows;
            for (const Filler& f : fillers) {
                if (f.lookup >= 0) {
                    grid.setKeptText(r, f.col, lookups[size_t(f.lookup)].row[f.name]);
                    continue;
                }
                QString t;
                // Unlisted columns have no field index, so the cursor must not be asked for their
                // type.
                const db::ValueType vt = f.listed ? st.type(f.field) : db::ValueType::Null;
                if (!f.listed) {
                    if (!def.compute(*rec, f.key, &t)) continue;
                } else if (vt != db::ValueType::Null) {
                    switch (f.cell) {
                    case Cell::Text:
                    case Cell::Date:
                        if (vt == db::ValueType::Text) {
                            // Stored text goes to the grid as it is: no string made per cell.
                            const QByteArrayView b = st.utf8(f.field);
                            // "2024-03-05 14:20:00" is cut to "2024-03-05". The minimum keeps
                            // first() within a text shorter than 10 bytes.
                            grid.setTextUtf8(r, f.col, f.cell == Cell::Date ? b.first(std::min<qsizetype>(b.size(), 10)) : b);
                            continue;
                        }
                        if (vt == db::ValueType::Integer) {
                            grid.setKeptText(r, f.col, integers.integer(st.int64(f.field)));
                            continue;
                        }
                        t = rec->textAt(f.field);
                        if (f.cell == Cell::Date) t.truncate(10);
                        break;
                    case Cell::TypeText: {
                        // 0, or a text that is no number, shows the first type text; any other
                        // value shows the second.
                        const double v = rec->numberAt(f.field, vt).value_or(0);
                        grid.setKeptText(r, f.col, typeTexts[v == 0 ? 0 : 1]);
                        continue;
                    }
                    case Cell::Quantity:
                    case Cell::SignedQuantity:
                    case Cell::Amount:
                    case Cell::SignedAmount: {
                        const std::optional<double> v = rec->numberAt(f.field, vt);
                        // A text that does not parse as a number leaves the cell unwritten rather
                        // than showing 0.
                        if (!v) break;
                        // Plain quantities and amounts ignore the sign field, so a price stays
                        // positive on a negated line.
                        const bool neg = negate && (f.cell == Cell::SignedQuantity ||
                                                    f.cell == Cell::SignedAmount);
                        const bool qty = f.cell == Cell::Quantity || f.cell == Cell::SignedQuantity;
                        grid.setKeptText(r, f.col, (qty ? quantities : amounts).number(neg ? -*v : *v));
                        continue;
                    }
                    }
                } else if (def.compute && def.compute(*rec, f.key, &t)) {
                }
                // A listed field that is null gets here too, with the text compute gave for it, if
                // any.
                if (!t.isEmpty()) grid.setText(r, f.col, t);
            }
        }
        if (g) {
            // The last group has no following record to close it. Listed groups beyond it then get
            // their 0 rows; with no record at all, every listed group does.
            if (current) writeSubtotal(subtotal);
            while (gi < groups.size()) {
                if (!current || groups[gi] != *current) writeSubtotal(0);
                ++gi;
            }
            if (sink.used() > 0 || g->totalWhenEmpty) writeTotals();
        }
        tx.commit();
        // The test is on rows taken from the sink, not on dataRows, so subtotal and total rows
        // count as well.
        res.outcome = sink.used() > 0 ? Outcome::Rows : Outcome::Empty;
    } catch (const db::DbError& e) {
        qWarning("report %s: %s", qPrintable(def.formName), qPrintable(e.message()));
        res.outcome = Outcome::Failed;
        res.error = e.message();
        // With the other policy control falls through: the rows written so far stay, without bold
        // columns or finish, since the outcome is Failed.
        if (def.failure == FailurePolicy::EmptyResult) {
            sink.finish();
            grid.setRows(1);
            grid.setRedraw(redraw);
            return res;
        }
    }
    sink.finish();
    if (res.outcome == Outcome::Rows) {
        for (const QString& key : def.boldKeys)
            for (int col = 0; col < grid.cols(); ++col)
                if (grid.colKey(col) == key && grid.rows() > 1) {
                    // Without groups the whole column is set in one range. With groups it goes row
                    // by row, so that subtotal, blank and total rows are passed over.
                    if (!g) grid.setCellBold(1, col, grid.rows() - 1, col);
                    else
                        for (int r = 1; r < grid.rows(); ++r)
                            if (grid.isDataRow(r)) grid.setCellBold(r, col, r, col);
                }
        if (def.finish) def.finish(grid, cond);
    }
    grid.setRedraw(redraw);
    return res;
}

}  // namespace reports

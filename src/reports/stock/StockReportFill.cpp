#include <QHash>

#include "reports/stock/StockStatistics.h"
#include "ui/GridModel.h"
#include "ui/NumberFormat.h"

namespace reports::stock {

namespace {

QString textOf(const QVariant& v) { return v.isNull() ? QString() : v.toString(); }

}  // namespace

void fillStockValueGrid(ui::GridModel& grid, const StockValueResult& result, const Decimals& places) {
    grid.setRows(1);
    if (result.ok && result.rows.isEmpty()) return;
    const int q = places.sl, a = places.je;
    const bool was = grid.redraw();
    grid.setRedraw(false);
    if (result.ok) {
        const int first = grid.rows();
        grid.appendRows(int(result.rows.size()));
        ui::NumberTexts quantities(q), prices(a);  // equal values share one text
        for (int c = 0; c < grid.cols(); ++c) {
            const QString key = grid.colKey(c);
            const auto each = [&](auto cell) {
                for (int i = 0; i < result.rows.size(); ++i) cell(first + i, result.rows[i]);
            };
            if (key == QLatin1String("ckid")) each([&](int row, const StockValueRow& r) { grid.setText(row, c, textOf(r.ckid)); });
            else if (key == QLatin1String("ckmc")) each([&](int row, const StockValueRow& r) { grid.setText(row, c, r.ckmc); });
            else if (key == QLatin1String("spbh")) each([&](int row, const StockValueRow& r) { grid.setText(row, c, textOf(r.spbh)); });
            else if (key == QLatin1String("spmc")) each([&](int row, const StockValueRow& r) { grid.setText(row, c, textOf(r.spmc)); });
            else if (key == QLatin1String("ggxh")) each([&](int row, const StockValueRow& r) { grid.setText(row, c, textOf(r.ggxh)); });
            else if (key == QLatin1String("spdw")) each([&](int row, const StockValueRow& r) { grid.setText(row, c, textOf(r.spdw)); });
            else if (key == QLatin1String("kcsl"))
                each([&](int row, const StockValueRow& r) { if (r.quantity) grid.setText(row, c, quantities.text(*r.quantity)); });
            else if (key == QLatin1String("dj"))
                each([&](int row, const StockValueRow& r) { if (r.price) grid.setText(row, c, prices.text(*r.price)); });
            else if (key == QLatin1String("kcje"))
                each([&](int row, const StockValueRow& r) { if (r.amount) grid.setNumber(row, c, *r.amount, a); });
        }
        // An empty row, then the total row, both kept apart from the data rows.
        grid.setRowKind(grid.addRow(), ui::RowKind::Blank);
        const int total = grid.addRow();
        grid.setRowKind(total, ui::RowKind::Total);
        if (grid.cols() > 2) grid.setText(total, 2, kValueTotalLabel);
        const int amount = grid.columnIndex(QStringLiteral("kcje"));
        if (amount >= 0) grid.setNumber(total, amount, result.total, a);
        grid.setRowBold(total, true);
    }
    grid.setMergeCells(ui::MergeMode::Free);
    grid.setRedraw(was);
}

void fillMovementGrid(ui::GridModel& grid, const MovementResult& result, const Decimals& places) {
    grid.setRows(1);
    const int q = places.sl;
    const bool was = grid.redraw();
    grid.setRedraw(false);
    enum class K { Section, Quantity, Id, Code, Name, Spec, Unit, Kind };
    static const QHash<QString, K> keys = {{"tjlx", K::Section}, {"sl", K::Quantity}, {"spid", K::Id},
                                           {"spbh", K::Code},    {"spmc", K::Name},   {"ggxh", K::Spec},
                                           {"spdw", K::Unit},    {"djlx", K::Kind}};
    QVector<QPair<int, K>> plan;
    for (int c = 0; c < grid.cols(); ++c) {
        const auto it = keys.constFind(grid.colKey(c));
        if (it != keys.cend()) plan.push_back({c, it.value()});
    }
    const QString sections[] = {sectionLabel(MovementSection::Out), sectionLabel(MovementSection::In)};
    const int first = grid.rows();
    grid.appendRows(int(result.rows.size()));
    for (int i = 0; i < result.rows.size(); ++i) {
        const MovementRow& r = result.rows[i];
        const int row = first + i;
        for (const auto& [c, k] : plan) {
            switch (k) {
            case K::Section: grid.setText(row, c, sections[r.section == MovementSection::Out ? 0 : 1]); break;
            case K::Quantity: grid.setNumber(row, c, r.quantity, q); break;
            case K::Code: grid.setText(row, c, r.subtotal ? kMovementSubtotalLabel : textOf(r.spbh)); break;
            case K::Id: if (!r.subtotal) grid.setText(row, c, QString::number(r.spid)); break;
            case K::Name: if (!r.subtotal) grid.setText(row, c, textOf(r.spmc)); break;
            case K::Spec: if (!r.subtotal) grid.setText(row, c, textOf(r.ggxh)); break;
            case K::Unit: if (!r.subtotal) grid.setText(row, c, textOf(r.spdw)); break;
            case K::Kind: if (!r.subtotal) grid.setText(row, c, r.kind); break;
            }
        }
        if (r.subtotal) {
            grid.setRowKind(row, ui::RowKind::Subtotal);
            grid.setRowBold(row, true);
        }
        grid.setText(row, 0, QString::number(row));
    }
    grid.setMergeCells(ui::MergeMode::Free);
    grid.setRedraw(was);
}

}  // namespace reports::stock

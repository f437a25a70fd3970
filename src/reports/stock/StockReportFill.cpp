#include "core/Session.h"
#include "reports/stock/StockStatistics.h"
#include "ui/GridModel.h"
#include "ui/NumberFormat.h"

namespace reports::stock {

namespace {

QString textOf(const QVariant& v) { return v.isNull() ? QString() : v.toString(); }

}  // namespace

void fillStockValueGrid(ui::GridModel& grid, const StockValueResult& result) {
    grid.setRows(1);
    if (result.ok && result.rows.isEmpty()) return;
    const int q = session::SlDecimals, a = session::JeDecimals;
    const bool was = grid.redraw();
    grid.setRedraw(false);
    if (result.ok) {
        const int first = grid.rows();
        grid.appendRows(int(result.rows.size()));
        for (int c = 0; c < grid.cols(); ++c) {
            const QString key = grid.colKey(c);
            for (int i = 0; i < result.rows.size(); ++i) {
                const StockValueRow& r = result.rows[i];
                const int row = first + i;
                if (key == QLatin1String("ckid")) grid.setText(row, c, textOf(r.ckid));
                else if (key == QLatin1String("ckmc")) grid.setText(row, c, r.ckmc);
                else if (key == QLatin1String("spbh")) grid.setText(row, c, textOf(r.spbh));
                else if (key == QLatin1String("spmc")) grid.setText(row, c, textOf(r.spmc));
                else if (key == QLatin1String("ggxh")) grid.setText(row, c, textOf(r.ggxh));
                else if (key == QLatin1String("spdw")) grid.setText(row, c, textOf(r.spdw));
                else if (key == QLatin1String("kcsl") && r.quantity) grid.setNumber(row, c, *r.quantity, q);
                else if (key == QLatin1String("dj") && r.price) grid.setNumber(row, c, *r.price, a);
                else if (key == QLatin1String("kcje") && r.amount) grid.setNumber(row, c, *r.amount, a);
            }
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

void fillMovementGrid(ui::GridModel& grid, const MovementResult& result) {
    grid.setRows(1);
    const int q = session::SlDecimals;
    const bool was = grid.redraw();
    grid.setRedraw(false);
    const int first = grid.rows();
    grid.appendRows(int(result.rows.size()));
    for (int c = 0; c < grid.cols(); ++c) {
        const QString key = grid.colKey(c);
        for (int i = 0; i < result.rows.size(); ++i) {
            const MovementRow& r = result.rows[i];
            const int row = first + i;
            if (key == QLatin1String("tjlx")) grid.setText(row, c, sectionLabel(r.section));
            else if (key == QLatin1String("sl")) grid.setNumber(row, c, r.quantity, q);
            else if (r.subtotal) {
                if (key == QLatin1String("spbh")) grid.setText(row, c, kMovementSubtotalLabel);
            } else if (key == QLatin1String("spid")) grid.setText(row, c, QString::number(r.spid));
            else if (key == QLatin1String("spbh")) grid.setText(row, c, textOf(r.spbh));
            else if (key == QLatin1String("spmc")) grid.setText(row, c, textOf(r.spmc));
            else if (key == QLatin1String("ggxh")) grid.setText(row, c, textOf(r.ggxh));
            else if (key == QLatin1String("spdw")) grid.setText(row, c, textOf(r.spdw));
            else if (key == QLatin1String("djlx")) grid.setText(row, c, r.kind);
        }
    }
    for (int i = 0; i < result.rows.size(); ++i) {
        if (!result.rows[i].subtotal) continue;
        grid.setRowKind(first + i, ui::RowKind::Subtotal);
        grid.setRowBold(first + i, true);
    }
    for (int r = 1; r < grid.rows(); ++r) grid.setText(r, 0, QString::number(r));
    grid.setMergeCells(ui::MergeMode::Free);
    grid.setRedraw(was);
}

}  // namespace reports::stock

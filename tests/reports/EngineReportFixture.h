#pragma once
#include <QString>
#include <QStringList>
#include <optional>
#include <stdexcept>
#include <vector>

#include "core/Session.h"
#include "documents/engine/EngineTestSupport.h"
#include "print/GridSet.h"
#include "reports/ReportDefinition.h"
#include "reports/ReportQuery.h"
#include "ui/GridModel.h"

// Report windows run on documents saved through the engine.
namespace reportstest {

// The definition of a report window among those `All` returns (built once).
template <std::vector<reports::ReportDefinition> (*All)()>
const reports::ReportDefinition& definitionIn(const QString& form) {
    static const std::vector<reports::ReportDefinition> defs = All();
    for (const auto& d : defs)
        if (d.formName == form) return d;
    throw std::runtime_error(form.toStdString());
}

// Cell by column key; "<key>" where the grid has no such column.
inline QString cell(const ui::GridModel& g, int row, const QString& key) {
    const int c = g.columnIndex(key);
    return c < 0 ? QStringLiteral("<%1>").arg(key) : g.text(row, c);
}

// The rows below the heading, each as its cells of the keys joined by '|'.
inline QStringList rowsOf(const ui::GridModel& g, const QStringList& keys) {
    QStringList out;
    for (int r = 1; r < g.rows(); ++r) {
        QStringList cells;
        for (const QString& k : keys) cells << cell(g, r, k);
        out << cells.join('|');
    }
    return out;
}

class EngineReportTest : public enginetest::EngineTest {
protected:
    // Saves `d` as a new document of `k` and returns its id.
    qint64 saveNew(const documents::DjKind& k, const documents::Document& d) {
        const core::OutcomeOf<documents::DocSaved> o = save(k, documents::Mode::Add, d);
        EXPECT_TRUE(o.ok()) << o.message.toStdString();
        return conn().scalar("SELECT MAX(id) FROM " + k.headerTable).toLongLong();
    }
    // The next document number with the prefix: "D-001", "D-002"...
    QString nextNumber(const QString& prefix) {
        return QStringLiteral("%1-%2").arg(prefix).arg(++m_number, 3, 10, QChar('0'));
    }

    // Runs the report into the fixture's grid, laid out as the window's grid, with the given
    // places or, as the window does, the session's.
    ui::GridModel& run(const reports::ReportDefinition& d, const reports::Conditions& c,
                       std::optional<reports::Decimals> places = std::nullopt) {
        m_grid.setCols(d.columnCount);
        m_grid.setRows(1);
        print::LoadGridSet(m_grid, d.formName, QStringLiteral("VSFlexGrid1"));
        const reports::Decimals shown = places.value_or(reports::Decimals{session::SlDecimals, session::JeDecimals});
        m_last = reports::runReport(conn(), d, c, shown, m_grid);
        EXPECT_NE(m_last.outcome, reports::Outcome::Failed) << m_last.error;
        return m_grid;
    }

    ui::GridModel m_grid;
    reports::RunResult m_last;
    int m_number = 0;
};

}  // namespace reportstest

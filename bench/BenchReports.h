#pragma once
// A report window over a period, its query clicked and the window painted (the timed side of
// the report benches), against the definition's statements bound as the window binds them and
// run bare in one read transaction.
#include <QCoreApplication>
#include <QDateEdit>
#include <memory>

#include "BareSql.h"
#include "BenchRatios.h"
#include "core/Session.h"
#include "db/Connection.h"
#include "reports/ReportFrame.h"
#include "reports/ReportQuery.h"
#include "ui/Grid.h"

namespace benchreports {

// The window of `def`, shown, its period set to from..to (where it has one).
class Click {
public:
    Click(const reports::ReportDefinition& def, const QDate& from, const QDate& to) : m_frame(def) {
        m_frame.resize(1280, 860);
        m_frame.show();
        if (auto* f = m_frame.findChild<QDateEdit*>(QStringLiteral("dtpqsrq"))) f->setDate(from);
        if (auto* t = m_frame.findChild<QDateEdit*>(QStringLiteral("dtpjzrq"))) t->setDate(to);
        QCoreApplication::processEvents();
    }
    // 查询, then the events it left handled, as the event loop does: the window painted with its
    // rows.
    void operator()() {
        m_frame.query();
        QCoreApplication::processEvents();
    }
    int rows() const { return m_frame.grid()->gridModel()->rows() - 1; }
    const ui::Grid& grid() const { return *m_frame.grid(); }
    reports::Conditions conditions() const { return m_frame.currentConditions(); }
    const reports::RunResult& lastRun() const { return m_frame.lastRun(); }

private:
    reports::ReportFrame m_frame;
};

// The group list, the lookups of names and the line statement of a definition under `cond`.
inline std::vector<bare::Bound> statementsOf(const reports::ReportDefinition& def, const reports::Conditions& cond) {
    std::vector<bare::Bound> out;
    const auto add = [&](const QString& sql) {
        if (sql.isEmpty()) return;
        const reports::BoundStatement b = reports::bindStatement(sql, def, cond);
        out.push_back({b.sql, b.params});
    };
    if (def.grouping) add(def.grouping->groupListSql);
    for (const reports::Lookup& l : def.lookups) out.push_back({l.sql, {}});
    add(def.sql);
    return out;
}

// The pair of a report window: the click against `statements` (the definition's own when
// empty), each side on a connection of its own.
inline benchratios::Sides reportSides(const reports::ReportDefinition& def, const QDate& from, const QDate& to,
                                      std::vector<bare::Bound> statements = {}) {
    struct State {
        Click click;
        db::Connection c;
        std::unique_ptr<bare::Batch> batch;
        qint64 bareRows = 0;
        State(const reports::ReportDefinition& d, const QDate& f, const QDate& t)
            : click(d, f, t), c(db::Connection::open(session::yearDbPath())) {}
    };
    auto s = std::make_shared<State>(def, from, to);
    if (statements.empty()) statements = statementsOf(def, s->click.conditions());
    s->batch = std::make_unique<bare::Batch>(s->c, statements);
    benchratios::Sides out;
    out.timed.run = [s] { (s->click)(); };
    out.bare.run = [s] { s->bareRows = s->batch->run(); };
    out.note = [s] {
        const reports::RunResult& r = s->click.lastRun();
        return QStringLiteral("rows %1, bare rows %2, statements %3%4")
            .arg(s->click.rows())
            .arg(s->bareRows)
            .arg(r.statements)
            .arg(r.outcome == reports::Outcome::Failed ? QStringLiteral(", FAILED: ") + r.error : QString());
    };
    return out;
}

// The resident growth of the window of `def` over from..to against its cell texts.
inline benchratios::Line reportMemory(const reports::ReportDefinition& def, const QDate& from, const QDate& to) {
    Click click(def, from, to);
    return benchratios::gridMemory(click.grid(), [&] { click(); });
}

}  // namespace benchreports

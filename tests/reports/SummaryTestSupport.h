#pragma once
#include <sqlcipher/sqlite3.h>

#include <QDate>
#include <QString>
#include <QVector>

#include "documents/engine/EngineTestSupport.h"
#include "db/RawHandle.h"
#include "reports/summary/SummaryQueries.h"
#include "ui/NumberFormat.h"

namespace summarytest {

using reports::summary::Decimals;
using reports::summary::Period;
using reports::summary::RowKind;
using reports::summary::Table;

// Documents saved through the engine, with their date, partner, handler and warehouse chosen.
class SummaryTest : public enginetest::EngineTest {
protected:
    qint64 saveDoc(documents::KindCode kind, const QDate& day, qint64 partner, qint64 handler,
                   qint64 warehouse, const QVector<documents::DocLine>& lines) {
        const documents::DjKind& k = documents::djKind(kind);
        documents::Document d = document(k, QStringLiteral("T%1").arg(++m_serial), lines);
        d.header.ywrq = day;
        // the names as the fields show them, beside the ids
        if (k.counterpart)
            d.header.counterpart = {conn().scalar("SELECT dwmc FROM wldwb WHERE id = ?", {partner}).toString(), partner};
        d.header.handler = {conn().scalar("SELECT ygmc FROM ygxxb WHERE id = ?", {handler}).toString(), handler};
        d.header.warehouses[0] = {conn().scalar("SELECT ckmc FROM ckglb WHERE id = ?", {warehouse}).toString(), warehouse};
        const core::OutcomeOf<documents::DocSaved> out = save(k, documents::Mode::Add, d);
        EXPECT_TRUE(out.ok()) << out.message;
        return out.id;
    }
    static QDate day(int d) { return QDate(2024, 1, d); }
    static Period january() { return {QDate(2024, 1, 1), QDate(2024, 1, 31)}; }
    static Decimals two() { return {2, 2}; }

    // One value of an independent statement (NULL as 0).
    double sum(const QString& sql, const QVariantList& params) {
        return conn().scalar(sql, params).toDouble();
    }
    static double num(const QString& text) { return ui::parseNumber(text).value_or(-999999); }

    // Statements run on the connection while `f` runs.
    template <typename F>
    int countStatements(F f) {
        int n = 0;
        sqlite3_trace_v2(
            db::RawHandle::of(conn()), SQLITE_TRACE_STMT,
            [](unsigned, void* ctx, void*, void* x) -> int {
                const char* sql = static_cast<const char*>(x);  // the statement text
                // BEGIN and COMMIT of the read transaction are not the report's statements.
                if (sql && (qstrnicmp(sql, "BEGIN", 5) != 0 && qstrnicmp(sql, "COMMIT", 6) != 0))
                    ++*static_cast<int*>(ctx);
                return 0;
            },
            &n);
        f();
        sqlite3_trace_v2(db::RawHandle::of(conn()), 0, nullptr, nullptr);
        return n;
    }

    int m_serial = 0;
};

}  // namespace summarytest

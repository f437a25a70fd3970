// A save, an edit save and a delete that fail at any one of their statements write nothing and
// say so, for every kind whose posting is built: the n-th statement is made to fail, for n = 1,
// 2, ... until the operation runs without reaching it.
#include <gtest/gtest.h>

#include <cstdio>
#include <functional>

#include "db/Connection.h"
#include "db/Statement.h"
#include "documents/engine/DocumentStore.h"
#include "documents/engine/EngineTestSupport.h"
#include "documents/engine/Invariants.h"
#include "documents/engine/StockPoster.h"

namespace {

using namespace documents;

struct Result {
    bool ok = false;
    QString message;
};

// The kinds whose posting shape has its poster.
std::vector<const DjKind*> postedKinds() {
    std::vector<const DjKind*> out;
    for (const DjKind& k : allKinds())
        if (posterFor(k)) out.push_back(&k);
    return out;
}

// Forced failures of every case of the suite, printed once at its end.
int g_forcedFailures = 0;
int g_operations = 0;

class FailingStatementTest : public enginetest::EngineTest,
                             public ::testing::WithParamInterface<const DjKind*> {
public:
    static void TearDownTestSuite() {
        std::printf("[ faults ] %d forced failures in %d operations over %d rows of the kind table\n",
                    g_forcedFailures, g_operations, int(postedKinds().size()));
    }

protected:
    const DjKind& k() const { return *GetParam(); }

    void SetUp() override {
        EngineTest::SetUp();
        setGoods(m().goodsA, 20, 4);
        setStock(m().warehouse1, m().goodsA, 20);
        setGoods(m().goodsC, 5, 1.5);
        setStock(m().warehouse2, m().goodsC, 5);
    }

    // Every document and line row, and the stock figures, as text.
    QStringList state() {
        QStringList out;
        const auto dump = [&](const QString& sql) {
            db::Recordset rs = conn().query(sql);
            for (rs.moveFirst(); !rs.eof(); rs.moveNext()) {
                QStringList cells;
                for (int i = 0; i < rs.fieldCount(); ++i) {
                    const QVariant v = rs.value(i);
                    cells << (v.isNull() ? QString("<null>")
                              : v.typeId() == QMetaType::Double ? QString::number(v.toDouble(), 'g', 17)
                                                                : v.toString());
                }
                out << cells.join('|');
            }
        };
        for (const QString& t : headerTables() + lineTables()) {
            out << "#" + t;
            dump("SELECT * FROM " + t + " ORDER BY id");
        }
        out << "#spxxb";
        dump("SELECT id, dqsl, pjjj FROM spxxb ORDER BY id");
        out << "#ckglb_mx";
        dump("SELECT ckid, spid, kcsl FROM ckglb_mx ORDER BY ckid, spid");
        return out;
    }

    // A document of the kind with lines in every line set, two of them of one goods item.
    Document fullDocument(const QString& djh) {
        QVector<DocLine> lines{line(m().goodsA, 3, 2.5), line(m().goodsB, 2, 4), line(m().goodsA, 1.5, 3)};
        for (DocLine& l : lines) {
            l.zmsl = l.sl + 1;
            l.pdsl = l.sl;
        }
        Document d = document(k(), djh, lines);
        d.header.type = k().type;
        for (auto& set : d.lineSets) set = lines;
        return d;
    }

    qint64 stored(const QString& djh) {
        const core::OutcomeOf<DocSaved> o = save(k(), Mode::Add, fullDocument(djh));
        EXPECT_TRUE(o.ok()) << o.message;
        return o.id;
    }

    // Runs `op` once cleanly for the state it leaves, puts the database back, then runs it with
    // the n-th statement failing for n = 1, 2, ... Each failed run must report no success and
    // leave every row as before; the first run that does not reach the failing statement must
    // succeed and leave the clean run's state. Returns the number of failed runs.
    int failEveryStatement(const char* what, const std::function<Result()>& op) {
        const QStringList before = state();
        keepCopy();
        const Result clean = op();
        EXPECT_TRUE(clean.ok) << clean.message;
        const QStringList after = state();
        EXPECT_NE(after, before);
        restoreCopy();
        EXPECT_EQ(state(), before);
        if (::testing::Test::HasFailure()) return 0;

        int failures = 0;
        for (int n = 1; n < 2000; ++n) {
            Result r;
            bool fired = false;
            {
                db::FailAt arm(n);
                r = op();
                fired = arm.fired();
            }
            if (!fired) {
                EXPECT_TRUE(r.ok) << what << ": " << r.message;
                EXPECT_EQ(state(), after) << what;
                break;
            }
            ++failures;
            EXPECT_FALSE(r.ok) << what << ": statement " << n << " failed, reported " << r.message;
            // Told as a failure with the database's reason, never as a refusal.
            EXPECT_EQ(r.message, QString("操作失败！语句按测试要求失败")) << what << ": statement " << n;
            EXPECT_EQ(state(), before) << what << ": statement " << n;
            EXPECT_EQ(Invariants::check(conn()), QStringList()) << what << ": statement " << n;
            if (::testing::Test::HasFailure()) break;
        }
        EXPECT_GT(failures, 0) << what;
        std::printf("[ faults ] %s %s: %d forced failures\n", qPrintable(k().codeText + QString::number(k().type)),
                    what, failures);
        RecordProperty("forcedFailures", failures);
        g_forcedFailures += failures;
        ++g_operations;
        return failures;
    }
};

TEST_P(FailingStatementTest, AnAddThatFailsAtAnyStatementWritesNothing) {
    stored("F-0");  // the table is not empty
    const Document d = fullDocument("F-1");
    failEveryStatement("add", [&] {
        const core::OutcomeOf<DocSaved> o = save(k(), Mode::Add, d);
        return Result{o.ok(), o.message};
    });
}

TEST_P(FailingStatementTest, AnEditSaveThatFailsAtAnyStatementLeavesTheStoredDocument) {
    const qint64 id = stored("F-1");
    const LoadResult loaded = DocumentStore::load(conn(), k(), id);
    ASSERT_EQ(loaded.status, LoadResult::Status::Loaded) << loaded.message;
    Document edit = loaded.document;
    edit.header.djh = "F-1E";
    edit.header.bz = "改";
    if (edit.header.warehouses.size() == 1) edit.header.warehouses[0] = {"二号仓库", m().warehouse2};
    for (auto& set : edit.lineSets) {
        set[0].sl += 2;
        set[0].pdsl += 2;
        set.removeLast();
        set << line(m().goodsC, 4, 1.25);
    }
    failEveryStatement("edit", [&] {
        const core::OutcomeOf<DocSaved> o = save(k(), Mode::Edit, edit);
        return Result{o.ok(), o.message};
    });
}

TEST_P(FailingStatementTest, ADeleteThatFailsAtAnyStatementLeavesTheDocument) {
    stored("F-0");
    const qint64 id = stored("F-1");
    failEveryStatement("delete", [&] {
        const core::Outcome o = remove(k(), id);
        return Result{o.ok(), o.message};
    });
}

// Every row of the kind table has its poster, so the suite covers the whole table.
TEST(FailingStatementKinds, EveryRowOfTheKindTableIsCovered) {
    EXPECT_EQ(postedKinds().size(), allKinds().size());
}

INSTANTIATE_TEST_SUITE_P(Kinds, FailingStatementTest, ::testing::ValuesIn(postedKinds()), enginetest::kindName);

}  // namespace

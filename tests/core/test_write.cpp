// One top-level write commits only what an ok() outcome reports, and tells every database error
// as a failure with its reason; the payload of an outcome comes back with it.
#include <gtest/gtest.h>

#include <QDir>

#include <functional>

#include "core/Outcome.h"
#include "core/Write.h"
#include "db/Connection.h"
#include "db/DbError.h"
#include "support/TestEnv.h"

namespace {

struct Written {
    qint64 rows = 0;
};
using WriteOutcome = core::OutcomeOf<Written>;

// The row is inserted before `end` chooses the outcome, so every case has a change to keep or
// undo.
class WriteInTransactionTest : public testenv::DataFolderTest {
protected:
    int units() {
        return db::Connection::open(yearDb()).scalar(QStringLiteral("SELECT count(*) FROM fz_dwb")).toInt();
    }
    // Inserts a unit, then hands back what `end` makes of the write.
    WriteOutcome write(const QString& path, const std::function<WriteOutcome(qint64)>& end) {
        return core::writeInTransaction<WriteOutcome>(path, [&](db::Transaction& tx) {
            // The value exec() returns, 1 for this single row, is what the done case hands back as
            // its payload.
            return end(tx.connection().exec(QStringLiteral("INSERT INTO fz_dwb (dwmc) VALUES ('箱')")));
        });
    }
};

TEST_F(WriteInTransactionTest, OnlyAnOkOutcomeIsCommitted) {
    struct Case {
        const char* name;
        // The thrown case must spell out its return type: a lambda that only throws would deduce
        // void and not fit this signature.
        std::function<WriteOutcome(qint64)> end;
        core::Status status;
        QString message;
        QString focus;
        // Serves twice, as the growth of the table and as the payload's rows, which stay at their
        // default 0 unless the write is done.
        int added;
    };
    // In the thrown case the line break of the reason becomes a space in the message, after the
    // fixed failure prefix.
    const Case cases[] = {
        {"refused", [](qint64) { return WriteOutcome::refused(QStringLiteral("不行"), QStringLiteral("txtdwmc")); },
         core::Status::Refused, QStringLiteral("不行"), QStringLiteral("txtdwmc"), 0},
        {"gone", [](qint64) { return WriteOutcome::gone(QStringLiteral("已删除")); }, core::Status::Gone,
         QStringLiteral("已删除"), {}, 0},
        {"read-only", [](qint64) { return WriteOutcome::readOnly(); }, core::Status::ReadOnly, {}, {}, 0},
        {"thrown", [](qint64) -> WriteOutcome { throw db::DbError(QStringLiteral("磁盘\n已满")); },
         core::Status::Failed, QStringLiteral("操作失败！磁盘 已满"), {}, 0},
        {"done", [](qint64 n) { return WriteOutcome{core::Outcome::done(QStringLiteral("成功")), {n}}; },
         core::Status::Done, QStringLiteral("成功"), {}, 1},
    };
    for (const Case& c : cases) {
        // Counted anew for each case, since a committed row would stay in the table for later
        // ones.
        const int before = units();
        const WriteOutcome o = write(yearDb(), c.end);
        EXPECT_EQ(o.status, c.status) << c.name;
        EXPECT_EQ(o.ok(), c.status == core::Status::Done) << c.name;
        EXPECT_EQ(o.message, c.message) << c.name;
        EXPECT_EQ(o.focus, c.focus) << c.name;
        EXPECT_EQ(o.rows, c.added) << c.name;
        EXPECT_EQ(units(), before + c.added) << c.name;
    }
}

TEST_F(WriteInTransactionTest, AFileThatCannotBeOpenedIsAFailureWithItsReason) {
    const QString missing = QDir(dataDir()).filePath(QStringLiteral("none.mdb"));
    // The callback would report done, so a Failed status can come only from opening the file.
    const core::Outcome o = core::writeInTransaction(missing, [](db::Transaction&) { return core::Outcome::done(); });
    EXPECT_EQ(o.status, core::Status::Failed);
    EXPECT_FALSE(o.reason.isEmpty());
    // Built from the reported reason, so the test doesn't depend on the engine's wording.
    EXPECT_EQ(o.message, db::failureText(o.reason));
}

}  // namespace

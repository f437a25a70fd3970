#include <gtest/gtest.h>

#include <QTemporaryDir>

#include "db/Connection.h"
#include "db/Cursor.h"
#include "db/DbError.h"
#include "support/QtPrint.h"

namespace {

// The cursor reads each stored type as the reports read it, finds columns by name without
// regard to case, and refuses a column the query does not give.
TEST(Cursor, ReadsTypedColumnsAndRefusesUnknownOnes) {
    QTemporaryDir dir;
    db::setDbPassword(QStringLiteral("qh4061393"));
    const QString path = dir.filePath("c.db");
    db::Connection c = db::Connection::create(path);
    c.exec("CREATE TABLE t (id INTEGER, mc TEXT, sl REAL)");
    c.exec("INSERT INTO t VALUES (7, '螺丝', 2.5), (NULL, NULL, 3.0)");

    db::Cursor cur(c, "SELECT id AS ID, mc, sl, mc AS mc FROM t ORDER BY rowid");
    EXPECT_EQ(cur.columnCount(), 4);
    EXPECT_EQ(cur.column("id"), 0) << "names without regard to case";
    EXPECT_EQ(cur.column("MC"), 1) << "the first of equal names";
    EXPECT_FALSE(cur.findColumn("dj"));
    EXPECT_THROW(cur.column("dj"), db::DbError);

    ASSERT_TRUE(cur.next());
    EXPECT_TRUE(cur.isInteger(0));
    EXPECT_EQ(cur.int64(0), 7);
    EXPECT_EQ(cur.text(0), QString("7"));
    EXPECT_TRUE(cur.isText(1));
    EXPECT_EQ(cur.text(1), QString("螺丝"));
    EXPECT_EQ(QString::fromUtf8(cur.utf8(1)), QString("螺丝"));
    EXPECT_EQ(cur.number(1), std::nullopt) << "a text is no number";
    EXPECT_EQ(cur.number(2), 2.5);
    EXPECT_EQ(cur.value(2), QVariant(2.5));
    EXPECT_THROW(cur.isNull(4), db::DbError) << "a column past the last";

    ASSERT_TRUE(cur.next());
    EXPECT_TRUE(cur.isNull(0));
    EXPECT_EQ(cur.int64(0), 0);
    EXPECT_EQ(cur.text(1), QString());
    EXPECT_FALSE(cur.value(1).isValid());
    EXPECT_EQ(cur.text(2), QString("3")) << "a whole real without a fraction";
    EXPECT_FALSE(cur.next());

    EXPECT_THROW(db::Cursor(c, "SELECT nope FROM t"), db::DbError);
    EXPECT_THROW(db::Cursor(c, "SELECT id FROM t WHERE id = ?"), db::DbError) << "a parameter unbound";
}

}  // namespace

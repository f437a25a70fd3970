// A document header refused by the database: only the unique index on the number tells a
// duplicate number; a CHECK, a NOT NULL, another table's unique index or a trigger that refuses
// are failures told with the database's reason. Nothing is written either way. The refusals are
// raised from within the header's own statement by triggers that write to guard tables.
#include <gtest/gtest.h>

#include "db/Connection.h"
#include "db/DbError.h"
#include "documents/engine/EngineTestSupport.h"

namespace {

using namespace documents;

class HeaderFailureTest : public enginetest::EngineTest {
protected:
    const DjKind& cgrk() const { return djKind(KindCode::Cgrk); }
    void SetUp() override {
        EngineTest::SetUp();
        conn().execScript(
            "CREATE TABLE guard_check (v INTEGER CHECK (v > 0));"
            "CREATE TABLE guard_notnull (v INTEGER NOT NULL);"
            "CREATE TABLE guard_unique (v INTEGER UNIQUE);"
            "INSERT INTO guard_unique VALUES (1);");
    }
    QString numbers() { return conn().scalar("SELECT group_concat(djh, ',') FROM cgb").toString(); }
};

TEST_F(HeaderFailureTest, OnlyTheNumberIndexTellsADuplicateNumber) {
    const QString dupAdd = cgrk().dupNumberAdd;
    const QString dupEdit = cgrk().dupNumberEdit;
    const core::OutcomeOf<DocSaved> first = save(cgrk(), Mode::Add, document(cgrk(), "CG-1", {line(m().goodsA, 1, 2)}));
    ASSERT_TRUE(first.ok()) << first.message;
    const double stock = goods(m().goodsA).dqsl;
    const struct {
        const char* name;
        const char* body;  // the trigger's statement, run before the header is written
        QString add;       // the message of an add
        QString edit;      // the message of an edit save
    } cases[] = {
        {"the number stored meanwhile", "INSERT INTO cgb (djh) VALUES (NEW.djh)", dupAdd, dupEdit},
        {"a check", "INSERT INTO guard_check VALUES (0)", "操作失败！CHECK constraint failed: guard_check",
         "操作失败！CHECK constraint failed: guard_check"},
        {"a not-null column", "INSERT INTO guard_notnull VALUES (NULL)",
         "操作失败！NOT NULL constraint failed: guard_notnull.v", "操作失败！NOT NULL constraint failed: guard_notnull.v"},
        {"another unique index", "INSERT INTO guard_unique VALUES (1)",
         "操作失败！UNIQUE constraint failed: guard_unique.v", "操作失败！UNIQUE constraint failed: guard_unique.v"},
        {"a refusing trigger", "SELECT RAISE(ABORT, 'header refused')", "操作失败！header refused",
         "操作失败！header refused"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        conn().execScript(QString("CREATE TRIGGER test_add BEFORE INSERT ON cgb BEGIN %1; END;"
                                  "CREATE TRIGGER test_edit BEFORE UPDATE ON cgb BEGIN %1; END;")
                              .arg(c.body));
        const core::OutcomeOf<DocSaved> added = save(cgrk(), Mode::Add, document(cgrk(), "CG-2", {line(m().goodsA, 1, 2)}));
        EXPECT_EQ(added.message, c.add);
        Document edited = document(cgrk(), "CG-1E", {line(m().goodsA, 1, 2)});
        edited.header.id = first.id;
        const core::OutcomeOf<DocSaved> saved = save(cgrk(), Mode::Edit, edited);
        EXPECT_EQ(saved.message, c.edit);
        EXPECT_FALSE(added.ok() || saved.ok());
        EXPECT_EQ(numbers(), QString("CG-1"));
        EXPECT_EQ(goods(m().goodsA).dqsl, stock);
        conn().execScript("DROP TRIGGER test_add; DROP TRIGGER test_edit;");
    }
}

}  // namespace

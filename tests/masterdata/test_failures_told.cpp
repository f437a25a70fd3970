// A master-data save, delete or move whose check or write cannot run is told as a failure with
// the database's reason: never as a code taken, a record or category deleted by another user or
// a record in use, and nothing is written. Each operation runs with its n-th statement failing,
// for n = 1, 2, ... until it runs without reaching it, and then succeeds.
#include <gtest/gtest.h>

#include <functional>

#include "db/DbError.h"
#include "core/Write.h"
#include "db/Statement.h"
#include "masterdata/CategoryTestSupport.h"
#include "masterdata/MasterStore.h"
#include "masterdata/category/CategoryMove.h"
#include "masterdata/category/CategoryStore.h"
#include "masterdata/goods/GoodsDeleter.h"
#include "masterdata/goods/GoodsSaver.h"
#include "masterdata/partners/PartnerStore.h"

using namespace masterdata;

namespace {

// The exact text expected from a run cut short by an injected failure; it is compared whole, so a
// message with anything added, dropped or reworded does not match.
const QString kInjected = QStringLiteral("操作失败！语句按测试要求失败");

// Gives each test a small set of categories, goods and one supplier, and a driver that repeats a
// single operation under failures. The tests chain their operations, so what one call finally
// stores is the starting point of the next.
class FailuresToldTest : public CategoryTest {
protected:
    // key0002 and key0003 get no goods: the first is edited and deleted later, the second is the
    // target of the move and must pass the delete check. Two goods are stored so that one can be
    // edited and the other deleted.
    void SetUp() override {
        CategoryTest::SetUp();
        category(Variant::Goods, "key0001", "原料", "YL");
        category(Variant::Goods, "key0002", "成品", "CP");
        category(Variant::Goods, "key0003", "辅料", "FL");
        category(Variant::Suppliers, "key0001", "华东", "HD");
        goods = item(Variant::Goods, "key0001", "YL000001");
        spare = item(Variant::Goods, "key0001", "YL000009");
        supplier = item(Variant::Suppliers, "key0001", "HD000001");
    }

    // Every master row the operations below touch.
    QString state() const {
        // Codes and names are joined into the text, so a changed name shows up as well as an added
        // or removed row: renaming warehouse CK9 turns "CK9九号" into "CK9九号库".
        QStringList parts{snapshot()};
        db::Connection c = conn();
        for (const char* sql : {"SELECT group_concat(spbh || spmc, ',') FROM spxxb",
                                "SELECT group_concat(dwbh || dwmc, ',') FROM wldwb",
                                "SELECT group_concat(ntext || pysz, ',') FROM spxxb_lb",
                                "SELECT group_concat(ckbh || ckmc, ',') FROM ckglb"})
            parts << c.scalar(sql).toString();
        return parts.join('|');
    }

    // Runs `op` (returning its ok() and message) with each of its statements failing in turn.
    void failEachStatement(const char* what, const std::function<std::pair<bool, QString>()>& op) {
        SCOPED_TRACE(what);
        // Taken once for all runs, since each failed run has to leave exactly this state behind
        // for the next one.
        const QString before = state();
        int failed = 0;
        // An operation of 5 statements fails for n = 1 to 5 and goes through at n = 6, which ends
        // the loop with failed at 5. The bound only stops an operation that never gets through.
        for (int n = 1; n < 200; ++n) {
            std::pair<bool, QString> r;
            bool fired = false;
            {
                // The inner block ends the life of arm before state() is called below, so the
                // queries made for the comparison are not the ones that fail. fired() has to be
                // read while arm still exists.
                const db::FailAt arm(n);
                r = op();
                fired = arm.fired();
            }
            // Not fired means the operation finished in fewer than n statements, so this was an
            // undisturbed run and has to succeed.
            if (!fired) {
                EXPECT_TRUE(r.first) << r.second;
                break;
            }
            ++failed;
            EXPECT_FALSE(r.first) << "statement " << n;
            EXPECT_EQ(r.second, kInjected) << "statement " << n;
            EXPECT_EQ(state(), before) << "statement " << n;
            // Further runs would start from a state already known to be wrong. HasFailure() looks
            // at the whole test, so a failure in an earlier call also ends this one after its
            // first failed run.
            if (HasFailure()) return;
        }
        // These two keep the loop from passing emptily: at least one statement was made to fail,
        // and the run that succeeded did change the data compared above.
        EXPECT_GT(failed, 0);
        EXPECT_NE(state(), before);
    }

    qint64 goods = 0, spare = 0, supplier = 0;
};

TEST_F(FailuresToldTest, GoodsSaveAndDeleteTellTheReason) {
    GoodsForm f;
    f.categoryKey = "key0001";
    f.categoryName = "原料";
    f.spmc = "螺母";
    f.spbh = "YL000002";
    f.pysz = "LM";
    f.spdw = "个";
    failEachStatement("add", [&] {
        const core::OutcomeOf<GoodsSaved> o = saveGoods(yearDb(), GoodsSaveMode::Add, 0, f, false);
        return std::pair{o.ok(), o.message};
    });
    // The edit keeps the code that the goods row already has and changes the other texts. The form
    // can be reused because failEachStatement has finished with the lambda when it returns.
    f.spbh = "YL000001";
    f.spmc = "螺丝钉";
    failEachStatement("edit", [&] {
        const core::OutcomeOf<GoodsSaved> o = saveGoods(yearDb(), GoodsSaveMode::Edit, goods, f, false);
        return std::pair{o.ok(), o.message};
    });
    // Deletes the spare row, which no document line or stock row names, so nothing but the
    // injected failure can stop it.
    failEachStatement("delete", [&] {
        const core::OutcomeOf<GoodsDeleted> o = deleteGoods(yearDb(), spare, false);
        return std::pair{o.ok(), o.message};
    });
}

TEST_F(FailuresToldTest, PartnerSaveAndDeleteTellTheReason) {
    const PartnerKind& kind = partnerKind(MasterKind::Supplier);
    PartnerForm f;
    f.categoryKey = "key0001";
    f.categoryName = "华东";
    f.values = {{"dwbh", "HD000002"}, {"dwmc", "恒达"}, {"pysz", "HD"}};
    failEachStatement("add", [&] {
        const core::OutcomeOf<PartnerSaved> o = savePartner(yearDb(), kind, PartnerSaveMode::Add, 0, f, false);
        return std::pair{o.ok(), o.message};
    });
    f.values = {{"dwbh", "HD000001"}, {"dwmc", "华东公司"}, {"pysz", "HDGS"}};
    failEachStatement("edit", [&] {
        const core::OutcomeOf<PartnerSaved> o = savePartner(yearDb(), kind, PartnerSaveMode::Edit, supplier, f, false);
        return std::pair{o.ok(), o.message};
    });
    // Comes last because it removes the supplier that the edit above works on.
    failEachStatement("delete", [&] {
        const core::Outcome o = core::writeInTransaction<core::Outcome>(
            yearDb(), [&](db::Transaction& tx) { return PartnerStore(kind).remove(tx, supplier); });
        return std::pair{o.ok(), o.message};
    });
}

TEST_F(FailuresToldTest, CategoryWritesAndMovesTellTheReason) {
    const CategoryStore store(categoryKind(Variant::Goods));
    // The store's methods need an open transaction, so each run gets a fresh one here, and the
    // outcome is cut down to the pair the driver compares.
    const auto write = [&](const std::function<core::OutcomeOf<CategoryWritten>(db::Transaction&)>& fn) {
        const core::OutcomeOf<CategoryWritten> o = core::writeInTransaction<core::OutcomeOf<CategoryWritten>>(yearDb(), fn);
        return std::pair{o.ok(), o.message};
    };
    // Stored under key0002, the new category becomes key00020001, the key that the move below
    // names.
    failEachStatement("add", [&] { return write([&](db::Transaction& tx) { return store.add(tx, "key0002", "成品二", "CP2"); }); });
    failEachStatement("edit", [&] { return write([&](db::Transaction& tx) { return store.edit(tx, "key0002", "产品", "CP"); }); });
    // Takes the only child out of key0002, which leaves that category without goods or
    // subcategories for the delete that follows; the order of these calls matters.
    failEachStatement("move", [&] {
        const core::OutcomeOf<CategoryMoved> o =
            moveCategory(categoryKind(Variant::Goods), yearDb(), {"key00020001", "成品二", "key0003", "辅料"}, false);
        return std::pair{o.ok(), o.message};
    });
    failEachStatement("delete", [&] { return write([&](db::Transaction& tx) { return store.remove(tx, "key0002"); }); });
}

TEST_F(FailuresToldTest, SimpleMasterSaveAndDeleteTellTheReason) {
    const MasterStore store(masterKind(MasterKind::Warehouse), false);
    // Filled by the one add that succeeds, the last run of the first call; the edit and the delete
    // read it through their captures, so they must come after.
    qint64 id = 0;
    failEachStatement("add", [&] {
        const core::OutcomeOf<MasterSaved> r = core::writeInTransaction<core::OutcomeOf<MasterSaved>>(
            yearDb(), [&](db::Transaction& tx) { return store.add(tx, {{"ckbh", "CK9"}, {"ckmc", "九号"}}); });
        if (r.ok()) id = r.stored.value("id").toLongLong();
        return std::pair{r.ok(), r.message};
    });
    failEachStatement("edit", [&] {
        const core::OutcomeOf<MasterSaved> r = core::writeInTransaction<core::OutcomeOf<MasterSaved>>(
            yearDb(), [&](db::Transaction& tx) { return store.update(tx, id, {{"ckbh", "CK9"}, {"ckmc", "九号库"}}); });
        return std::pair{r.ok(), r.message};
    });
    failEachStatement("delete", [&] {
        const core::Outcome r =
            core::writeInTransaction<core::Outcome>(yearDb(), [&](db::Transaction& tx) { return store.remove(tx, id); });
        return std::pair{r.ok(), r.message};
    });
}

// The checks the windows run before they ask raise the failure instead of refusing.
TEST_F(FailuresToldTest, TheChecksBeforeTheQuestionRaiseTheFailure) {
    // These checks are called directly on a connection, with no outcome to carry a message, so a
    // failing statement has to surface as an exception.
    const struct {
        const char* name;
        std::function<QString(db::Connection&)> check;
    } cases[] = {
        {"goods delete", [&](db::Connection& c) { return GoodsDeleter().refusal(c, spare); }},
        {"partner delete",
         [&](db::Connection& c) { return PartnerStore(partnerKind(MasterKind::Supplier)).inUseRefusal(c, supplier); }},
        {"category add",
         [&](db::Connection& c) { return CategoryStore(categoryKind(Variant::Goods)).addRefusal(c, "key0002"); }},
        {"category delete",
         [&](db::Connection& c) { return CategoryStore(categoryKind(Variant::Goods)).deleteRefusal(c, "key0003"); }},
    };
    for (const auto& k : cases) {
        SCOPED_TRACE(k.name);
        db::Connection c = conn();
        // The undisturbed call must find nothing to refuse; this shows that the exception below
        // comes from the failing statement and not from the data.
        EXPECT_EQ(k.check(c), QString());
        // Armed only after the connection is open and the first call is done, so the statement
        // that fails is the first one of the second call.
        const db::FailAt arm(1);
        EXPECT_THROW(k.check(c), db::DbError);
    }
}

}  // namespace

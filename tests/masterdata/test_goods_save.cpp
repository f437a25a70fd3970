/*
 * Checks how saveGoods adds, changes or refuses a goods item in the year database. Each test
 * starts from a complete form, alters a few fields, and compares the outcome's status, message,
 * focus box, returned form and stored record with what is expected. Row counts and direct SQL
 * reads then show whether the table spxxb was touched.
 */
#include <gtest/gtest.h>

#include "db/Connection.h"
#include "masterdata/goods/GoodsSaver.h"
#include "masterdata/CategoryTestSupport.h"

using namespace masterdata;

namespace {

class GoodsSaveTest : public CategoryTest {
protected:
    // key00020001 extends key0002, so key0002 is a parent and takes no goods, while key0001 and
    // key00020001 are leaves that do.
    void SetUp() override {
        CategoryTest::SetUp();
        category(Variant::Goods, "key0001", "原料", "YL");
        category(Variant::Goods, "key0002", "成品", "CP");
        category(Variant::Goods, "key00020001", "成品一", "CP1");
    }
    // Every call returns a fresh form that passes the checks, so a case's change stays out of the
    // next case.
    static GoodsForm form() {
        GoodsForm f;
        f.categoryKey = "key0001";
        f.categoryName = "原料";
        f.spmc = "螺丝";
        f.spbh = "YL000001";
        f.pysz = "LS";
        f.spdw = "个";
        return f;
    }
    core::OutcomeOf<GoodsSaved> add(const GoodsForm& f, bool readOnly = false) {
        return saveGoods(yearDb(), GoodsSaveMode::Add, 0, f, readOnly);
    }
    core::OutcomeOf<GoodsSaved> update(qint64 id, const GoodsForm& f) {
        return saveGoods(yearDb(), GoodsSaveMode::Edit, id, f, false);
    }
    int goodsCount() const { return conn().scalar("SELECT count(*) FROM spxxb").toInt(); }
};

TEST_F(GoodsSaveTest, RequiredFieldsInOrder) {
    struct Case {
        void (*blank)(GoodsForm&);
        const char* message;
        const char* focus;
    };
    // The first two rows spoil two fields at once: with both spmc and spbh empty the message is
    // about spmc, which proves the name is checked before the code.
    const Case cases[] = {
        {[](GoodsForm& f) { f.spmc = "   "; f.spbh.clear(); }, "请填写货品名称！", "txtspmc"},
        {[](GoodsForm& f) { f.spbh = " "; f.pysz.clear(); }, "请填写货品编号！", "txtspbh"},
        {[](GoodsForm& f) { f.pysz = ""; }, "请填写拼音首字！", "txtpysz"},
        {[](GoodsForm& f) { f.categoryName = "  "; }, "请选择货品类别！", ""},
        {[](GoodsForm& f) { f.spdw = "  "; }, "请选择货品单位！", ""},
    };
    for (const Case& c : cases) {
        GoodsForm f = form();
        f.sxbj = "abc";
        c.blank(f);
        const core::OutcomeOf<GoodsSaved> o = add(f);
        EXPECT_EQ(o.status, core::Status::Refused) << c.message;
        EXPECT_EQ(o.message, QString(c.message));
        EXPECT_EQ(o.focus, QString(c.focus)) << c.message;
        EXPECT_EQ(o.form.sxbj, QString("abc")) << "numbers are normalised only after the required fields";
    }
    // a full-width space is not empty
    GoodsForm f = form();
    f.spmc = "　";
    const core::OutcomeOf<GoodsSaved> o = add(f);
    ASSERT_TRUE(o.ok()) << o.message;
    EXPECT_EQ(o.stored.value("spmc").toString(), QString("　"));
    EXPECT_EQ(goodsCount(), 1);
}

TEST_F(GoodsSaveTest, AddStoresTrimmedTextsAndNumbers) {
    GoodsForm f = form();
    f.spmc = "  螺丝 ";
    // The apostrophe must reach the table unchanged, which breaks if the code is ever pasted into
    // the SQL text.
    f.spbh = " O'1 ";
    f.ggxh = " M6 ";
    f.bz = "";
    // The comma is a thousands separator: 1234.5 is stored while the form keeps the text as typed.
    // Text that is no number, such as "abc" or an empty box, becomes "0" in the form and 0 in the
    // row.
    f.sxbj = "1,234.50";
    f.xxbj = " 12 ";
    f.ysrkj = "abc";
    f.ysckj = "";
    f.fjsx4 = " 红 ";
    const core::OutcomeOf<GoodsSaved> o = add(f);
    ASSERT_TRUE(o.ok()) << o.message;
    EXPECT_GT(o.id, 0);
    EXPECT_EQ(o.form.ysrkj, QString("0"));
    EXPECT_EQ(o.form.ysckj, QString("0"));
    EXPECT_EQ(o.form.sxbj, QString("1,234.50"));
    const GoodsRecord& r = o.stored;
    EXPECT_EQ(r.value("id").toLongLong(), o.id);
    EXPECT_EQ(r.value("spmc").toString(), QString("螺丝"));
    EXPECT_EQ(r.value("spbh").toString(), QString("O'1"));
    EXPECT_EQ(r.value("ggxh").toString(), QString("M6"));
    // An empty bz is stored as empty text and not as Null; toString() alone would give an empty
    // string for both.
    EXPECT_FALSE(r.value("bz").isNull());
    EXPECT_EQ(r.value("bz").toString(), QString());
    EXPECT_EQ(r.value("lbkey").toString(), QString("key0001"));
    EXPECT_DOUBLE_EQ(r.value("sxbj").toDouble(), 1234.5);
    EXPECT_DOUBLE_EQ(r.value("xxbj").toDouble(), 12);
    EXPECT_DOUBLE_EQ(r.value("ysrkj").toDouble(), 0);
    EXPECT_DOUBLE_EQ(r.value("ysckj").toDouble(), 0);
    EXPECT_EQ(r.value("fjsx4").toString(), QString("红"));
    EXPECT_DOUBLE_EQ(r.value("dqsl").toDouble(), 0);
    EXPECT_DOUBLE_EQ(r.value("pjjj").toDouble(), 0);
}

TEST_F(GoodsSaveTest, AddRefusals) {
    ASSERT_TRUE(add(form()).ok());
    struct Case {
        void (*change)(GoodsForm&);
        const char* message;
        const char* focus;
    };
    // The first two rows collide with the stored YL000001 because case and outer blanks do not
    // count. The others use the free code X1, so that the category check and not the duplicate
    // check answers; "key" begins existing keys but is none itself, so a prefix match is not
    // enough.
    const Case cases[] = {
        {[](GoodsForm& f) { f.spbh = "yl000001"; }, "货品编号重复，请重新输入！！", "txtspbh"},
        {[](GoodsForm& f) { f.spbh = " YL000001 "; }, "货品编号重复，请重新输入！！", "txtspbh"},
        {[](GoodsForm& f) { f.categoryKey = "key0009"; f.spbh = "X1"; }, "该货品类别已被删除，无法添加！", ""},
        {[](GoodsForm& f) { f.categoryKey = "key"; f.spbh = "X1"; }, "该货品类别已被删除，无法添加！", ""},
        {[](GoodsForm& f) { f.categoryKey = "key0002"; f.spbh = "X1"; },
         "此类别下面还有子类别，请选择子类别后，再添加货品信息！", ""},
    };
    for (const Case& c : cases) {
        GoodsForm f = form();
        f.ysrkj = "x";  // shows "0" afterwards, also when the save stops
        c.change(f);
        const core::OutcomeOf<GoodsSaved> o = add(f);
        EXPECT_EQ(o.status, core::Status::Refused) << c.message;
        EXPECT_EQ(o.message, QString(c.message));
        EXPECT_EQ(o.focus, QString(c.focus)) << c.message;
        EXPECT_EQ(o.form.ysrkj, QString("0")) << c.message;
    }
    EXPECT_EQ(goodsCount(), 1);
    // two items may share a name
    GoodsForm same = form();
    same.spbh = "YL000002";
    EXPECT_TRUE(add(same).ok());
    // This form repeats the taken code YL000001, yet the answer is ReadOnly and not the duplicate
    // message.
    EXPECT_EQ(add(form(), true).status, core::Status::ReadOnly);
    EXPECT_EQ(goodsCount(), 2);
}

TEST_F(GoodsSaveTest, EditPaths) {
    const qint64 a = add(form()).id;
    GoodsForm second = form();
    second.spbh = "YL000002";
    const qint64 b = add(second).id;
    // Values other than the 0 a new item starts with, so that an edit which resets them would
    // show.
    conn().exec("UPDATE spxxb SET dqsl = 5, pjjj = 2.5 WHERE id = ?", {a});

    // its own code is allowed; dqsl and pjjj stay
    GoodsForm f = form();
    f.spmc = "大螺丝";
    f.categoryKey = "key00020001";
    f.categoryName = "成品一";
    core::OutcomeOf<GoodsSaved> o = update(a, f);
    ASSERT_TRUE(o.ok()) << o.message;
    EXPECT_EQ(o.stored.value("spmc").toString(), QString("大螺丝"));
    EXPECT_EQ(o.stored.value("lbkey").toString(), QString("key00020001"));
    EXPECT_DOUBLE_EQ(o.stored.value("dqsl").toDouble(), 5);
    EXPECT_DOUBLE_EQ(o.stored.value("pjjj").toDouble(), 2.5);

    struct Case {
        qint64 id;
        void (*change)(GoodsForm&);
        const char* message;
        const char* focus;
    };
    // With two rows stored, b + 100 matches no id. The other cases keep the valid id a and spoil
    // only the code, which is then b's in another case, or the category.
    const Case cases[] = {
        {a, [](GoodsForm& f) { f.spbh = "yl000002"; }, "货品编号重复，请重新输入！！", "txtspbh"},
        {b + 100, [](GoodsForm&) {}, "该货品已被删除，无法修改！", ""},
        {a, [](GoodsForm& f) { f.categoryKey = "key0009"; }, "该货品类别已被删除，无法修改！", ""},
        {a, [](GoodsForm& f) { f.categoryKey = "key0002"; },
         "此类别下面还有子类别，请选择子类别后，再添加货品信息！", ""},
    };
    for (const Case& c : cases) {
        GoodsForm g = form();
        c.change(g);
        o = update(c.id, g);
        EXPECT_EQ(o.status, core::Status::Refused) << c.message;
        EXPECT_EQ(o.message, QString(c.message));
        EXPECT_EQ(o.focus, QString(c.focus)) << c.message;
    }
    // The refused forms carry the name 螺丝, so finding 大螺丝 shows that none of them was written.
    EXPECT_EQ(conn().scalar("SELECT spmc FROM spxxb WHERE id = ?", {a}).toString(), QString("大螺丝"));
}

// A database that cannot be reached is a failure with its reason, not a category or goods gone.
TEST_F(GoodsSaveTest, UnreachableDatabaseFailsWithItsReason) {
    const QString missing = dataDir() + "/missing.mdb";
    for (GoodsSaveMode mode : {GoodsSaveMode::Add, GoodsSaveMode::Edit}) {
        const core::OutcomeOf<GoodsSaved> o = saveGoods(missing, mode, 1, form(), false);
        EXPECT_EQ(o.status, core::Status::Failed);
        EXPECT_EQ(o.message, "操作失败！数据文件不存在：" + missing);
    }
}

TEST_F(GoodsSaveTest, RefusedWriteIsNoSuccess) {
    // The trigger lets the checks pass and aborts only the INSERT itself, so the error arises at
    // the last step.
    conn().execScript("CREATE TRIGGER test_refuse BEFORE INSERT ON spxxb BEGIN SELECT RAISE(ABORT, 'refused'); END;");
    const core::OutcomeOf<GoodsSaved> o = add(form());
    EXPECT_EQ(o.status, core::Status::Failed);
    EXPECT_TRUE(o.message.startsWith("操作失败！")) << o.message;
    EXPECT_EQ(goodsCount(), 0);
}

}  // namespace

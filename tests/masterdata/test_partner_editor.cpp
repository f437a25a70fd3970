/*
 * Checks the partner editor, run once for suppliers and once for customers. One group works on a
 * database: it opens editors in their modes, fills boxes, calls save() or pickCategory(), and
 * compares the messages, the stored wldwb row and the calls a recording list receives. The other
 * group has no database and sends key events to see where the focus goes. Expected texts come from
 * the kind's PartnerTexts, and answers to questions are queued in the message recorder before the
 * action that asks.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabBar>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>

#include "core/Session.h"
#include "masterdata/CategoryPicker.h"
#include "masterdata/PartnerTestSupport.h"
#include "masterdata/category/CategoryTree.h"
#include "masterdata/partners/PartnerEditor.h"
#include "support/KeyNav.h"
#include "ui/TextBoxBehaviour.h"

using namespace masterdata;

namespace {

// The boxes both editors share: label, design caption (code and name: the kind's), limit, page
// (-1 above the pages), and the wldwb column shown.
struct BoxText {
    const char* box;
    const char* label;
    const char* caption;
    int maxLength;
    int page;
    const char* column;
};
// The code and name rows have no caption because the kind supplies it; txtlb has no column because
// it shows the category's name, which is not a field of the partner row. Label names do not always
// follow box names, as txtyx with lblemail, so both are listed.
const BoxText kBoxTexts[] = {
    {"txtdwbh", "lbldwbh", nullptr, 50, -1, "dwbh"},        {"txtdwmc", "lbldwmc", nullptr, 50, -1, "dwmc"},
    {"txtlb", "lbllb", "类 别：", 50, 0, nullptr},           {"txtpysz", "lblpysz", "拼音首字：", 50, 0, "pysz"},
    {"txtdh", "lbldwdh", "单位电话：", 50, 0, "dh"},         {"txtcz", "lblcz", "传  真：", 50, 0, "cz"},
    {"txtdz", "lbldz", "地  址：", 250, 0, "dwdz"},          {"txtjhdz", "lbljhdz", "交货地址：", 250, 0, "jhdz"},
    {"txtlxr", "lbllxr", "联 系 人：", 50, 0, "lxr"},        {"txtlxrsj", "lbllxrsj", "联系人手机：", 50, 0, "lxrsj"},
    {"txtbz", "lblbz", "备  注：", 150, 0, "bz"},            {"txtyb", "lblyzbm", "邮政编码：", 50, 1, "yb"},
    {"txtsh", "lblsh", "税  号：", 50, 1, "sh"},             {"txtwz", "lbldwwz", "公司网址：", 50, 1, "wz"},
    {"txtyx", "lblemail", "电子信箱：", 50, 1, "email"},     {"txtkhyh", "lblkhyh", "开户银行：", 50, 1, "khyh"},
    {"txtyhzh", "lblyhzh", "银行账号：", 50, 1, "yhzh"},     {"Text1", "Label1", "附加属性1：", 50, 1, "fjsx1"},
    {"Text2", "Label2", "附加属性2：", 50, 1, "fjsx2"},
};

// A list that records what the editor asks of it.
class RecordingList : public PartnerListSink {
public:
    QString selected;
    QVector<Record> appended, patched;
    QString selectedCategoryKey() const override { return selected; }
    void appendPartner(const Record& r) override { appended << r; }
    void patchCurrentPartner(const Record& r) override { patched << r; }
};

class PartnerEditorTest : public PartnerTest {
protected:
    // Builds what an opener hands over: category key, category name and list. The pointer stays
    // the test's own, so the list must outlive the editor.
    static PartnerEditorContext on(const QString& key, const QString& text, PartnerListSink* list = nullptr) {
        return {key, text, list};
    }
    // kind() follows the test parameter, so each test body runs against both editors. Without a
    // context there is no list and no preset category.
    std::unique_ptr<PartnerEditor> editor(const QString& editbz, qint64 id = 0, const PartnerEditorContext& c = {}) {
        return std::make_unique<PartnerEditor>(kind(), editbz, id, c);
    }
};

TEST_P(PartnerEditorTest, OpensWithItsPagesBoxesMarksAndDesignCaptions) {
    regions();
    // Without the list's layout every label keeps its design caption.
    conn().exec("DELETE FROM GridSet WHERE FormName = ?", {texts().listForm});
    auto e = editor("Add", 0, on("key00010001", "上海"));
    EXPECT_EQ(e->objectName(), texts().editorForm);
    EXPECT_EQ(e->property("Editbz").toString(), QString("Add"));
    ASSERT_EQ(e->pages()->count(), 2);
    EXPECT_EQ(e->pages()->objectName(), QString("SSTab1"));
    EXPECT_EQ(e->pages()->tabText(0), QString("基本信息"));
    EXPECT_EQ(e->pages()->tabText(1), QString("其它信息"));
    EXPECT_EQ(e->pages()->currentIndex(), 0);
    for (const BoxText& b : kBoxTexts) {
        QLineEdit* box = e->box(b.box);
        ASSERT_NE(box, nullptr) << b.box;
        const QString caption = b.caption ? QString(b.caption)
                                : QString(b.box) == "txtdwbh" ? texts().codeLabel
                                                              : texts().nameLabel;
        EXPECT_EQ(e->label(b.label)->text(), caption) << b.label;
        EXPECT_EQ(ui::maxChars(box), b.maxLength) << b.box;
        // A box on a page may sit in nested widgets, so any ancestor counts; one above the pages
        // must be a direct child of the editor.
        EXPECT_TRUE(b.page >= 0 ? e->pages()->widget(b.page)->isAncestorOf(box) : box->parentWidget() == e.get())
            << b.box;
    }
    for (const char* mark : {"Label7", "Label8", "Label3", "Label4"})
        EXPECT_EQ(e->findChild<QLabel*>(mark)->text(), QString("*")) << mark;
    EXPECT_FALSE(e->box("txtlb")->isEnabled());
    EXPECT_EQ(e->findChild<QPushButton*>("cmdlb")->text(), QString(">"));
    EXPECT_EQ(e->okButton()->text(), QString("确 定(&O)"));
    EXPECT_EQ(e->findChild<QPushButton*>("cmdtc")->text(), QString("退 出(&X)"));
    // A QDialog clicks its default button on Enter, but Enter here moves on to the next field.
    EXPECT_FALSE(e->okButton()->isDefault());
    EXPECT_EQ(e->size(), QSize(8850 / 15, 5130 / 15));

    // Add: the opener's category and the first free code of its prefix; the focus in the name.
    EXPECT_EQ(e->box("txtlb")->text(), QString("上海"));
    EXPECT_EQ(e->categoryKey(), QString("key00010001"));
    EXPECT_EQ(e->box("txtdwbh")->text(), QString("SH000001"));
    EXPECT_EQ(e->focusWidget(), e->box("txtdwmc"));
    for (const BoxText& b : kBoxTexts)
        if (QString(b.box) != "txtdwbh" && QString(b.box) != "txtlb") { EXPECT_TRUE(e->box(b.box)->text().isEmpty()); }
    // Typing the name writes its initials.
    e->box("txtdwmc")->setText("上海钢铁");
    EXPECT_EQ(e->box("txtpysz")->text(), QString("SHGT"));
    EXPECT_TRUE(messages.texts().isEmpty());
}

TEST_P(PartnerEditorTest, LabelsTakeTheListsColumnCaptionsEvenOfHiddenColumns) {
    db::Connection c = conn();
    const QString form = texts().listForm;
    // Four cases: a caption is used with a colon added, NULL falls back to the design caption, an
    // empty text leaves only the colon, and a hidden column (Vis = 0) still gives its caption.
    c.exec("UPDATE GridSet SET ColName = '全称' WHERE FormName = ? AND ColsSign = 'dwmc'", {form});
    c.exec("UPDATE GridSet SET ColName = NULL WHERE FormName = ? AND ColsSign = 'dh'", {form});
    c.exec("UPDATE GridSet SET ColName = '' WHERE FormName = ? AND ColsSign = 'cz'", {form});
    c.exec("UPDATE GridSet SET ColName = '分类', Vis = 0 WHERE FormName = ? AND ColsSign = 'sslb'", {form});
    // Another list's caption for the same key changes nothing here.
    c.exec("UPDATE GridSet SET ColName = '别人的' WHERE FormName = ? AND ColsSign = 'bz'",
           {partnerTexts(GetParam() == MasterKind::Supplier ? MasterKind::Customer : MasterKind::Supplier).listForm});
    // No partner has id 999; the labels are filled all the same, because they depend on the list's
    // layout and not on the record.
    auto e = editor("Edit", 999);
    const struct {
        const char* label;
        QString caption;
    } cases[] = {{"lbldwmc", "全称："},   {"lbldwdh", "单位电话："}, {"lblcz", "："},
                 {"lbllb", "分类："},     {"lbldz", "地  址："},     {"lblbz", "备  注："},
                 {"lbldwbh", texts().codeLabel}};
    for (const auto& k : cases) EXPECT_EQ(e->label(k.label)->text(), k.caption) << k.label;
}

TEST_P(PartnerEditorTest, EditShowsTheStoredPartnerAndRefusesOneOfAnotherKindOrCategory) {
    regions();
    QVariantMap fields;
    // Each column gets its own text, 值dwbh for dwbh and so on, so two boxes bound to each other's
    // columns would show. These values also win over the code and name passed to partner().
    for (const BoxText& b : kBoxTexts)
        if (b.column) fields.insert(b.column, QString("值") + b.column);
    const qint64 id = partner("key00010002", "JS000007", "", fields);
    auto e = editor("Edit", id);
    for (const BoxText& b : kBoxTexts)
        if (b.column) { EXPECT_EQ(e->box(b.box)->text(), QString("值") + b.column) << b.box; }
    EXPECT_EQ(e->box("txtlb")->text(), QString("江苏"));
    EXPECT_EQ(e->categoryKey(), QString("key00010002"));
    EXPECT_EQ(e->property("dwid").toLongLong(), id);
    EXPECT_TRUE(messages.texts().isEmpty());

    // A Null initials column shows the name's initials; a Null column leaves its box empty.
    const qint64 bare = partner("key00010002", "JS000008", "江苏钢厂", {{"pysz", QVariant()}});
    auto b = editor("Edit", bare);
    EXPECT_EQ(b->box("txtpysz")->text(), QString("JSGC"));
    EXPECT_TRUE(b->box("txtdz")->text().isEmpty());
    EXPECT_TRUE(b->box("txtdwbh")->text() == "JS000008");

    // Missing, of the other kind, or under a category that is not one of the kind: gone.
    const qint64 foreign = partner("key00010001", "LZ000001", "别类", {}, otherDwlx());
    category("key0005", "别类独有", "BD", otherDwlx());
    // Here dwlx is right and the category is wrong: key0005 belongs to the other kind.
    const qint64 misfiled = partner("key0005", "X1", "挂错");
    for (qint64 missing : {qint64(99999), foreign, misfiled}) {
        // The recorder is emptied before the editor is built, because the message comes from
        // opening it, not from a later save.
        messages.clear();
        auto g = editor("Edit", missing);
        EXPECT_EQ(messages.texts(), QStringList{texts().gone}) << missing;
        EXPECT_TRUE(g->box("txtdwmc")->text().isEmpty());
        EXPECT_TRUE(g->box("txtlb")->text().isEmpty());
    }
    // Any other mode loads nothing and saves nothing.
    messages.clear();
    // Modes are compared with case: "add" is not "Add", so neither the given id nor the category
    // handed over is used.
    auto other = editor("add", id, on("key00010001", "上海"));
    EXPECT_TRUE(other->box("txtdwbh")->text().isEmpty());
    EXPECT_TRUE(other->box("txtlb")->text().isEmpty());
    EXPECT_TRUE(messages.texts().isEmpty());
}

// The save through the editor: messages, the stored row and what the opening list receives.
TEST_P(PartnerEditorTest, SavingAddsOrChangesThePartnerAndKeepsTheListInStep) {
    regions();
    RecordingList list;
    list.selected = "key00010001";
    auto e = editor("Add", 0, on("key00010001", "上海", &list));
    // The checks in their order, the focus left where it was.
    const struct {
        const char* name;
        const char* code;
        const char* pinyin;
        QString message;
    } refusals[] = {{"  ", "SH000001", "PY", texts().nameEmpty},
                    {"名", "", "PY", texts().codeEmpty},
                    {"名", "SH000001", " ", texts().pinyinEmpty}};
    for (const auto& r : refusals) {
        messages.clear();
        // The name goes in first because changing it rewrites txtpysz. Set last, it would replace
        // the blank of the third row with the initials of 名 and the check would pass.
        e->box("txtdwmc")->setText(r.name);
        e->box("txtdwbh")->setText(r.code);
        e->box("txtpysz")->setText(r.pinyin);
        e->box("txtdz")->setFocus();
        e->save();
        EXPECT_EQ(messages.texts(), QStringList{r.message});
    }
    EXPECT_EQ(partnerCount(), 0);

    // Saved: appended to the list, then "Yes" keeps the category and the delivery address.
    e->box("txtdwmc")->setText(" 浦东公司 ");
    e->box("txtdwbh")->setText("SH000001");
    for (const char* b : {"txtdz", "txtjhdz", "txtlxr", "txtbz", "txtyb", "Text2"}) e->box(b)->setText(b);
    messages.clear();
    // save() asks its question before it returns, so the answer must be waiting.
    messages.answer(ui::Answer::Yes);
    e->save();
    ASSERT_EQ(messages.texts(), QStringList{texts().askAnother});
    EXPECT_EQ(messages.messages().first().icon, ui::Icon::Information);
    EXPECT_EQ(messages.messages().first().buttons, ui::Buttons::YesNo);
    ASSERT_EQ(list.appended.size(), 1);
    EXPECT_EQ(list.appended[0].value("dwmc").toString(), QString("浦东公司"));
    // The list's record carries more than the wldwb row: category name and key come along as ntext
    // and nkey, and qkje is there, while flje must not be.
    EXPECT_EQ(list.appended[0].value("ntext").toString(), QString("上海"));
    EXPECT_EQ(list.appended[0].value("nkey").toString(), QString("key00010001"));
    EXPECT_FALSE(list.appended[0].contains("flje"));
    EXPECT_TRUE(list.appended[0].contains("qkje"));
    const qint64 first = list.appended[0].value("id").toLongLong();
    EXPECT_EQ(stored(first, "dwmc").toString(), QString("浦东公司"));
    EXPECT_EQ(stored(first, "dwlx").toInt(), dwlx());
    for (const char* b : {"txtdwmc", "txtpysz", "txtdz", "txtlxr", "txtbz", "txtyb", "Text2"})
        EXPECT_TRUE(e->box(b)->text().isEmpty()) << b;
    EXPECT_EQ(e->box("txtjhdz")->text(), QString("txtjhdz"));
    EXPECT_EQ(e->box("txtlb")->text(), QString("上海"));
    EXPECT_EQ(e->box("txtdwbh")->text(), QString("SH000002"));
    EXPECT_EQ(e->focusWidget(), e->box("txtdwmc"));
    // QDialog::Accepted is 1, so 0 shows that answering Yes did not accept and close the editor.
    EXPECT_EQ(e->result(), 0);

    // The same code again is refused with the focus in the code box.
    e->box("txtdwmc")->setText("重复");
    e->box("txtdwbh")->setText("sh000001");
    messages.clear();
    e->save();
    EXPECT_EQ(messages.texts(), QStringList{texts().codeExists});
    EXPECT_EQ(e->focusWidget(), e->box("txtdwbh"));

    // In another category than the list's node: stored, not appended; "No" closes.
    list.selected = "key00010002";
    e->box("txtdwbh")->setText("SH000002");
    messages.clear();
    messages.answer(ui::Answer::No);
    e->save();
    EXPECT_EQ(messages.texts(), QStringList{texts().askAnother});
    EXPECT_EQ(list.appended.size(), 1);
    EXPECT_EQ(e->result(), int(QDialog::Accepted));
    EXPECT_EQ(partnerCount(), 2);

    // "NewAdd" writes into no list.
    auto n = editor("NewAdd", 0, on("key00010001", "上海", &list));
    // The list now shows the partner's own category, so the missing append is due to the mode
    // alone. The code is left as proposed.
    list.selected = "key00010001";
    n->box("txtdwmc")->setText("新来的");
    messages.answer(ui::Answer::No);
    n->save();
    EXPECT_EQ(list.appended.size(), 1);
    EXPECT_EQ(partnerCount(), 3);

    // "Edit": the message, the list's current row rewritten, the window closed.
    auto ed = editor("Edit", first, on("", "", &list));
    ed->box("txtdwmc")->setText("浦东总公司");
    ed->box("txtdwbh")->setText(" SH000001 ");  // its own code
    messages.clear();
    ed->save();
    EXPECT_EQ(messages.texts(), QStringList{texts().modified});
    ASSERT_EQ(list.patched.size(), 1);
    EXPECT_EQ(list.patched[0].value("dwmc").toString(), QString("浦东总公司"));
    EXPECT_EQ(list.patched[0].value("dwbh").toString(), QString("SH000001"));
    EXPECT_EQ(ed->result(), int(QDialog::Accepted));
    EXPECT_EQ(stored(first, "dwmc").toString(), QString("浦东总公司"));

    // Deleted meanwhile: the message, nothing written, the window closed.
    auto gone = editor("Edit", first, on("", "", &list));
    // The editor already holds the partner when the row goes, so save() has to find out by itself
    // that there is nothing left to update.
    conn().exec("DELETE FROM wldwb WHERE id = ?", {first});
    messages.clear();
    gone->save();
    EXPECT_EQ(messages.texts(), QStringList{texts().gone});
    EXPECT_EQ(list.patched.size(), 1);
    EXPECT_EQ(gone->result(), int(QDialog::Rejected));
}

TEST_P(PartnerEditorTest, TheCategoryButtonPicksALeafOfTheKindAndProposesItsCode) {
    regions();
    partner("key00010002", "JS000001", "甲");
    const qint64 id = partner("key00010001", "SH000005", "乙");
    auto e = editor("Edit", id);
    // The interceptor reads this variable by reference at each opening: a key picks that node, an
    // empty string cancels.
    QString picked = "key00010002";
    QStringList shown;
    // It must exist before pickCategory() opens the picker. A failed ASSERT in it leaves only the
    // lambda, not the test.
    ui::DialogInterceptor picker([&](QDialog& d) {
        auto* p = qobject_cast<CategoryPicker*>(&d);
        ASSERT_NE(p, nullptr);
        shown << p->windowTitle() + "|" + p->bz();
        EXPECT_EQ(p->tree()->rootNode()->text(0), texts().rootText);
        // Only the kind's categories: 华东 with two children and 华北.
        EXPECT_EQ(p->tree()->rootNode()->childCount(), 2);
        EXPECT_EQ(p->tree()->node("key0001")->text(0), QString("华东"));
        if (picked.isEmpty()) {
            p->reject();
            return;
        }
        // choose() takes the tree's current item, so the node is made current first. key00010002
        // is a leaf below 华东.
        p->tree()->setCurrentItem(p->tree()->node(picked));
        p->choose();
    });
    e->pickCategory();
    EXPECT_EQ(shown, QStringList{texts().pickerCaption + "|" + texts().pickerBz});
    EXPECT_EQ(e->box("txtlb")->text(), QString("江苏"));
    EXPECT_EQ(e->categoryKey(), QString("key00010002"));
    EXPECT_EQ(e->box("txtdwbh")->text(), QString("JS000002"));  // in "Edit" too

    picked.clear();
    // KEEP is no proposed code; finding it after the cancelled pick shows that cancelling leaves
    // the code box alone.
    e->box("txtdwbh")->setText("KEEP");
    e->pickCategory();
    EXPECT_EQ(e->box("txtlb")->text(), QString("江苏"));
    EXPECT_EQ(e->box("txtdwbh")->text(), QString("KEEP"));

    // Saved under the picked category.
    e->box("txtdwbh")->setText("JS000002");
    e->save();
    EXPECT_EQ(stored(id, "lbkey").toString(), QString("key00010002"));
}

TEST_P(PartnerEditorTest, AClosedYearOpensEveryModeWithOkDisabled) {
    regions();
    const qint64 id = partner("key00010001", "SH000001", "甲");
    // Set after the partner is stored and before the editors are built, since OK is already
    // disabled when they open.
    session::OpenYearFlag = 0;
    for (const char* mode : {"Add", "Edit", "NewAdd"}) {
        auto e = editor(mode, id, on("key00010001", "上海"));
        EXPECT_FALSE(e->okButton()->isEnabled()) << mode;
        // All modes get the id, but only "Edit" loads that partner; the other two propose the next
        // code after SH000001, even in a closed year.
        EXPECT_EQ(e->box("txtdwbh")->text(), QString(mode) == "Edit" ? "SH000001" : "SH000002") << mode;
        e->box("txtdwmc")->setText("改了");
        // Called directly, past the disabled button, so save() itself must refuse to write.
        e->save();
    }
    EXPECT_EQ(stored(id, "dwmc").toString(), QString("甲"));
    EXPECT_EQ(partnerCount(), 1);
}

// The keyboard, on a session without a database: one table for both editors.
class PartnerEditorKeysTest : public ::testing::TestWithParam<MasterKind> {
protected:
    // The reset comes first, or it would wipe the values set after it. The flag at 1 means an open
    // year, which keeps OK enabled.
    void SetUp() override {
        ASSERT_TRUE(m_dir.isValid());
        session::reset();
        session::setProgramDir(m_dir.path());
        session::OpenYearFlag = 1;
    }
    // The session is global, so what one test sets must not reach the next.
    void TearDown() override { session::reset(); }
    QTemporaryDir m_dir;
    ui::MessageRecorder messages;
};

TEST_P(PartnerEditorKeysTest, ArrowKeysFollowTheFieldMap) {
    // The page is part of each case because the same key can lead elsewhere: Down in txtdwbh goes
    // to txtdh on page 0 and to txtyb on page 1. Where `to` equals `from`, the key must leave the
    // focus alone.
    const struct {
        const char* from;
        int page;
        const char* text;
        // Right compares the caret with the length of the text trimmed at both ends. "ab  " trims
        // to 2 characters, so caret 2 moves on and caret 4 does not. "  ab" also trims to 2, so
        // caret 2, in front of the letters, moves on as well. A selection counts only if it equals
        // the trimmed text: "AB" fully selected moves, "ab  " fully selected stays.
        int selStart, selLen, cursor;  // selStart -1: no selection, the caret at `cursor`
        Qt::Key key;
        Qt::KeyboardModifiers mods;
        const char* to;
    } cases[] = {
        {"txtdwbh", 0, "SH1", -1, 0, 1, Qt::Key_Down, {}, "txtdh"},
        {"txtdwbh", 1, "SH1", -1, 0, 1, Qt::Key_Down, {}, "txtyb"},
        {"txtdwmc", 0, "名", -1, 0, 0, Qt::Key_Down, {}, "txtpysz"},
        {"txtdwmc", 1, "名", -1, 0, 0, Qt::Key_Down, {}, "txtsh"},
        {"txtdwmc", 0, "名", -1, 0, 0, Qt::Key_Up, {}, "txtdwmc"},
        {"txtdwbh", 0, "", -1, 0, 0, Qt::Key_Left, {}, "txtdwmc"},
        {"txtdwmc", 0, "", -1, 0, 0, Qt::Key_Right, {}, "txtdwbh"},
        {"txtpysz", 0, "", -1, 0, 0, Qt::Key_Left, {}, "txtpysz"},
        {"txtpysz", 0, "", -1, 0, 0, Qt::Key_Right, {}, "txtpysz"},
        {"txtpysz", 0, "AB", -1, 0, 1, Qt::Key_Up, {}, "txtdwmc"},
        {"txtdh", 0, "", -1, 0, 0, Qt::Key_Up, {}, "txtdh"},
        {"txtcz", 0, "", -1, 0, 0, Qt::Key_Up, {}, "txtpysz"},
        {"txtdz", 0, "", -1, 0, 0, Qt::Key_Right, {}, "txtdz"},
        {"txtjhdz", 0, "", -1, 0, 0, Qt::Key_Left, {}, "txtjhdz"},
        {"txtlxrsj", 0, "", -1, 0, 0, Qt::Key_Up, {}, "txtdz"},
        {"txtlxr", 0, "", -1, 0, 0, Qt::Key_Up, {}, "txtjhdz"},
        {"txtbz", 0, "", -1, 0, 0, Qt::Key_Down, {}, "txtdwbh"},
        {"Text1", 1, "", -1, 0, 0, Qt::Key_Down, {}, "txtdwbh"},
        {"Text2", 1, "", -1, 0, 0, Qt::Key_Down, {}, "txtdwmc"},
        {"txtyb", 1, "", -1, 0, 0, Qt::Key_Up, {}, "txtdwbh"},
        {"txtsh", 1, "", -1, 0, 0, Qt::Key_Up, {}, "txtdwmc"},
        // The caret rules: Right at the end of the text without its blanks or with exactly
        // that selected, Left at the start with nothing selected.
        {"txtlxr", 0, "AB", 0, 2, 0, Qt::Key_Right, {}, "txtlxrsj"},
        {"txtlxr", 0, "AB", 0, 2, 0, Qt::Key_Left, {}, "txtlxr"},
        {"txtlxr", 0, "AB", -1, 0, 0, Qt::Key_Left, {}, "txtlxrsj"},
        {"txtlxr", 0, "ab  ", 0, 4, 0, Qt::Key_Right, {}, "txtlxr"},
        {"txtlxr", 0, "ab  ", -1, 0, 2, Qt::Key_Right, {}, "txtlxrsj"},
        {"txtlxr", 0, "ab  ", -1, 0, 4, Qt::Key_Right, {}, "txtlxr"},
        {"txtwz", 1, "  ab", -1, 0, 2, Qt::Key_Right, {}, "txtyx"},
        {"txtwz", 1, "  ab", -1, 0, 4, Qt::Key_Right, {}, "txtwz"},
        {"txtkhyh", 1, "   ", -1, 0, 0, Qt::Key_Right, {}, "txtyhzh"},
        {"txtyhzh", 1, "", -1, 0, 0, Qt::Key_Left, Qt::ShiftModifier, "txtkhyh"},
    };
    PartnerEditor e(partnerKind(GetParam()), "Add", 0, {});
    e.show();
    // Qt gives keyboard focus only inside the active window, so the editor is shown and activated
    // before keys are sent.
    QApplication::setActiveWindow(&e);
    for (const auto& c : cases) {
        // The page comes first, since a box on a hidden page cannot take the focus.
        e.pages()->setCurrentIndex(c.page);
        EXPECT_EQ(testenv::focusAfterKey(e, e.box(c.from), {c.text, c.selStart, c.selLen, c.cursor, c.key, c.mods}),
                  QString(c.to))
            << c.from << " key " << int(c.key);
        EXPECT_EQ(e.pages()->currentIndex(), c.page) << c.from;
    }
    // The box reached has the focus colour and its text selected; the one left has not.
    e.pages()->setCurrentIndex(0);
    e.box("txtdh")->setText("021");
    e.box("txtcz")->setFocus();
    QTest::keyClick(e.box("txtcz"), Qt::Key_Left);
    EXPECT_EQ(e.box("txtdh")->selectedText(), QString("021"));
    EXPECT_EQ(e.box("txtdh")->palette().color(QPalette::Base), QColor(0, 255, 255));
    EXPECT_NE(e.box("txtcz")->palette().color(QPalette::Base), QColor(0, 255, 255));
}

TEST_P(PartnerEditorKeysTest, EnterAndTabFollowTheTabOrderAcrossBothPages) {
    const PartnerTexts& t = partnerTexts(GetParam());
    PartnerEditor e(partnerKind(GetParam()), "Add", 0, {});
    e.show();
    QApplication::setActiveWindow(&e);
    // txtlb is left out because it is disabled. The step from txtbz to txtyb crosses to the second
    // page, and the last stops come from the kind's texts.
    const QStringList order = QStringList{"txtdwmc", "txtdwbh", "cmdlb",   "txtpysz", "txtdh",   "txtcz",
                                          "txtdz",   "txtjhdz", "txtlxr",  "txtlxrsj", "txtbz",  "txtyb",
                                          "txtsh",   "txtwz",   "txtyx",   "txtkhyh", "txtyhzh", "Text1",
                                          "Text2"} +
                              t.editorTabEnd;
    // The tab bar is an inner widget of QTabWidget, so it is reported under the tab widget's name
    // SSTab1.
    auto focused = [&] {
        QWidget* f = e.focusWidget();
        return f == e.pages()->tabBar() ? QString("SSTab1") : f ? f->objectName() : QString();
    };
    e.box("txtdwmc")->setFocus();
    QStringList seen{focused()};
    // One Tab for each entry of the order: the last one wraps from the final stop back to txtdwmc,
    // which is why one more entry is expected.
    for (int i = 1; i < order.size() + 1; ++i) {
        QTest::keyClick(e.focusWidget(), Qt::Key_Tab);
        seen << focused();
    }
    EXPECT_EQ(seen, order + QStringList{"txtdwmc"});
    // Enter moves as Tab does from the boxes and types nothing; it turns the page.
    e.pages()->setCurrentIndex(0);
    e.box("txtbz")->setFocus();
    QTest::keyClick(e.box("txtbz"), Qt::Key_Return);
    EXPECT_EQ(focused(), QString("txtyb"));
    EXPECT_EQ(e.pages()->currentIndex(), 1);
    QTest::keyClick(e.box("txtyb"), Qt::Key_Tab, Qt::ShiftModifier);
    EXPECT_EQ(focused(), QString("txtbz"));
    EXPECT_EQ(e.pages()->currentIndex(), 0);
    QTest::keyClick(e.box("txtdwbh"), Qt::Key_Return);
    e.box("txtdwbh")->setFocus();
    QTest::keyClick(e.box("txtdwbh"), Qt::Key_Return);
    EXPECT_EQ(focused(), QString("cmdlb"));
    e.pages()->setCurrentIndex(1);
    e.box("Text2")->setFocus();
    QTest::keyClick(e.box("Text2"), Qt::Key_Return);
    EXPECT_EQ(focused(), QString("cmdqd"));
    EXPECT_TRUE(e.box("Text2")->text().isEmpty());
    // Without OK (a closed year) Enter in the last box goes on to what follows it.
    e.okButton()->setEnabled(false);
    e.box("Text2")->setFocus();
    QTest::keyClick(e.box("Text2"), Qt::Key_Return);
    // With OK disabled the stop expected is the second entry of editorTabEnd, and result 0 below
    // shows the editor was not accepted.
    EXPECT_EQ(focused(), t.editorTabEnd[1]);
    EXPECT_EQ(e.result(), 0);
}

TEST_P(PartnerEditorKeysTest, ExitAndEscapeDoNotSaveOrAsk) {
    PartnerEditor e(partnerKind(GetParam()), "Add", 0, {});
    e.show();
    e.box("txtdwmc")->setText("未保存");
    // QDialog closes on Escape by default, which would lose what was typed; this editor must stay
    // open.
    QTest::keyClick(e.box("txtdwmc"), Qt::Key_Escape);
    EXPECT_TRUE(e.isVisible());
    e.findChild<QPushButton*>("cmdtc")->click();
    EXPECT_EQ(e.result(), int(QDialog::Rejected));
    EXPECT_TRUE(messages.texts().isEmpty());
}

// A TEST_P body runs only where its suite is instantiated; these two lines do that for the
// fixtures above, once per partner kind.
CKGL_FOR_BOTH_PARTNERS(Partners, PartnerEditorTest);
CKGL_FOR_BOTH_PARTNERS(Partners, PartnerEditorKeysTest);

}  // namespace

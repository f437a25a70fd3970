/*
 * Runs the category tree editor, the category dialog, the category list window and the picker the
 * way a user would, and compares the tree on screen with the rows in the database. Tests write
 * their categories first and build the window afterwards, because a tree holds what the tables
 * held when it was last filled. Clicks then act on the tree's current node, message texts are
 * collected in messages, and dialogs opened by a click are handled by a ui::DialogInterceptor that
 * has to be alive before that click. The key carries the position in the tree: a child's key is
 * its parent's key plus four digits, so adding and moving are checked by the keys they produce.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QTest>

#include "app/MainWindow.h"
#include "app/Shell.h"
#include "core/Commands.h"
#include "masterdata/CategoryListWindow.h"
#include "masterdata/CategoryPicker.h"
#include "masterdata/MasterKindDef.h"
#include "masterdata/category/LbKey.h"
#include "ui/TextBoxBehaviour.h"
#include "core/Session.h"
#include "masterdata/category/CategoryEditor.h"
#include "masterdata/category/CategoryTree.h"
#include "masterdata/category/CategoryTreeEditor.h"
#include "masterdata/CategoryTestSupport.h"
#include "ui/MessageService.h"

using namespace masterdata;

namespace {

// Common ground for the goods and supplier tests. Its helpers report a missing widget or node by
// name, so a failure says which one was looked for.
class CategoryWindowTest : public CategoryTest {
protected:
    // A goods tree three levels deep with goods in two leaves.
    void threeLevels() {
        // A level adds four digits: key0001, then key00010001, then key000100010001. The trailing
        // true is given to the three categories that have children; the first test expects two of
        // them to open expanded.
        category(Variant::Goods, "key0001", "原材料", "YCL", true);
        category(Variant::Goods, "key00010001", "金属", "JS", true);
        category(Variant::Goods, "key000100010001", "钢材", "GC");
        category(Variant::Goods, "key000100010002", "铝材", "LC");
        category(Variant::Goods, "key00010002", "塑料", "SL");
        category(Variant::Goods, "key0002", "成品", "CP", true);
        category(Variant::Goods, "key00020001", "整机", "ZJ");
        category(Variant::Goods, "key0003", "办公用品", "BGYP");
        // These two goods make 钢材 and 整机 refuse both a sub-category and a deletion. 铝材, 塑料 and
        // 办公用品 stay without goods, so other tests can delete them or drop onto them.
        item(Variant::Goods, "key000100010001", "GC000001");
        item(Variant::Goods, "key00020001", "ZJ000001");
    }
    // The ASSERT macros of GoogleTest need a function returning void, so a missing button is
    // recorded with EXPECT and the null pointer still goes back to the caller.
    static QPushButton* button(QWidget& w, const char* name) {
        auto* b = w.findChild<QPushButton*>(name);
        EXPECT_NE(b, nullptr) << name;
        return b;
    }
    // Makes the node current, which is how a test tells the window's buttons and a directly built
    // CategoryEditor which category they work on. The key of the root is plain "key".
    static QTreeWidgetItem* select(CategoryTreeEditor& w, const QString& key) {
        QTreeWidgetItem* n = w.tree()->node(key);
        EXPECT_NE(n, nullptr) << key;
        w.tree()->setCurrentItem(n);
        return n;
    }
    // Gives the direct children in tree order as key:text, for example "key0001:原材料", so one
    // comparison covers order, key and caption. Grandchildren are not included.
    static QStringList children(QTreeWidgetItem* n) {
        QStringList out;
        for (int i = 0; i < n->childCount(); ++i)
            out << CategoryTree::keyOf(n->child(i)) + ":" + n->child(i)->text(0);
        return out;
    }
};

TEST_F(CategoryWindowTest, TreeEditorShowsTheWholeTree) {
    threeLevels();
    CategoryTreeEditor w(categoryKind(CategoryVariant::Goods));
    EXPECT_EQ(w.objectName(), QString("frmjbxx_spgllb"));
    EXPECT_EQ(w.windowTitle(), QString("类别编辑"));
    const struct {
        const char* name;
        const char* caption;
    } buttons[] = {{"cmdxzlb", "新增类别(&A)"}, {"cmdxglb", "修改类别(&E)"}, {"cmdsclb", "删除类别(&D)"},
                   {"cmdsx", "刷新(&R)"},      {"cmdtc", "退出(&X)"}};
    for (const auto& b : buttons) {
        // Stops the test at a missing button, since the next lines use the pointer.
        ASSERT_TRUE(button(w, b.name));
        EXPECT_EQ(button(w, b.name)->text(), QString(b.caption));
        EXPECT_TRUE(button(w, b.name)->isEnabled());
    }
    EXPECT_TRUE(w.findChild<QLabel*>("IconImage1")->isHidden());
    CategoryTree* t = w.findChild<CategoryTree*>("TreeView1");
    ASSERT_EQ(t, w.tree());
    ASSERT_EQ(t->topLevelItemCount(), 1);  // no find node in the editor
    QTreeWidgetItem* root = t->topLevelItem(0);
    EXPECT_EQ(root->text(0), QString("货品类别"));
    EXPECT_EQ(t->currentItem(), root);
    EXPECT_EQ(children(root), (QStringList{"key0001:原材料", "key0002:成品", "key0003:办公用品"}));
    EXPECT_EQ(children(t->node("key00010001")), (QStringList{"key000100010001:钢材", "key000100010002:铝材"}));
    // 原材料 and 金属 were stored with the expanded flag, 办公用品 without it.
    EXPECT_TRUE(t->node("key0001")->isExpanded());
    EXPECT_TRUE(t->node("key00010001")->isExpanded());
    EXPECT_FALSE(t->node("key0003")->isExpanded());

    // Pictures are written when the environment variable names a folder. They are for looking at;
    // apart from the waits for exposure nothing here is compared.
    if (const QByteArray dir = qgetenv("CKGL_SCREENSHOT_DIR"); !dir.isEmpty()) {
        w.show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(&w));
        w.grab().save(QDir(QString::fromLocal8Bit(dir)).filePath("category_tree_editor.png"));
        // The editor takes the category to edit from the tree's current node, so 金属 is selected
        // before the editor is built.
        t->setCurrentItem(t->node("key00010001"));
        CategoryEditor ed(categoryKind(CategoryVariant::Goods), "Edit", t, &w);
        // An editor built directly carries the caption 商品类别, as EditorChecksKeysAndDepth shows;
        // the caption seen after a click on 修改类别 is therefore set by hand for the picture.
        ed.setWindowTitle("货品类别－修改");
        ed.show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(&ed));
        ed.grab().save(QDir(QString::fromLocal8Bit(dir)).filePath("category_editor.png"));
    }
}

TEST_F(CategoryWindowTest, FillWithTheFindNodeFirstAndTheLastNodesAncestorsOpen) {
    // None of these rows is given the expanded flag, so a node found open below was opened by fill
    // itself.
    category(Variant::Goods, "key0001", "甲", "J");
    category(Variant::Goods, "key00010001", "甲一", "J1");
    category(Variant::Goods, "key000100010001", "甲一一", "J11");
    category(Variant::Goods, "key00030001", "孤儿", "GE");  // its parent key0003 is missing
    CategoryTree t;
    db::Connection c = conn();
    // The third argument is the caption of an extra top-level node with the key keycz, placed
    // ahead of the root. The fill further down leaves the argument out and gets the root alone.
    t.fill("货品类别", CategoryStore(categoryKind(Variant::Goods)).treeRows(c), "查找货品");
    ASSERT_EQ(t.topLevelItemCount(), 2);
    EXPECT_EQ(CategoryTree::keyOf(t.topLevelItem(0)), QString("keycz"));
    EXPECT_EQ(t.topLevelItem(0)->text(0), QString("查找货品"));
    EXPECT_EQ(t.currentItem(), t.rootNode());
    // A row whose parent is not in the tree gets no node, and it does not count as the last node
    // placed: that is key000100010001, whose ancestors are checked next.
    EXPECT_FALSE(t.node("key00030001"));
    // the ancestors of the last node placed are expanded whatever their stored state
    EXPECT_TRUE(t.node("key0001")->isExpanded());
    EXPECT_TRUE(t.node("key00010001")->isExpanded());

    // Filling again with no rows has to clear the old nodes, the find node among them, and leave
    // the root as current item.
    t.fill("货品类别", CategoryTreeRows{});
    EXPECT_EQ(t.topLevelItemCount(), 1);
    EXPECT_EQ(t.rootNode()->childCount(), 0);
    EXPECT_EQ(t.currentItem(), t.rootNode());
}

TEST_F(CategoryWindowTest, AddUnderTheSelectedNode) {
    threeLevels();
    CategoryTreeEditor w(categoryKind(CategoryVariant::Goods));

    // a category holding goods gets no sub-category
    select(w, "key00020001");
    button(w, "cmdxzlb")->click();
    EXPECT_EQ(messages.texts(), QStringList{"此类别下已有货品，无法添加！"});

    messages.clear();
    // Counts the runs of the lambda. Without it the test would pass even if no dialog opened,
    // since the expectations inside would never be reached.
    int shown = 0;
    {
        // Lives in its own block so that it is gone before the second interceptor further down is
        // set up. An ASSERT in the lambda leaves the lambda, not the test.
        ui::DialogInterceptor editor([&](QDialog& d) {
            ++shown;
            auto* ed = qobject_cast<CategoryEditor*>(&d);
            ASSERT_TRUE(ed);
            EXPECT_EQ(ed->objectName(), QString("frmjbxx_spgl_editlb"));
            EXPECT_EQ(ed->windowTitle(), QString("货品类别－新增"));
            EXPECT_EQ(ed->parentBox()->text(), QString("金属"));
            EXPECT_FALSE(ed->parentBox()->isEnabled());
            EXPECT_TRUE(ed->nameBox()->text().isEmpty());
            EXPECT_EQ(ed->focusWidget(), ed->nameBox());
            ed->nameBox()->insert("铜材");
            // The prefix is proposed from the name as it is entered: 铜材 gives TC.
            EXPECT_EQ(ed->prefixBox()->text(), QString("TC"));
            ed->okButton()->click();
            EXPECT_EQ(ed->result(), int(QDialog::Accepted));
        });
        select(w, "key00010001");
        button(w, "cmdxzlb")->click();
    }
    EXPECT_EQ(shown, 1);
    EXPECT_TRUE(messages.texts().isEmpty());
    // After saving, the parent is current again, not the new category, so a second click would add
    // a sibling.
    EXPECT_EQ(CategoryTree::keyOf(w.tree()->currentItem()), QString("key00010001"));
    // 金属 already had the children 0001 and 0002, so the new key is key00010001 plus 0003.
    EXPECT_EQ(children(w.tree()->node("key00010001")),
              (QStringList{"key000100010001:钢材", "key000100010002:铝材", "key000100010003:铜材"}));

    // closing the editor without saving still refills the tree and selects the parent again
    conn().exec("INSERT INTO spxxb_lb (nkey, ntext, pysz) VALUES ('key0004', '别人加的', 'BRJD')");
    {
        ui::DialogInterceptor editor([&](QDialog& d) { button(d, "cmdtc")->click(); });
        select(w, "key");
        button(w, "cmdxzlb")->click();
    }
    // key0004 was written straight to the table while the window was open, so its node can come
    // from nothing but a refill.
    EXPECT_TRUE(w.tree()->node("key0004"));
    EXPECT_EQ(w.tree()->currentItem(), w.tree()->rootNode());
}

TEST_F(CategoryWindowTest, EditorChecksKeysAndDepth) {
    threeLevels();
    CategoryTreeEditor w(categoryKind(CategoryVariant::Goods));
    select(w, "key0003");
    // Built directly instead of through 新增类别, which lets the test call ok() and read the boxes
    // without an interceptor. The new category would go under the current node, key0003.
    CategoryEditor ed(categoryKind(CategoryVariant::Goods), "Add", w.tree());
    EXPECT_EQ(ed.windowTitle(), QString("商品类别"));
    EXPECT_EQ(button(ed, "cmdqd")->text(), QString("确定(&O)"));
    EXPECT_EQ(button(ed, "cmdtc")->text(), QString("退出(&X)"));
    EXPECT_EQ(ui::maxChars(ed.nameBox()), 50);

    // Up and Down move between the two boxes; Enter goes on to OK
    ed.nameBox()->setFocus();
    QTest::keyClick(ed.nameBox(), Qt::Key_Down);
    EXPECT_EQ(ed.focusWidget(), ed.prefixBox());
    QTest::keyClick(ed.prefixBox(), Qt::Key_Up);
    EXPECT_EQ(ed.focusWidget(), ed.nameBox());

    // Enter: name, prefix, OK, as the tab order goes; it never saves
    ed.show();
    // Qt gives keyboard focus to widgets of the active window, so the dialog is shown and
    // activated before Enter is sent.
    QApplication::setActiveWindow(&ed);
    ed.nameBox()->setFocus();
    QTest::keyClick(ed.nameBox(), Qt::Key_Return);
    EXPECT_EQ(ed.focusWidget(), ed.prefixBox());
    QTest::keyClick(ed.prefixBox(), Qt::Key_Return);
    EXPECT_EQ(ed.focusWidget(), ed.okButton());
    // The name is still empty here. Had one of the Enter keys saved, the message about the missing
    // name would have appeared.
    EXPECT_TRUE(messages.texts().isEmpty());
    ed.hide();

    // every change of the name replaces the prefix
    ed.nameBox()->insert("钢材");
    // GC is already the stored prefix of key000100010001, and the proposal comes out as GC*. In
    // AddUnderTheSelectedNode, where no category has TC, the proposal comes without a star.
    EXPECT_EQ(ed.prefixBox()->text(), QString("GC*"));
    // A prefix typed by hand lasts until the name changes: after the x the name is 钢材x and MY
    // gives way to GCx.
    ed.prefixBox()->setText("MY");
    QTest::keyClicks(ed.nameBox(), "x");
    EXPECT_EQ(ed.prefixBox()->text(), QString("GCx"));

    // A name made of blanks counts as empty.
    ed.nameBox()->setText("  ");
    ed.ok();
    EXPECT_EQ(messages.last(), QString("请填写类别名称！"));
    EXPECT_EQ(ed.focusWidget(), ed.nameBox());
    ed.nameBox()->setText("钢材");
    ed.prefixBox()->setText("NEW");
    // 钢材 exists under 金属, while this category would go under 办公用品. A name is thus refused when it
    // is used in another branch, not just among its siblings.
    ed.ok();
    EXPECT_EQ(messages.last(), QString("存在该类别名称，请更换！"));
    // The refused name is left selected, so typing replaces it.
    EXPECT_EQ(ed.nameBox()->selectedText(), QString("钢材"));
    // QDialog::Rejected is 0 as well, which is also the result before the dialog is decided. The
    // check says that the dialog was not accepted.
    EXPECT_EQ(ed.result(), 0);

    // a category at the sixth level gets no sub-category: the message, the dialog closes
    const QString six = "key000300010001000100010001";
    // Appends 0001 five times to key0003, which gives six groups of four digits and so the sixth
    // level. The names and prefixes differ from each other, so neither is a duplicate.
    QString k = "key0003";
    for (const char* name : {"六1", "六2", "六3", "六4", "六5"}) {
        k += "0001";
        category(Variant::Goods, k, name, QVariant(QString(name) + "Q"));
    }
    ASSERT_EQ(k, six);
    // The five rows were added after the window was built; without a refill select() would find no
    // node for the deepest key.
    w.fillTree();
    select(w, six);
    CategoryEditor deep(categoryKind(CategoryVariant::Goods), "Add", w.tree());
    deep.nameBox()->setText("七");
    deep.ok();
    EXPECT_EQ(messages.last(), QString("货品类别过多！"));
    EXPECT_EQ(deep.result(), int(QDialog::Rejected));
    // The refusal comes before anything is written.
    EXPECT_EQ(conn().scalar("SELECT count(*) FROM spxxb_lb WHERE ntext = '七'").toInt(), 0);
}

TEST_F(CategoryWindowTest, ModifyRenamesTheNodeWithoutRefill) {
    threeLevels();
    CategoryTreeEditor w(categoryKind(CategoryVariant::Goods));
    select(w, "key");
    button(w, "cmdxglb")->click();
    EXPECT_EQ(messages.texts(), QStringList{"无法修改顶级类别！"});

    // The pointer is kept to compare it after the edit. A refill would put new items in the tree,
    // so the same item with a new text shows that the node was renamed in place.
    QTreeWidgetItem* node = select(w, "key00010001");
    ui::DialogInterceptor editor([&](QDialog& d) {
        auto* ed = qobject_cast<CategoryEditor*>(&d);
        ASSERT_TRUE(ed);
        EXPECT_EQ(ed->windowTitle(), QString("货品类别－修改"));
        EXPECT_EQ(ed->parentBox()->text(), QString("原材料"));
        EXPECT_EQ(ed->nameBox()->text(), QString("金属"));
        EXPECT_EQ(ed->prefixBox()->text(), QString("JS"));  // the stored prefix, not the proposal
        // Blanks around name and prefix are entered on purpose: the node has to show 金属材料 and the
        // table has to hold JSCL, both trimmed.
        ed->nameBox()->setText(" 金属材料 ");
        ed->prefixBox()->setText(" JSCL ");
        ed->okButton()->click();
        EXPECT_EQ(ed->result(), int(QDialog::Accepted));
    });
    button(w, "cmdxglb")->click();
    EXPECT_EQ(w.tree()->node("key00010001"), node);
    EXPECT_EQ(node->text(0), QString("金属材料"));
    EXPECT_EQ(conn().scalar("SELECT pysz FROM spxxb_lb WHERE nkey = 'key00010001'").toString(), QString("JSCL"));
}

TEST_F(CategoryWindowTest, DeleteChecksAsksAndRemovesTheNode) {
    threeLevels();
    CategoryTreeEditor w(categoryKind(CategoryVariant::Goods));
    struct Case {
        const char* key;
        const char* message;
    };
    // One case for each reason to refuse: the root, categories with children at two depths, and a
    // leaf holding goods. A refusal shows its own message and does not ask the question, so no
    // answer is prepared.
    const Case refusals[] = {
        {"key", "不允许删除顶级类别！"},
        {"key0002", "该类别下有子类别，无法删除！"},
        {"key00010001", "该类别下有子类别，无法删除！"},
        {"key000100010001", "该类别下有货品，无法删除！"},
    };
    for (const Case& c : refusals) {
        messages.clear();
        select(w, c.key);
        button(w, "cmdsclb")->click();
        EXPECT_EQ(messages.texts(), QStringList{c.message}) << c.key;
    }
    messages.clear();
    select(w, "key000100010002");
    // The answer has to be set before the click, because the question is asked and answered within
    // click().
    messages.answer(ui::Answer::No);
    button(w, "cmdsclb")->click();
    ASSERT_EQ(messages.texts(), QStringList{"真的要删除此类别吗？"});
    EXPECT_EQ(messages.messages()[0].buttons, ui::Buttons::YesNo);
    EXPECT_EQ(messages.messages()[0].icon, ui::Icon::Information);
    EXPECT_TRUE(w.tree()->node("key000100010002"));

    // After No the node is still there and still current, so the same click can be repeated with
    // the other answer.
    messages.answer(ui::Answer::Yes);
    button(w, "cmdsclb")->click();
    EXPECT_FALSE(w.tree()->node("key000100010002"));
    EXPECT_EQ(keys(Variant::Goods).count("key000100010002"), 0);
    // The parent becomes current although the sibling 钢材 is still there.
    EXPECT_EQ(w.tree()->currentItem(), w.tree()->node("key00010001"));
}

TEST_F(CategoryWindowTest, AFailedDeleteKeepsTheNode) {
    threeLevels();
    // The trigger makes SQLite refuse deletions from the category table. key0003 has neither
    // children nor goods, so the window's own checks pass and the failure comes from the database.
    conn().execScript("CREATE TRIGGER test_refuse BEFORE DELETE ON spxxb_lb BEGIN SELECT RAISE(ABORT, 'refused'); END;");
    CategoryTreeEditor w(categoryKind(CategoryVariant::Goods));
    select(w, "key0003");
    messages.answer(ui::Answer::Yes);
    button(w, "cmdsclb")->click();
    // Two messages: the question, answered with Yes, and then the report of the failure.
    ASSERT_EQ(messages.texts().size(), 2);
    EXPECT_TRUE(messages.last().startsWith("操作失败！")) << messages.last();
    EXPECT_TRUE(w.tree()->node("key0003"));
    EXPECT_TRUE(keys(Variant::Goods).contains("key0003"));
}

TEST_F(CategoryWindowTest, DropMovesTheSubTreeInTheTreeAndTheTables) {
    threeLevels();
    CategoryTreeEditor w(categoryKind(CategoryVariant::Goods));
    CategoryTree* t = w.tree();
    QTreeWidgetItem* moved = t->node("key0002");
    // Calls the drop handler directly instead of simulating the mouse. key0003 has no children
    // yet, so key0002 becomes key00030001 and its child key00020001 becomes key000300010001.
    w.dropNode(moved, t->node("key0003"));
    EXPECT_TRUE(messages.texts().isEmpty());
    EXPECT_EQ(CategoryTree::keyOf(moved), QString("key00030001"));
    EXPECT_EQ(moved->parent(), t->node("key0003"));
    EXPECT_EQ(CategoryTree::keyOf(moved->child(0)), QString("key000300010001"));
    // Looking a node up by key has to follow the move: the new key finds the same item, and the
    // old key finds nothing.
    EXPECT_EQ(t->node("key000300010001"), moved->child(0));
    EXPECT_FALSE(t->node("key0002"));
    EXPECT_EQ(t->currentItem(), moved);
    EXPECT_TRUE(moved->isExpanded());
    EXPECT_EQ(t->dragged(), nullptr);
    EXPECT_EQ(t->dropHighlight(), nullptr);
    // Goods refer to their category by its key, so the goods of 整机 have to be rewritten with it
    // from key00020001 to key000300010001.
    EXPECT_EQ(conn().scalar("SELECT lbkey FROM spxxb WHERE spbh = 'ZJ000001'").toString(), QString("key000300010001"));

    // onto a category holding goods
    w.dropNode(t->node("key00010002"), t->node("key000300010001"));
    // The target is 整机 under its new key. It still holds ZJ000001, so the check works on the keys
    // after the move.
    EXPECT_EQ(messages.last(), QString("此类别下已有货品，拖动失败！"));
    EXPECT_EQ(t->dragged(), nullptr);
    // onto its own sub-tree: the dragged node shows the highlight and stays dragged
    messages.clear();
    w.dropNode(t->node("key0001"), t->node("key000100010002"));
    EXPECT_EQ(messages.texts(), QStringList{"父类别不允许拖动到子类别中去！"});
    EXPECT_EQ(t->dropHighlight(), t->node("key0001"));
    EXPECT_EQ(t->dragged(), t->node("key0001"));
    // the root is never moved
    messages.clear();
    w.dropNode(t->rootNode(), t->node("key0003"));
    // Dragging the root is dropped without a message, unlike the two refusals above.
    EXPECT_TRUE(messages.texts().isEmpty());
    EXPECT_EQ(t->dragged(), nullptr);
    EXPECT_EQ(t->rootNode()->parent(), nullptr);
}

TEST_F(CategoryWindowTest, AFailedMoveLeavesTreeAndTables) {
    threeLevels();
    CategoryTreeEditor w(categoryKind(CategoryVariant::Goods));
    // The trigger refuses updates of the goods table, not of the categories. The moved branch has
    // to contain goods for it to fire, which ZJ000001 under 整机 provides.
    conn().execScript("CREATE TRIGGER test_refuse BEFORE UPDATE ON spxxb BEGIN SELECT RAISE(ABORT, 'refused'); END;");
    const QString before = snapshot();
    QTreeWidgetItem* moved = w.tree()->node("key0002");
    w.dropNode(moved, w.tree()->node("key0003"));
    ASSERT_EQ(messages.texts().size(), 1);
    EXPECT_TRUE(messages.last().startsWith("操作失败！")) << messages.last();
    // Category keys and goods have to stay as they were together. A move that kept the new
    // category keys after the goods update failed would show up here.
    EXPECT_EQ(snapshot(), before);
    EXPECT_EQ(CategoryTree::keyOf(moved), QString("key0002"));
    EXPECT_EQ(moved->parent(), w.tree()->rootNode());
}

TEST_F(CategoryWindowTest, DragOverHighlightsByText) {
    threeLevels();
    category(Variant::Goods, "key0004", "旧名", "JM");
    CategoryTreeEditor w(categoryKind(CategoryVariant::Goods));
    CategoryTree* t = w.tree();
    // Changes the caption of the node alone; the table keeps 旧名. Two nodes with different keys now
    // show 钢材, which tells a comparison by text from one by key.
    t->node("key0004")->setText(0, "钢材");  // shown with the name of key000100010001
    t->dragOver(t->node("key0003"));
    EXPECT_EQ(t->dropHighlight(), nullptr);  // nothing dragged

    t->setDragged(t->node("key000100010001"));
    t->dragOver(t->node("key0003"));
    EXPECT_EQ(t->dropHighlight(), t->node("key0003"));
    // The highlight set on key0003 is taken away here, not left behind on the earlier node.
    t->dragOver(t->node("key0004"));  // same name: never highlighted
    EXPECT_EQ(t->dropHighlight(), nullptr);
    t->dragOver(nullptr);  // over empty space the dragged node itself
    EXPECT_EQ(t->dropHighlight(), t->node("key000100010001"));
    t->dragOver(nullptr);  // the pointer stays: nothing changes
    EXPECT_EQ(t->dropHighlight(), t->node("key000100010001"));

    t->setDragged(t->rootNode());  // the root's text cancels the drag
    t->dragOver(t->node("key0003"));
    EXPECT_EQ(t->dropHighlight(), nullptr);
    EXPECT_EQ(t->dragged(), nullptr);
}

TEST_F(CategoryWindowTest, ClosedYearChangesNothing) {
    threeLevels();
    // Set before the windows are built, so that they open with the year already closed.
    session::OpenYearFlag = 0;
    CategoryTreeEditor w(categoryKind(CategoryVariant::Goods));
    EXPECT_FALSE(button(w, "cmdsclb")->isEnabled());
    // Adding can still be opened in a closed year. Saving is stopped one step later, where the
    // editor's OK button is disabled in both modes.
    EXPECT_TRUE(button(w, "cmdxzlb")->isEnabled());
    const QString before = snapshot();
    w.dropNode(w.tree()->node("key0002"), w.tree()->node("key0003"));
    EXPECT_EQ(snapshot(), before);
    EXPECT_EQ(w.tree()->node("key0002")->parent(), w.tree()->rootNode());
    select(w, "key0003");
    for (const char* mode : {"Add", "Edit"}) {
        CategoryEditor ed(categoryKind(CategoryVariant::Goods), mode, w.tree());
        EXPECT_FALSE(ed.okButton()->isEnabled()) << mode;
        EXPECT_TRUE(button(ed, "cmdtc")->isEnabled()) << mode;
    }
}

TEST_F(CategoryWindowTest, SupplierWindowWorksOnItsOwnTree) {
    // Suppliers and customers share the key key0001 on purpose, and a customer is stored under it.
    // A query on the wrong table would find that customer and refuse the add.
    category(Variant::Suppliers, "key0001", "本地", "BD");
    category(Variant::Suppliers, "key0002", "外地", "WD");
    category(Variant::Customers, "key0001", "零售", "LS");
    category(Variant::Customers, "key0003", "批发", "PF");
    item(Variant::Customers, "key0001", "K1");
    CategoryTreeEditor w(categoryKind(CategoryVariant::Suppliers));
    EXPECT_EQ(w.objectName(), QString("frmjbxx_gysgllb"));
    EXPECT_EQ(w.tree()->rootNode()->text(0), QString("供应商类别"));
    EXPECT_EQ(children(w.tree()->rootNode()), (QStringList{"key0001:本地", "key0002:外地"}));

    // the customer in key0001 does not stop an add under the supplier category key0001
    ui::DialogInterceptor editor([&](QDialog& d) {
        auto* ed = qobject_cast<CategoryEditor*>(&d);
        ASSERT_TRUE(ed);
        EXPECT_EQ(ed->objectName(), QString("frmjbxx_gysgl_editlb"));
        EXPECT_EQ(ed->windowTitle(), QString("供应商类别－新增"));
        ed->nameBox()->setText("零售");  // a customer category's name is free here
        // LS is the prefix of a customer category, yet the proposal has no star, so prefixes are
        // compared within the window's own tree too.
        EXPECT_EQ(ed->prefixBox()->text(), QString("LS"));
        ed->okButton()->click();
    });
    select(w, "key0001");
    button(w, "cmdxzlb")->click();
    // GoogleTest evaluates what is streamed after << only when the check fails, so last() is not
    // called on an empty list.
    EXPECT_TRUE(messages.texts().isEmpty()) << messages.last();
    EXPECT_EQ(keys(Variant::Suppliers), (QStringList{"key0001", "key00010001", "key0002"}));
    EXPECT_EQ(keys(Variant::Customers), (QStringList{"key0001", "key0003"}));

    select(w, "key0002");
    messages.answer(ui::Answer::Yes);
    button(w, "cmdsclb")->click();
    // The question is worded differently from the one for goods, and no check has refused first.
    EXPECT_EQ(messages.texts(), QStringList{"确认要删除此类别吗？"});
    EXPECT_EQ(keys(Variant::Suppliers), (QStringList{"key0001", "key00010001"}));
    EXPECT_EQ(keys(Variant::Customers), (QStringList{"key0001", "key0003"}));
}

// Every category tree opens with its first node at the top of its view, however many categories
// it holds: the find node where the tree has one, else the root; also when a list fills its tree
// again while it is on screen.
class CategoryTreeOpensTest : public CategoryTest, public ::testing::WithParamInterface<CategoryVariant> {
protected:
    // More categories than any of the trees shows at once, the last one two levels down.
    void manyCategories() {
        // The number is padded to four digits, so 7 gives key0007 and the last one is key0060.
        for (int i = 1; i <= 60; ++i)
            category(GetParam(), QString("key%1").arg(i, 4, 10, QChar('0')), QString("类别%1").arg(i));
        // As the last node placed it makes fill open its parent key0060, far below the visible
        // part. The view has to stay at the top all the same.
        category(GetParam(), "key00600001", "末级");
    }
    static void expectFirstNodeOnTop(CategoryTree* t) {
        ASSERT_NE(t, nullptr);
        ASSERT_TRUE(t->isVisible());
        // Guards the next check: in a tree without anything to scroll the value would be 0
        // whatever the code does.
        EXPECT_GT(t->verticalScrollBar()->maximum(), 0) << "the tree shows all its nodes at once";
        EXPECT_EQ(t->verticalScrollBar()->value(), 0);
        EXPECT_EQ(t->itemAt(QPoint(5, 5)), t->topLevelItem(0));
        // With a find node the current item is the second top-level node, so the top of the view
        // and the current node are checked separately.
        EXPECT_EQ(t->currentItem(), t->rootNode());
    }
};

TEST_P(CategoryTreeOpensTest, TheListsTreeShowsItsFirstNode) {
    manyCategories();
    app::MainWindow main;
    main.resize(1024, 700);
    main.show();
    const MasterKindDef& def = masterKind(GetParam() == Variant::Goods       ? MasterKind::Goods
                                          : GetParam() == Variant::Suppliers ? MasterKind::Supplier
                                                                             : MasterKind::Customer);
    ASSERT_TRUE(core::runCommand(def.list.menuCommand, &main));
    auto* w = qobject_cast<CategoryListWindow*>(app::findChildForm(&main, def.list.formName));
    ASSERT_NE(w, nullptr);
    // Activation may come with a later event, so this runs the event loop until the window reports
    // it or the time is up. The events still pending are then handled before the scroll position
    // is read.
    QTRY_VERIFY(w->activated());
    QApplication::processEvents();
    CategoryTree* t = w->findChild<CategoryTree*>("TreeView1");
    EXPECT_TRUE(lbkey::isFindNode(CategoryTree::keyOf(t->topLevelItem(0))));
    expectFirstNodeOnTop(t);

    // The tree filled again after the category editor, with the window on screen.
    t->scrollToBottom();
    // The view has just been scrolled to its end, so a refill that kept the old position would be
    // noticed. Rejecting the tree editor is enough for the list to fill its tree again.
    ui::DialogInterceptor treeEditor([](QDialog& d) { d.reject(); });
    w->findChild<QPushButton*>("cmdxglb")->click();
    ASSERT_EQ(treeEditor.count(), 1);
    QApplication::processEvents();
    // The tree is looked up again, so the check does not depend on the list keeping the same
    // widget.
    expectFirstNodeOnTop(w->findChild<CategoryTree*>("TreeView1"));
}

TEST_P(CategoryTreeOpensTest, TheTreeEditorAndTheCategoryPickerShowTheRoot) {
    manyCategories();
    CategoryTreeEditor editor(categoryKind(GetParam()));
    editor.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&editor));
    QApplication::processEvents();
    expectFirstNodeOnTop(editor.tree());
    // Neither of these windows is expected to have a find node; for the editor it is checked that
    // the first node is the root.
    EXPECT_EQ(editor.tree()->topLevelItem(0), editor.tree()->rootNode());

    CategoryPicker picker(categoryKind(GetParam()).pickerBz);
    picker.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&picker));
    QApplication::processEvents();
    expectFirstNodeOnTop(picker.tree());
}

// Supplies the category variants. A TEST_P body does not run until its suite is instantiated with
// parameters.
CKGL_FOR_THREE_TREES(ThreeTrees, CategoryTreeOpensTest);

}  // namespace

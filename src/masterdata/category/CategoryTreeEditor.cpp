/*
 * Runs one dialog around a category tree and turns its buttons and mouse drops into calls on the
 * category store. An action takes the current node's key, asks the store for a refusal text, shows
 * it and stops if there is one, and otherwise goes on. Adding reads the whole tree again
 * afterwards, while deleting and moving change just the nodes concerned, and do so after the
 * database write has succeeded. The dialog holds no open connection: each read or write opens the
 * year's database anew. Whether the session may write is asked of the store each time.
 */
#include "masterdata/category/CategoryTreeEditor.h"

#include <QLabel>
#include <QPushButton>

#include "core/Session.h"
#include "core/Write.h"
#include "db/Connection.h"
#include "db/DbError.h"
#include "masterdata/category/CategoryEditor.h"
#include "masterdata/category/CategoryImages.h"
#include "masterdata/category/CategoryMove.h"
#include "masterdata/category/CategoryTree.h"
#include "masterdata/category/LbKey.h"
#include "ui/MessageService.h"
#include "ui/TextBoxBehaviour.h"
#include "ui/Twips.h"
#include "ui/FixedDialog.h"

namespace masterdata {

namespace {

QRect twipsRect(int left, int top, int width, int height) {
    return QRect(ui::px(left), ui::px(top), ui::px(width), ui::px(height));
}

}  // namespace

// OpenYearFlag is compared once, here, and the result goes into the store, so readOnly() gives the
// same answer for the dialog's whole life. build() has to run before fillTree(), which fills the
// tree that build() creates.
CategoryTreeEditor::CategoryTreeEditor(const CategoryKind& kind, QWidget* parent)
    : QDialog(parent), m_k(kind), m_store(kind, session::OpenYearFlag == 0) {
    setObjectName(m_k.treeEditorForm);
    setWindowTitle(kCategoryTreeEditorCaption);
    ui::fixedDialog(this);
    build();
    fillTree();
}

bool CategoryTreeEditor::readOnly() const { return m_store.readOnly(); }

void CategoryTreeEditor::build() {
    setFixedSize(ui::px(7080), ui::px(8760));
    m_tree = new CategoryTree(this);
    m_tree->setObjectName(QStringLiteral("TreeView1"));
    m_tree->setGeometry(twipsRect(90, 60, 6855, 7965));
    m_tree->setUndraggableTexts({m_k.rootText, m_k.findText});
    // A closed year's archive stays as it was closed.
    m_tree->setDragAllowed(!readOnly());
    // The handler captures `this`; that holds because the tree is a child of the dialog and is
    // destroyed with it.
    m_tree->setDropHandler([this](QTreeWidgetItem* d, QTreeWidgetItem* t) { dropNode(d, t); });

    struct ButtonDef {
        QPushButton** button;
        const char* name;
        QString caption;
        int left;
        void (CategoryTreeEditor::*slot)();
    };
    // Each row carries the address of the member that receives its button, so the loop below both
    // creates the widgets and sets the fields. The exit row has no slot of this class and is
    // connected to reject() after the loop.
    const ButtonDef buttons[] = {
        {&m_add, "cmdxzlb", QStringLiteral("新增类别(&A)"), 90, &CategoryTreeEditor::addCategory},
        {&m_modify, "cmdxglb", QStringLiteral("修改类别(&E)"), 1350, &CategoryTreeEditor::modifyCategory},
        {&m_delete, "cmdsclb", QStringLiteral("删除类别(&D)"), 2610, &CategoryTreeEditor::deleteCategory},
        {&m_refresh, "cmdsx", QStringLiteral("刷新(&R)"), 4470, &CategoryTreeEditor::refresh},
        {&m_exit, "cmdtc", QStringLiteral("退出(&X)"), 5730, nullptr},
    };
    for (const ButtonDef& b : buttons) {
        auto* w = new QPushButton(b.caption, this);
        w->setObjectName(QString::fromLatin1(b.name));
        w->setGeometry(twipsRect(b.left, 8220, 1215, 420));
        if (b.slot) connect(w, &QPushButton::clicked, this, b.slot);
        *b.button = w;
    }
    connect(m_exit, &QPushButton::clicked, this, &QDialog::reject);
    // Only the delete button follows the read-only state; adding and modifying stay clickable and
    // leave the decision to the store's refusal texts.
    m_delete->setEnabled(!readOnly());

    m_dragImage = new QLabel(this);
    m_dragImage->setObjectName(QStringLiteral("IconImage1"));
    m_dragImage->setGeometry(twipsRect(5100, 8160, 480, 480));
    m_dragImage->setPixmap(categoryDragIcon());
    m_dragImage->hide();

    setTabOrder(m_tree, m_add);
    setTabOrder(m_add, m_modify);
    setTabOrder(m_modify, m_delete);
    setTabOrder(m_delete, m_refresh);
    setTabOrder(m_refresh, m_exit);

    ui::TextBoxOptions keys;
    keys.escapeCloses = false;
    ui::installTextBoxBehaviour(this, keys);
    m_tree->setFocus();
}

// When the read throws, `rows` is still empty because the assignment never took place; the tree is
// then filled all the same, with readFailed telling it why there are no categories.
void CategoryTreeEditor::fillTree() {
    CategoryTreeRows rows;
    try {
        db::Connection c = db::Connection::open(session::yearDbPath());
        rows = m_store.treeRows(c);
    } catch (const db::DbError&) {
        rows.readFailed = true;
    }
    m_tree->fill(m_k.rootText, rows);
}

void CategoryTreeEditor::refresh() { fillTree(); }

void CategoryTreeEditor::addCategory() {
    QTreeWidgetItem* selected = m_tree->currentItem();
    if (!selected) return;
    // The key is copied out now because the refill further down removes every node, after which
    // `selected` must not be used.
    const QString parentKey = CategoryTree::keyOf(selected);
    QString why;
    try {
        db::Connection c = db::Connection::open(session::yearDbPath());
        why = m_store.addRefusal(c, parentKey);
    } catch (const db::DbError& e) {
        // A failed check takes the same way out as a refusal: its text is shown and no editor
        // opens.
        why = db::failureText(e.message());
    }
    if (!why.isEmpty()) {
        ui::info(this, why);
        return;
    }
    {
        // The inner block destroys the editor, which was handed the tree, before the tree is
        // refilled.
        CategoryEditor editor(m_k, QStringLiteral("Add"), m_tree, this);
        editor.setWindowTitle(m_k.editorAddCaption);
        ui::execDialog(editor);
    }
    // Saved or not, the tree is read again and the parent selected again.
    fillTree();
    // The lookup gives nullptr when the parent is no longer in the refilled tree; the root
    // selected by the fill then stays current.
    if (QTreeWidgetItem* parent = m_tree->node(parentKey)) m_tree->setCurrentItem(parent);
}

void CategoryTreeEditor::modifyCategory() {
    QTreeWidgetItem* selected = m_tree->currentItem();
    if (!selected) return;
    if (const QString why = m_store.modifyRefusal(CategoryTree::keyOf(selected)); !why.isEmpty()) {
        ui::info(this, why);
        return;
    }
    // No refill follows here, so the nodes, their expanded states and the selection are not
    // rebuilt after a modification.
    CategoryEditor editor(m_k, QStringLiteral("Edit"), m_tree, this);
    editor.setWindowTitle(m_k.editorModifyCaption);
    ui::execDialog(editor);
}

void CategoryTreeEditor::deleteCategory() {
    QTreeWidgetItem* selected = m_tree->currentItem();
    if (!selected || readOnly()) return;
    const QString key = CategoryTree::keyOf(selected);
    QString why;
    try {
        db::Connection c = db::Connection::open(session::yearDbPath());
        // The refusal is asked before the question, so the user never confirms a delete that is
        // already known to be refused.
        why = m_store.deleteRefusal(c, key);
    } catch (const db::DbError& e) {
        why = db::failureText(e.message());
    }
    if (!why.isEmpty()) {
        ui::info(this, why);
        return;
    }
    if (!ui::askYesNo(this, m_k.deleteQuestion, ui::Icon::Information)) return;
    const core::OutcomeOf<CategoryWritten> out = core::writeInTransaction<core::OutcomeOf<CategoryWritten>>(
        session::yearDbPath(), [&](db::Transaction& tx) { return m_store.remove(tx, key); });
    if (!out.ok()) {
        // The node stays: the tree shows what the table holds.
        if (!out.message.isEmpty()) ui::info(this, out.message);
        return;
    }
    // The parent is read before the removal, since the node cannot be asked for it afterwards.
    QTreeWidgetItem* parent = selected->parent();
    m_tree->removeNode(selected);
    if (parent) m_tree->setCurrentItem(parent);
}

void CategoryTreeEditor::dropNode(QTreeWidgetItem* dragged, QTreeWidgetItem* target) {
    if (!dragged || !target) return;
    // Recording the node here gives a direct call the same drag state as a mouse drop.
    m_tree->setDragged(dragged);
    if (dragged->text(0) == m_k.rootText || dragged->text(0) == m_k.findText) {
        // Such a drag is cancelled at its first drag-over: its drop does nothing.
        m_tree->setDropHighlight(nullptr);
        m_tree->forgetDragged();
        return;
    }
    const MoveRequest request{CategoryTree::keyOf(dragged), dragged->text(0), CategoryTree::keyOf(target),
                              target->text(0)};
    const core::OutcomeOf<CategoryMoved> out = moveCategory(m_k, session::yearDbPath(), request, readOnly());
    // Three results end here without reaching the common clean-up, and the dragged node stays
    // recorded in each: SameText also leaves the highlight alone, OntoOwnSubtree puts it on the
    // dragged node, OntoFindNode removes it. Success and every other failure fall through.
    switch (out.check) {
    case MoveCheck::SameText:
        return;
    case MoveCheck::OntoOwnSubtree:
        m_tree->setDropHighlight(dragged);
        ui::info(this, out.message);
        return;
    case MoveCheck::OntoFindNode:
        m_tree->setDropHighlight(nullptr);
        return;
    default:
        break;
    }
    if (out.ok()) {
        // The tree follows the stored move: if "key00010002" gets newKey "key00030001", its child
        // "key000100020005" becomes "key000300010005".
        m_tree->moveNode(dragged, target, out.newKey);
        m_tree->setCurrentItem(dragged);
    }
    // The drag state is cleared before the message, because the message box runs its own event
    // loop and the tree would be repainted behind it with the old highlight.
    m_tree->setDropHighlight(nullptr);
    m_tree->forgetDragged();
    if (!out.message.isEmpty()) ui::info(this, out.message);
}

void showCategoryTreeEditor(CategoryVariant variant, QWidget* parent) {
    CategoryTreeEditor editor(categoryKind(variant), parent);
    ui::execDialog(editor);
}

}  // namespace masterdata

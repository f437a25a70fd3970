/*
 * Lets the user pick one category from a modal tree. The constructor resolves the text it is given
 * to a category kind and fills the tree from the year database. The button, a double click and
 * Enter all end in choose(), which checks the node and leaves the result in two session variables
 * for the caller to read after closing.
 */
#include "masterdata/CategoryPicker.h"

#include <QGroupBox>
#include <QKeyEvent>
#include <QPushButton>

#include "core/Session.h"
#include "core/SessionYear.h"
#include "masterdata/category/CategoryStore.h"
#include "masterdata/category/CategoryTree.h"
#include "masterdata/category/LbKey.h"
#include "ui/MessageService.h"
#include "ui/Twips.h"
#include "ui/FixedDialog.h"

namespace masterdata {

namespace {

using ui::px;

// Returns null for an unknown text, which leaves the tree empty and makes choose() close like a
// cancel. The dialog keeps the pointer, so the object behind categoryKind() has to outlive it.
const CategoryKind* kindOfBz(const QString& bz) {
    for (CategoryVariant v : {CategoryVariant::Goods, CategoryVariant::Suppliers, CategoryVariant::Customers})
        if (categoryKind(v).pickerBz == bz) return &categoryKind(v);
    return nullptr;
}

}  // namespace

CategoryPicker::CategoryPicker(const QString& bz, QWidget* parent)
    : QDialog(parent), m_bz(bz), m_kind(kindOfBz(bz)) {
    setObjectName(QStringLiteral("frmxz_lb"));
    setWindowTitle(QStringLiteral("类别选择"));
    ui::fixedDialog(this, {4050, 6060});

    auto* frame = new QGroupBox(this);
    frame->setObjectName(QStringLiteral("Frame1"));
    frame->setGeometry(px(120), px(30), px(3795), px(5385));
    m_tree = new CategoryTree(frame);
    m_tree->setObjectName(QStringLiteral("TreeView1"));
    m_tree->setGeometry(px(90), px(180), px(3585), px(5055));
    m_tree->setDragAllowed(false);
    m_tree->installEventFilter(this);

    auto* choose = new QPushButton(QStringLiteral("选择(&C)"), this);
    choose->setObjectName(QStringLiteral("cmdxz"));
    choose->setGeometry(px(1620), px(5520), px(1125), px(405));
    auto* exit = new QPushButton(QStringLiteral("退出(&X)"), this);
    exit->setObjectName(QStringLiteral("cmdtc"));
    exit->setGeometry(px(2760), px(5520), px(1125), px(405));
    // Push buttons in a QDialog are auto-default, so Enter could press one of them; with that off,
    // Enter in the tree is left to eventFilter().
    for (QPushButton* b : {choose, exit}) b->setAutoDefault(false);
    connect(choose, &QPushButton::clicked, this, &CategoryPicker::choose);
    connect(exit, &QPushButton::clicked, this, &QDialog::reject);
    connect(m_tree, &QTreeWidget::itemDoubleClicked, this, &CategoryPicker::choose);

    if (m_kind) {
        CategoryTreeRows rows;
        if (std::optional<db::Connection> c = session::openYearDb()) rows = CategoryStore(*m_kind).treeRows(*c);
        else rows.readFailed = true;
        // No find text is passed, unlike in the list window; choose() has cases for the root and
        // for categories only.
        m_tree->fill(m_kind->rootText, rows);
    }
    m_tree->setFocus();
}

void CategoryPicker::choose() {
    if (!m_kind) {
        reject();
        return;
    }
    // With no current node the click does nothing and the dialog stays open.
    QTreeWidgetItem* node = m_tree->currentItem();
    if (!node) return;
    const QString key = CategoryTree::keyOf(node);
    // The root is no category: items are never filed there.
    bool refused = lbkey::isRoot(key);
    if (!refused) {
        try {
            db::Connection c = db::Connection::open(session::yearDbPath());
            // Asks the database rather than the displayed tree, so sub-categories added since the
            // fill count too.
            refused = CategoryStore(*m_kind).hasSubCategories(c, key);
        } catch (const db::DbError& e) {
            ui::info(this, db::failureText(e.message()));
            // Without an answer the node is not accepted: the dialog stays open and the session
            // variables keep their values.
            return;
        }
    }
    if (refused) {
        ui::info(this, m_kind->msgPickHasChildren);
        return;
    }
    // Written only after every check has passed and before accept(), so a cancelled dialog leaves
    // both untouched.
    session::XzLbKey = key;
    session::XzLbmc = node->text(0);
    accept();
}

bool CategoryPicker::eventFilter(QObject* watched, QEvent* event) {
    if (watched == m_tree && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        // Covers the main and the keypad Enter; returning true keeps the key from the tree and the
        // dialog.
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            choose();
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

void showCategoryPicker(const QString& bz, const QString& caption, QWidget* parent) {
    CategoryPicker picker(bz, parent);
    if (!caption.isEmpty()) picker.setWindowTitle(caption);
    ui::execDialog(picker);
}

}  // namespace masterdata

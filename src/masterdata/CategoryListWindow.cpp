/*
 * Shows the records of one master-data kind in a grid beside its category tree. A click on a node
 * becomes a query on the key prefix, and that query, like a refresh or a search result, goes
 * through fill(), which runs the waiting panel around the grid's filling. Positions are computed
 * in twips by a plain function and applied by layoutControls(), which has to run again whenever
 * the tree is shown or hidden. The tree's expanded states go back to the year database, except
 * while the tree itself is being filled.
 */
#include "masterdata/CategoryListWindow.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QTimer>

#include "core/Session.h"
#include "core/Write.h"
#include "masterdata/ListFill.h"
#include "masterdata/MasterSearchDialog.h"
#include "core/SessionYear.h"
#include "masterdata/category/CategoryStore.h"
#include "masterdata/category/CategoryTree.h"
#include "masterdata/category/CategoryTreeEditor.h"
#include "masterdata/category/LbKey.h"
#include "ui/Grid.h"
#include "ui/EdgeHandle.h"
#include "ui/GridHelpers.h"
#include "ui/FrameCaption.h"
#include "ui/MessageService.h"
#include "ui/Twips.h"
#include "ui/WaitPanel.h"

namespace masterdata {

namespace {

using ui::px;

QRect pxRect(const QRect& twips) {
    return QRect(px(twips.x()), px(twips.y()), px(twips.width()), px(twips.height()));
}

constexpr int kFrame1Width = 2865;
constexpr int kBarWidth = 105;
// Shared by the constructor, which fixes the button sizes, and the layout, which only places them.
constexpr int kButtonHeight = 420;

}  // namespace

// With W = 12000, H = 8000 and the tree shown, frame1 is 2865 x 6700 at (90, 700) and frame2
// starts at 3055 with width 8745, ending at 11800. With the tree hidden, frame2 starts at 90 and
// is 11810 wide.
CategoryListLayout categoryListLayout(int W, int H, bool treeShown, int buttonWidth) {
    CategoryListLayout l;
    l.frame1 = QRect(90, 700, kFrame1Width, H - 700 - 600);
    const int f1w = l.frame1.width(), f1h = l.frame1.height();
    // The 700 kept free below the tree hold its two buttons: for a frame height of 6700 the tree
    // ends at 6000 and the buttons run from 6140 to 6560.
    l.tree = QRect(120, 210, f1w - 240, f1h - 210 - 700);
    const int half = (f1w - 450) / 2;
    l.editCategories = QRect(200, l.tree.y() + l.tree.height() + 140, half, 420);
    l.hideCategories = QRect(l.editCategories.x() + half + 50, l.editCategories.y(), half, 420);
    // The grid's frame is 660 shorter than the tree's, which makes room for the button row. At H =
    // 8000 it ends at 6740 and the buttons run from 6860 to 7280.
    const int f2h = f1h - 660;
    if (treeShown)
        l.frame2 = QRect(l.frame1.x() + f1w + 100, l.frame1.y(), W - (l.frame1.x() + f1w + 200) - 100, f2h);
    else
        l.frame2 = QRect(l.frame1.x(), l.frame1.y(), W - l.frame1.x() - 100, f2h);
    l.grid = QRect(90, 210, l.frame2.width() - 2 * 90, f2h - 210 - 100);
    l.image1 = QRect(0, l.frame2.y() + f2h / 5, kBarWidth, f2h / 5 * 3);
    l.image2 = QRect(l.frame2.x() - kBarWidth, l.image1.y(), kBarWidth, l.image1.height());
    const int top = l.frame2.y() + f2h + 120;
    // Each button is placed from its neighbour with a gap of 40, so a new one in the chain shifts
    // those after it. The left group follows frame2 and moves when the tree is hidden; the right
    // group hangs on W alone.
    l.add = QRect(l.frame2.x() + 120, top, buttonWidth, kButtonHeight);
    l.modify = l.add.translated(buttonWidth + 40, 0);
    l.remove = l.modify.translated(buttonWidth + 40, 0);
    l.find = l.remove.translated(buttonWidth + 40, 0);
    l.exit = QRect(W - 240 - buttonWidth, top, buttonWidth, kButtonHeight);
    l.print = l.exit.translated(-40 - buttonWidth, 0);
    l.refresh = l.print.translated(-40 - buttonWidth, 0);
    l.gridSettings = QRect(W - 1365 - 300, 200, 1365, 420);
    l.merge = QRect(l.gridSettings.x() - 40 - 1050, l.gridSettings.y() + 80, 1050, 315);
    l.path = QRect(l.frame1.x() + 50, 300, 2070, 180);
    return l;
}

CategoryListWindow::CategoryListWindow(const MasterKindDef& kind, QWidget* parent)
    : MasterListWindow(kind, parent), m_ck(categoryKind(kind.pane.variant)) {
    const CategoryPaneDef& d = kind.pane;

    m_frame1 = new QGroupBox(d.treeFrameCaption, this);
    m_frame1->setObjectName(QStringLiteral("Frame1"));
    m_tree = new CategoryTree(m_frame1);
    m_tree->setObjectName(QStringLiteral("TreeView1"));
    m_tree->setDragAllowed(false);
    m_editCategories = new QPushButton(QStringLiteral("编辑类别(&D)"), m_frame1);
    m_editCategories->setObjectName(QStringLiteral("cmdxglb"));
    m_hideCategories = new QPushButton(QStringLiteral("隐藏类别(&H)"), m_frame1);
    m_hideCategories->setObjectName(QStringLiteral("cmdyclb"));

    m_frame2 = new QGroupBox(d.gridFrameCaption, this);
    m_frame2->setObjectName(QStringLiteral("Frame2"));
    moveGridInto(m_frame2);

    // Created after the grid has moved into the frame, because Qt stacks later children above
    // earlier ones and the panel has to cover the grid.
    m_wait = new ui::WaitPanel(kWaitText, m_frame2);
    m_wait->setGeometry(pxRect(QRect(4020, 3060, 3585, 1425)));

    m_image1 = new ui::EdgeHandle(QStringLiteral("Image1"), this, [this] { setTreeShown(true); },
                                  ui::EdgeHandle::Arrow::Right);
    m_image1->setToolTip(QStringLiteral("显示类别"));
    m_image2 = new ui::EdgeHandle(QStringLiteral("Image2"), this, [this] { setTreeShown(false); },
                                  ui::EdgeHandle::Arrow::Left);
    m_image2->setToolTip(QStringLiteral("隐藏类别"));
    // The tree starts visible, so the handle that brings it back starts hidden.
    m_image1->hide();

    m_merge = new QCheckBox(QStringLiteral("合并类别"), this);
    m_merge->setObjectName(QStringLiteral("chkhblb"));
    // Uses clicked, not toggled: setMerged() calls setChecked() itself, which emits no clicked and
    // so cannot call back into it.
    connect(m_merge, &QCheckBox::clicked, this, &CategoryListWindow::setMerged);

    for (Button b : {Button::Add, Button::Modify, Button::Delete, Button::Find, Button::Refresh,
                     Button::Print, Button::Exit})
        button(b)->setFixedSize(px(d.buttonWidthTwips), px(kButtonHeight));
    button(Button::GridSettings)->setFixedSize(px(1365), px(420));
    // Both stay disabled until setButtonsEnabled() switches them together with the base window's
    // buttons.
    m_editCategories->setEnabled(false);
    m_hideCategories->setEnabled(false);

    connect(m_tree, &CategoryTree::nodeClicked, this, [this](QTreeWidgetItem* n) { nodeClick(n); });
    connect(m_tree, &QTreeWidget::itemDoubleClicked, this, [this] { treeDoubleClick(); });
    // Connected before the first fillTree(), so expansions made by that fill arrive in
    // storeExpanded() too; m_treeFilling turns them away.
    connect(m_tree, &QTreeWidget::itemExpanded, this,
            [this](QTreeWidgetItem* n) { storeExpanded(n, true); });
    connect(m_tree, &QTreeWidget::itemCollapsed, this,
            [this](QTreeWidgetItem* n) { storeExpanded(n, false); });
    connect(m_editCategories, &QPushButton::clicked, this, &CategoryListWindow::editCategories);
    connect(m_hideCategories, &QPushButton::clicked, this, [this] { setTreeShown(false); });

    ui::MergeGridCol(kind.list.formName, *grid(), kind.list.gridName, QStringLiteral("sslb"));
    grid()->setRenumberAfterSort(true);
    fillTree();
    // The limits are outer sizes, while Qt wants the size without the window frame, so the frame
    // is subtracted here and added again in layoutControls().
    setMinimumSize(px(kCategoryListMinWidth - kFrameWidthTwips),
                   px(kCategoryListMinHeight - kFrameHeightTwips));
    layoutControls();
}

QString CategoryListWindow::selectedNodeKey() const {
    QTreeWidgetItem* n = m_tree->currentItem();
    return n ? CategoryTree::keyOf(n) : lbkey::kRoot;
}

QString CategoryListWindow::selectedNodeText() const {
    QTreeWidgetItem* n = m_tree->currentItem();
    return n ? n->text(0) : m_ck.rootText;
}

// If the year database cannot be opened, the tree is still filled, with no rows and readFailed
// set.
void CategoryListWindow::fillTree() {
    CategoryTreeRows rows;
    if (std::optional<db::Connection> c = session::openYearDb()) rows = CategoryStore(m_ck).treeRows(*c);
    else rows.readFailed = true;
    // Expanded states set by the fill are the stored ones: nothing is written back.
    m_treeFilling = true;
    m_tree->fill(m_ck.rootText, rows, m_ck.findText);
    m_treeFilling = false;
}

// For the key "key01" the query ends in "lbkey LIKE ?" with "key01%" bound, which matches key01
// itself and longer keys such as key0102. The kind's recordsSql must not bring its own WHERE or
// ORDER BY, since both are appended here.
ListQuery CategoryListWindow::nodeQuery(const QString& key) const {
    const SearchSource& s = kind().search;
    QString sql = s.recordsSql + QStringLiteral(" WHERE ");
    // The fixed condition is joined without brackets, so it must not contain a bare OR, which
    // binds more weakly than AND.
    if (!s.fixedCondition.isEmpty()) sql += s.fixedCondition + QStringLiteral(" AND ");
    sql += QStringLiteral("lbkey LIKE ?");
    if (!s.order.isEmpty()) sql += QLatin1Char(' ') + s.order;
    // Keys are "key" and digits, so the key never holds a wildcard; the find node's key
    // ("keycz") begins no category key and lists nothing.
    return {sql, {key + QLatin1Char('%')}};
}

void CategoryListWindow::nodeClick(QTreeWidgetItem* node) {
    if (!node) return;
    fill(nodeQuery(CategoryTree::keyOf(node)));
}

void CategoryListWindow::treeDoubleClick() {
    QTreeWidgetItem* n = m_tree->currentItem();
    if (!n || !lbkey::isFindNode(CategoryTree::keyOf(n))) return;
    m_tree->setCurrentItem(n);
    // The dialog hands its query back through the callback, so search results pass through the
    // same fill() as a node click.
    showMasterSearch(this, kind().list.formName, kind().pane.findNodeSearchCaption,
                     [this](const ListQuery& q) { fill(q); }, kind().list.gridName);
}

// Starts from the selected node, not from the last query, so the rows of a search are replaced by
// the node's own. With no node selected it uses the root's key.
void CategoryListWindow::refresh() { fill(nodeQuery(selectedNodeKey())); }

void CategoryListWindow::editCategories() {
    showCategoryTreeEditor(m_ck.variant, this);
    // Runs whatever the editor did; the grid's rows are not read again here.
    fillTree();
}

void CategoryListWindow::setTreeShown(bool shown) {
    ui::setPaneShown(m_frame1, m_image1, m_image2, shown);
    // Must follow setPaneShown(), because the layout asks treeShown(), which reads the frame's new
    // state.
    layoutControls();
}

// isHidden() tells whether the frame itself was hidden. isVisible() would also be false while the
// window is not yet on screen, as during the constructor's layout.
bool CategoryListWindow::treeShown() const { return !m_frame1->isHidden(); }

void CategoryListWindow::setMerged(bool merged) {
    m_merge->setChecked(merged);
    grid()->gridModel()->setMergeCells(merged ? ui::MergeMode::Free : ui::MergeMode::FixedOnly);
}

void CategoryListWindow::fill(const ListQuery& query) {
    m_wait->begin();
    ui::FillByColKeyOptions options = listFillOptions(kind());
    options.progress = [this] { m_wait->pump(); };
    // Takes over ownership of a query that may already have been started. It stays alive until
    // this method returns, as fillByKeys() gets only a plain pointer to it.
    const std::unique_ptr<db::StartedQuery> opening = takeOpening();
    fillByKeys(*grid(), query, options, opening.get());
    m_wait->end();
}

// An empty reason means the add may go on. The root and the find node are refused without a
// database read; other nodes are checked against the database, not the tree on screen, which may
// be out of date.
bool CategoryListWindow::addAllowed() {
    const QString key = selectedNodeKey();
    const CategoryPaneDef& d = kind().pane;
    QString why;
    if (lbkey::isRoot(key)) {
        why = d.msgAddOnRoot;
    } else if (lbkey::isFindNode(key)) {
        why = d.msgAddOnFindNode;
    } else {
        try {
            db::Connection c = db::Connection::open(session::yearDbPath());
            if (CategoryStore(m_ck).hasSubCategories(c, key)) why = d.msgAddHasSubCategories;
        } catch (const db::DbError& e) {
            // A failed check refuses the add as well, with the database's error as the reason.
            why = db::failureText(e.message());
        }
    }
    if (why.isEmpty()) return true;
    ui::info(this, why);
    return false;
}

// Repeats the constructor's marking of the sslb column after the grid's layout has been loaded
// again.
void CategoryListWindow::layoutReloaded() {
    ui::MergeGridCol(kind().list.formName, *grid(), kind().list.gridName, QStringLiteral("sslb"));
}

void CategoryListWindow::setButtonsEnabled(bool enabled) {
    m_editCategories->setEnabled(enabled);
    m_hideCategories->setEnabled(enabled);
    MasterListWindow::setButtonsEnabled(enabled);
}

// Runs for every expand or collapse signal but writes only for real categories changed outside a
// fill. With a read-only store the change lives on in the tree alone.
void CategoryListWindow::storeExpanded(QTreeWidgetItem* node, bool expanded) {
    if (m_treeFilling || !node) return;
    const QString key = CategoryTree::keyOf(node);
    const CategoryStore store(m_ck, session::closedYearSession());
    if (store.readOnly() || lbkey::isRoot(key) || lbkey::isFindNode(key)) return;
    // A write that fails is not reported: the tree keeps the state the user gave it.
    core::writeInTransaction(session::yearDbPath(), [&](db::Transaction& tx) {
        store.setExpanded(tx, key, expanded);
        return core::Outcome::done();
    });
}

void CategoryListWindow::layoutControls() {
    if (!m_frame1) return;  // the core lays out before the pane exists
    // Converts the inner size to the outer one that categoryListLayout() expects, the reverse of
    // the subtraction in the constructor.
    const int W = ui::twips(width()) + kFrameWidthTwips;
    const int H = ui::twips(height()) + kFrameHeightTwips;
    const CategoryListLayout l = categoryListLayout(W, H, treeShown(), kind().pane.buttonWidthTwips);
    m_frame1->setGeometry(pxRect(l.frame1));
    m_tree->setGeometry(ui::belowCaption(*m_frame1, pxRect(l.tree)));
    // These two are children of frame1, so their places are relative to it and they disappear with
    // it. The buttons moved further down use window coordinates.
    m_editCategories->setGeometry(pxRect(l.editCategories));
    m_hideCategories->setGeometry(pxRect(l.hideCategories));
    m_frame2->setGeometry(pxRect(l.frame2));
    grid()->setGeometry(ui::belowCaption(*m_frame2, pxRect(l.grid)));
    m_image1->setGeometry(pxRect(l.image1));
    m_image2->setGeometry(pxRect(l.image2));
    // Only moved, since the constructor fixed their sizes.
    button(Button::Add)->move(px(l.add.x()), px(l.add.y()));
    button(Button::Modify)->move(px(l.modify.x()), px(l.modify.y()));
    button(Button::Delete)->move(px(l.remove.x()), px(l.remove.y()));
    button(Button::Find)->move(px(l.find.x()), px(l.find.y()));
    button(Button::Exit)->move(px(l.exit.x()), px(l.exit.y()));
    button(Button::Print)->move(px(l.print.x()), px(l.print.y()));
    button(Button::Refresh)->move(px(l.refresh.x()), px(l.refresh.y()));
    button(Button::GridSettings)->move(px(l.gridSettings.x()), px(l.gridSettings.y()));
    m_merge->setGeometry(pxRect(l.merge));
    pathLabel()->move(px(l.path.x()), px(l.path.y()));
}

}  // namespace masterdata

/*
 * Lays out one page of a selection dialog from its description and runs its queries. The
 * constructor makes and connects the controls; open must follow, as it loads the layout, the
 * conditions and the tree, and fills the grid or keeps the opening query for the first activation.
 * Keyword, live filter, show all and node click each build a ListQuery and end in fill, which
 * replaces the grid's rows. The layout rows read in open also shape the conditions and the keyword
 * queries. A choice passes the grid's current row to the picker results and signals the dialog.
 */
#include "masterdata/pickers/PickerPage.h"

#include <QComboBox>
#include <QFrame>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>

#include "core/Commands.h"
#include "masterdata/ListFill.h"
#include "core/SessionYear.h"
#include "masterdata/SimpleEditor.h"
#include "masterdata/category/CategoryStore.h"
#include "masterdata/category/CategoryTree.h"
#include "masterdata/category/LbKey.h"
#include "masterdata/goods/GoodsEditor.h"
#include "masterdata/pickers/PickerQuery.h"
#include "masterdata/pickers/PickerResults.h"
#include "ui/FrameCaption.h"
#include "ui/Grid.h"
#include "ui/GridHelpers.h"
#include "ui/MessageService.h"
#include "ui/TabOrder.h"
#include "ui/TextBoxBehaviour.h"
#include "ui/Twips.h"
#include "ui/WaitPanel.h"

namespace masterdata {

namespace {

using ui::px;

// Position and size are converted one by one, so a control keeps the same pixel size wherever it
// stands.
QRect pxRect(const QRect& twips) {
    return QRect(px(twips.x()), px(twips.y()), px(twips.width()), px(twips.height()));
}

// Returns the widget so that making and placing it fit in one expression. The coordinates count
// from the widget's parent, so the parent must be the frame the description means.
template <typename W>
W* place(W* w, const PickerControl& c) {
    w->setObjectName(c.name);
    w->setGeometry(pxRect(c.place));
    return w;
}

}  // namespace

// In the description an empty name means that the page lacks that control. The description is kept
// by reference and must outlive the page.
PickerPage::PickerPage(const PickerPageSpec& spec, QWidget* parent, bool readOnly)
    : QWidget(parent), m_s(spec) {
    QWidget* condParent = this;
    if (!m_s.conditionFrame.name.isEmpty())
        condParent = place(new QGroupBox(m_s.conditionFrame.caption, this), m_s.conditionFrame);

    auto* label = new QLabel(m_s.label.caption, condParent);
    label->setObjectName(m_s.label.name);
    label->setAttribute(Qt::WA_TranslucentBackground);
    label->move(px(m_s.label.place.x()), px(m_s.label.place.y()));
    // The label takes its size from its text; only the position comes from the description.
    label->adjustSize();

    m_condition = place(new QComboBox(condParent), m_s.combo);
    m_condition->setEditable(m_s.comboEditable);
    // Otherwise Enter in the editable combo would add the typed text to the list of conditions.
    if (m_s.comboEditable) m_condition->setInsertPolicy(QComboBox::NoInsert);
    m_keyword = place(new QLineEdit(condParent), m_s.keyword);
    ui::setMaxChars(m_keyword, 50);

    auto* query = button(m_s.query, this);
    QPushButton* showAllButton = nullptr;
    if (!m_s.showAll.name.isEmpty()) showAllButton = button(m_s.showAll, this);

    QWidget* gridParent = this;
    if (m_s.tree) {
        auto* treeFrame = place(new QGroupBox(m_s.treeFrame.caption, this), m_s.treeFrame);
        m_tree = place(new CategoryTree(treeFrame), m_s.treeView);
        // Works from the geometry that place has just set, so it has to come second; the grid
        // below follows the same order.
        m_tree->setGeometry(ui::belowCaption(*treeFrame, m_tree->geometry()));
        m_tree->setDragAllowed(false);
        gridParent = place(new QGroupBox(m_s.gridFrame.caption, this), m_s.gridFrame);
    }
    m_grid = place(new ui::Grid(gridParent), m_s.grid);
    if (auto* frame = qobject_cast<QGroupBox*>(gridParent))
        m_grid->setGeometry(ui::belowCaption(*frame, m_grid->geometry()));

    if (!m_s.wait.name.isEmpty()) {
        m_wait = place(new ui::WaitPanel(m_s.wait.caption, gridParent), m_s.wait);
        m_wait->setFrameShape(QFrame::Box);
    }

    // m_add stays null on a page that adds nothing, so each use of it tests for that first.
    if (m_s.add != PickerAdd::None) m_add = button(m_s.addButton, this);
    QPushButton* refreshButton = m_s.refresh.name.isEmpty() ? nullptr : button(m_s.refresh, this);
    auto* chooseButton = button(m_s.choose, this);
    auto* exitButton = button(m_s.exit, this);

    // Comes after the last control is made, so that the whole chain exists.
    ui::chainTabOrder(this, m_s.tabOrder);

    connect(query, &QPushButton::clicked, this, &PickerPage::keywordQuery);
    if (showAllButton) connect(showAllButton, &QPushButton::clicked, this, &PickerPage::showAll);
    if (refreshButton) connect(refreshButton, &QPushButton::clicked, this, &PickerPage::showAll);
    if (m_add) connect(m_add, &QPushButton::clicked, this, &PickerPage::addRecord);
    connect(chooseButton, &QPushButton::clicked, this, &PickerPage::choose);
    connect(exitButton, &QPushButton::clicked, this, &PickerPage::exitClicked);
    connect(m_grid, &ui::Grid::dblClick, this, &PickerPage::choose);
    if (m_tree) connect(m_tree, &CategoryTree::nodeClicked, this, [this](QTreeWidgetItem* n) { nodeClick(n); });
    if (m_s.liveFilter) connect(m_keyword, &QLineEdit::textChanged, this, &PickerPage::liveFilter);
    ui::setEnterAction(m_keyword, [this] { keywordQuery(); });

    // A closed year's archive is read-only: nothing is added there. A read-only caller is
    // offered no add button at all.
    if (m_add && (readOnly || session::closedYearSession())) m_add->setEnabled(false);
    if (m_add && readOnly) m_add->hide();
}

QPushButton* PickerPage::button(const PickerControl& c, QWidget* parent) {
    return place(new QPushButton(c.caption, parent), c);
}

// The grid's style and stored layout come before the first fill, which places values by column
// key.
void PickerPage::open(std::unique_ptr<db::StartedQuery> opening) {
    ui::InitGridStyle(*m_grid, 1, m_s.gridColumns);
    m_grid->setRenumberAfterSort(m_s.renumberAfterSort);
    print::LoadGridSet(*m_grid, m_s.layoutForm, m_s.layoutGrid);
    openPickerResults(m_s.result);

    m_layout.clear();
    if (std::optional<db::Connection> c = session::openYearDb()) {
        try {
            m_layout = print::readLayout(*c, m_s.layoutForm, m_s.layoutGrid);
        } catch (const db::DbError&) {
            // An unreadable layout does not stop the picker: the conditions are then built from an
            // empty one.
            m_layout.clear();
        }
    }
    m_condition->clear();
    m_condition->addItems(pickerConditions(m_s, m_layout));
    // Depending on the description the first or the last condition is preselected: of five, index
    // 0 or 4. An empty list gives -1, which selects nothing.
    m_condition->setCurrentIndex(m_s.allFirst ? 0 : m_condition->count() - 1);

    if (m_tree) {
        CategoryTreeRows rows;
        if (std::optional<db::Connection> c = session::openYearDb()) {
            try {
                rows = CategoryStore(m_s.category()).treeRows(*c);
            } catch (const db::DbError&) {
                // Marks the failure, so that the tree can tell unreadable categories from a kind
                // that has none.
                rows.readFailed = true;
            }
        } else {
            rows.readFailed = true;
        }
        m_tree->fill(m_s.category().rootText, rows);
    }
    if (!m_s.fillOnFirstActivation) {
        fill(pickerOpeningQuery(m_s), opening.get());
        m_filled = true;
    } else {
        // The started query is kept alive until activated reads it.
        m_opening = std::move(opening);
    }
}

void PickerPage::activated() {
    if (!m_filled) {
        // Set before the fill, so that an activation arriving while the fill runs does not start a
        // second one.
        m_filled = true;
        fill(pickerOpeningQuery(m_s), m_opening.get());
        // Released only after the fill, which works on the bare pointer.
        m_opening.reset();
    }
    m_keyword->setFocus();
}

// With `started` given, the fill can read the query already begun; the other callers pass just the
// query.
void PickerPage::fill(const ListQuery& query, db::StartedQuery* started) {
    if (m_wait) m_wait->begin();
    ui::FillByColKeyOptions opt;
    opt.keys = m_s.fillKeys;
    opt.fields = m_s.def().fillFields;
    for (const QString& k : m_s.def().quantityKeys)
        if (m_s.fillKeys.contains(k)) opt.decimals.insert(k, session::SlDecimals);
    // Redrawing is held back so the grid does not repaint for each row. It must be switched on
    // again after the fill, also when nothing was found.
    m_grid->setRedraw(false);
    if (fillByKeys(*m_grid, query, opt, started) > 0) m_grid->autoSize(0, 1);
    m_grid->setRedraw(true);
    if (m_wait) m_wait->end();
}

void PickerPage::keywordQuery() {
    // Without a query from these entries the grid keeps its rows.
    if (auto q = pickerKeywordQuery(m_s, m_layout, m_condition->currentText(), m_keyword->text())) fill(*q);
}

// Runs at each change of the keyword, so every typed character may read the database; as above, no
// query means no change.
void PickerPage::liveFilter() {
    if (auto q = pickerLiveQuery(m_s, m_layout, m_condition->currentText(), m_keyword->text())) fill(*q);
}

void PickerPage::showAll() {
    fill(pickerShowAllQuery(m_s));
    // Makes the selection agree with the full list. addRecord takes its category from the selected
    // node, so a partner or goods record then needs a category picked first.
    if (m_s.showAllSelectsRoot && m_tree && m_tree->rootNode()) m_tree->setCurrentItem(m_tree->rootNode());
}

void PickerPage::nodeClick(QTreeWidgetItem* node) {
    if (!node) return;
    fill(pickerNodeQuery(m_s, CategoryTree::keyOf(node)));
}

// A page without a tree also answers with the root, so callers need no test of their own.
QString PickerPage::selectedNodeKey() const {
    QTreeWidgetItem* n = m_tree ? m_tree->currentItem() : nullptr;
    return n ? CategoryTree::keyOf(n) : lbkey::kRoot;
}

QString PickerPage::selectedNodeText() const {
    QTreeWidgetItem* n = m_tree ? m_tree->currentItem() : nullptr;
    return n ? n->text(0) : m_s.category().rootText;
}

// Partners and goods are filed in a category, so they need a selected node other than the root and
// without sub-categories. Other records pass at once. The user learns this before the editor
// opens, not after filling it in.
bool PickerPage::addAllowed() {
    if (m_s.add != PickerAdd::Partner && m_s.add != PickerAdd::Goods) return true;
    const QString key = selectedNodeKey();
    const CategoryPaneDef& pane = m_s.def().pane;
    if (lbkey::isRoot(key)) {
        ui::info(this, pane.msgAddOnRoot);
        return false;
    }
    QString why;
    try {
        // Connection::open is used here because it throws, which gives the user the reason; a
        // failed check refuses the add.
        db::Connection c = db::Connection::open(session::yearDbPath());
        if (CategoryStore(m_s.category()).hasSubCategories(c, key)) why = pane.msgAddHasSubCategories;
    } catch (const db::DbError& e) {
        why = db::failureText(e.message());
    }
    if (!why.isEmpty()) {
        ui::info(this, why);
        return false;
    }
    return true;
}

// Each editor runs modally over the dialog, and the grid is read again afterwards.
void PickerPage::addRecord() {
    if (!m_add || !m_add->isEnabled() || !addAllowed()) return;
    QWidget* dialog = window();
    switch (m_s.add) {
    case PickerAdd::None: return;
    case PickerAdd::Partner:
        // The partner module's editor in "NewAdd"; it reads the category from our tree.
        core::runCommand(m_s.def().editor.formName, dialog);
        break;
    case PickerAdd::Goods: {
        // The goods editor is handed the key and text of the node, while the partner command above
        // gets only the dialog.
        GoodsEditor editor(editModeText(EditMode::NewAdd), 0, {selectedNodeKey(), selectedNodeText(), nullptr},
                           dialog);
        editor.setWindowTitle(m_s.def().editor.addTitle);
        ui::execDialog(editor);
        break;
    }
    case PickerAdd::Department:
        showSimpleEditor(m_s.kind, EditMode::NewAdd, 0, dialog, m_s.def().picker.newAddCaption);
        break;
    }
    refillAfterAdd();
}

void PickerPage::refillAfterAdd() {
    // Saved or not, the grid is read again: the node's records, or every department.
    if (m_tree) fill(pickerNodeQuery(m_s, selectedNodeKey()));
    else showAll();
}

void PickerPage::choose() {
    // Row 0 is the heading, so fewer than two rows means there is nothing to choose. With two rows
    // the one record is row 1.
    if (m_grid->gridModel()->rows() < 2) return;
    const int row = m_grid->row();
    if (row < 1) return;
    // Reads a cell of the current row by column key. A key the grid lacks gives an empty text.
    const auto cell = [&](const QString& key) {
        const int col = m_grid->gridModel()->columnIndex(key);
        return col < 0 ? QString() : m_grid->gridModel()->text(row, col);
    };
    std::optional<db::Connection> c;
    // Only goods need the database for their results. The connection is declared outside the call
    // because writePickerChoice gets a pointer to it, or null when it could not be opened.
    if (m_s.result == PickerResultKind::Goods) c = session::openYearDb();
    // When the choice is not written, chosen is not sent and the dialog stays open.
    if (!writePickerChoice(m_s.result, cell, c ? &*c : nullptr)) return;
    emit chosen();
}

// Lets the waiting text be advanced without its timer; a page without one does nothing.
void PickerPage::waitTick() {
    if (m_wait) m_wait->tick();
}

}  // namespace masterdata

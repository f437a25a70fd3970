/*
 * Lists one stored layout in an editable grid and writes the edited grid back in a single
 * transaction. fill() turns layout rows into cell text, moveCurrent() exchanges the contents of
 * neighbouring rows, and save() builds one ColumnEdit from each row, so until then the edits exist
 * in the grid alone. An open cell editor has to be finished before the rows are read, moved or
 * refilled. The outcome travels in m_xg, which the free functions below carry from one dialog
 * object to the next and turn into the caller's true or false.
 */
#include "print/GridSetDialog.h"

#include <QCheckBox>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QPushButton>
#include <QScreen>
#include <QScrollBar>
#include <QVBoxLayout>
#include <algorithm>
#include <cmath>

#include "core/Session.h"
#include "core/Write.h"
#include "db/Connection.h"
#include "db/DbError.h"
#include "ui/Grid.h"
#include "ui/GridHelpers.h"
#include "ui/MessageService.h"
#include "ui/NumberFormat.h"
#include "ui/FixedDialog.h"

namespace print {

namespace {

// A missing number becomes empty text. For a position, positionOf() turns that back into nothing
// when the row is saved.
QString numberText(std::optional<int> v) { return v ? QString::number(*v) : QString(); }

// QDialog makes push buttons auto-default. With that switched off, Enter pressed while working in
// the grid can't trigger one of them.
QPushButton* button(const char* name, const QString& text, QWidget* parent) {
    auto* b = new QPushButton(text, parent);
    b->setObjectName(QString::fromLatin1(name));
    b->setAutoDefault(false);
    b->setDefault(false);
    return b;
}

// Width typed into 列宽: a number gives twips, anything else 0.
int widthOf(const QString& text) {
    // Clamping comes before rounding so that the conversion to int can't overflow: 1499.6 gives
    // 1500, -20 gives 0 and 5000000 gives 1000000.
    const std::optional<double> v = ui::parseNumber(text);
    if (!v) return 0;
    return int(std::lround(std::clamp(*v, 0.0, 1000000.0)));
}

// Empty, non-integer or overflowing text gives nothing, which ColumnEdit::cols defines as leaving
// Cols unchanged.
std::optional<int> positionOf(const QString& text) {
    bool ok = false;
    const int v = text.trimmed().toInt(&ok);
    return ok ? std::optional<int>(v) : std::nullopt;
}

constexpr Qt::Alignment kCentre = Qt::AlignCenter;
constexpr Qt::Alignment kLeft = Qt::AlignLeft | Qt::AlignVCenter;
constexpr Qt::Alignment kRight = Qt::AlignRight | Qt::AlignVCenter;

// 行号, 列号 (invisible), 列名, 列宽, 对齐方式 (drop-down list), 是否显示 (check box),
// 列标志 (invisible).
const ui::GridColumns& dialogColumns() {
    // The entries follow the order of GridSetDialog::Column, because cells are addressed by those
    // indexes. 列号 and 列标志 have width 0 but hold the position and key that save() reads back.
    static const ui::GridColumns c = {
        {QStringLiteral("hh"), QStringLiteral("行号"), 500, kCentre, false},
        {QStringLiteral("Cols"), QStringLiteral("列号"), 0, kCentre, false},
        {QStringLiteral("ColName"), QStringLiteral("列名"), 2000, kLeft, false},
        {QStringLiteral("ColWidth"), QStringLiteral("列宽"), 1500, kRight, false},
        {QStringLiteral("Alignment"), QStringLiteral("对齐方式"), 1200, kLeft, false},
        {QStringLiteral("Vis"), QStringLiteral("是否显示"), 1200, kCentre, false},
        {QStringLiteral("ColsSign"), QStringLiteral("列标志"), 0, kCentre, false},
    };
    return c;
}

// Width in pixels that shows every visible column without a horizontal scroll bar.
int fullWidth(const ui::Grid& g) {
    int w = 0;
    for (int c = 0; c < g.gridModel()->cols(); ++c)
        if (!g.isColumnHidden(c)) w += g.columnWidth(c);
    // Room for the vertical scroll bar is reserved whether or not it is showing, so its appearance
    // doesn't take width away from the columns.
    return w + 2 * g.frameWidth() + g.verticalScrollBar()->sizeHint().width();
}

}  // namespace

GridSetDialog::GridSetDialog(const QString& formName, const QString& gridName, QWidget* parent)
    : QDialog(parent), m_form(formName), m_grid(gridName) {
    ui::fixedDialog(this);
    setObjectName(QStringLiteral("frmGridSet"));
    setWindowTitle(QStringLiteral("表格设置"));
    setModal(true);

    m_table = new ui::Grid(this);
    m_table->setObjectName(QStringLiteral("VSFlexGrid1"));
    ui::InitGridStyle(*m_table, 1, ColumnCount);
    m_table->setEditable(true);
    m_table->setHeaderSort(false);
    m_table->setSelectionBehavior(QAbstractItemView::SelectItems);
    m_table->gridModel()->setColumns(dialogColumns());
    for (int c = 0; c < ColumnCount; ++c) m_table->gridModel()->setHeaderAlignment(c, kCentre);
    // Position and key decide which stored row an edit goes to, so neither can be typed over.
    m_table->gridModel()->setColEditable(ColCols, false);
    m_table->gridModel()->setColEditable(ColKey, false);
    m_table->gridModel()->setColComboList(
        ColAlign, {QStringLiteral("左对齐"), QStringLiteral("居中对齐"), QStringLiteral("右对齐")});
    m_table->gridModel()->setColCheckBox(ColVis, true);
    m_up = button("cmdsy", QStringLiteral("上移(&U)"), this);
    m_down = button("cmdxy", QStringLiteral("下移(&Y)"), this);
    m_save = button("cmdqd", QStringLiteral("保存(&S)"), this);
    m_exit = button("cmdtc", QStringLiteral("退出(&X)"), this);
    m_reset = new QCheckBox(QStringLiteral("恢复默认"), this);
    m_reset->setObjectName(QStringLiteral("chkhfmr"));

    // The width can only be measured here, after setColumns() has put the dialog's own columns and
    // widths in place.
    m_table->setFixedWidth(fullWidth(*m_table));
    m_table->setMinimumHeight(320);

    auto* side = new QVBoxLayout;
    side->setSpacing(10);
    for (QPushButton* b : {m_up, m_down, m_save, m_exit}) {
        b->setMinimumWidth(90);
        side->addWidget(b);
    }
    side->addSpacing(6);
    side->addWidget(m_reset);
    side->addStretch(1);

    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(8, 8, 8, 8);
    layout->setSpacing(10);
    layout->addWidget(m_table, 1);
    layout->addLayout(side);
    layout->setSizeConstraint(QLayout::SetFixedSize);

    connect(m_up, &QPushButton::clicked, this, [this] { moveCurrent(-1); });
    connect(m_down, &QPushButton::clicked, this, [this] { moveCurrent(+1); });
    connect(m_save, &QPushButton::clicked, this, &GridSetDialog::save);
    connect(m_exit, &QPushButton::clicked, this, [this] {
        // The flag is cleared in this handler and not in reject(), which Escape and the close box
        // also reach; those two must keep the value given by setXg().
        m_xg = 0;
        reject();
    });
    connect(m_reset, &QCheckBox::toggled, this, &GridSetDialog::resetToggled);

    fillRows();
}

void GridSetDialog::showEvent(QShowEvent* e) {
    QDialog::showEvent(e);
    if (QScreen* s = screen() ? screen() : QGuiApplication::primaryScreen()) {
        // move() places the corner of the window frame, so the rectangle being centred is the
        // frame's, title bar included.
        QRect r = frameGeometry();
        r.moveCenter(s->availableGeometry().center());
        move(r.topLeft());
    }
}

void GridSetDialog::fillRows() { fill(false); }

void GridSetDialog::fill(bool factory) {
    // The old rows go before the read. If the read fails, the row count stays below 2, and save(),
    // moveCurrent() and resetToggled() then do nothing.
    m_table->gridModel()->setRows(1);
    GridSetRows rows;
    try {
        db::Connection c = db::Connection::open(session::yearDbPath());
        rows = listedRows(readLayout(c, m_form, m_grid), factory);
    } catch (const db::DbError&) {
        return;  // the grid keeps its header only
    }
    ui::Grid& g = *m_table;
    const bool was = g.redraw();
    g.setRedraw(false);
    for (const GridSetRow& r : rows) {
        const int row = g.gridModel()->addRow();
        g.gridModel()->setText(row, ColKey, r.colsSign);
        // Factory values are only displayed here; nothing is stored until save(). A missing
        // factory position, caption or alignment shows as blank, and a blank one leaves the stored
        // value unchanged when saved.
        if (factory) {
            g.gridModel()->setText(row, ColCols, numberText(r.colsSys));
            g.gridModel()->setText(row, ColName, r.colNameSys);
            g.gridModel()->setText(row, ColWidth, numberText(r.widthSys));
            g.gridModel()->setText(row, ColAlign, alignmentText(r.alignmentSys));
            g.gridModel()->setChecked(row, ColVis, r.visSys.value_or(true));
        } else {
            g.gridModel()->setText(row, ColCols, numberText(r.cols));
            g.gridModel()->setText(row, ColName, r.colName);
            g.gridModel()->setText(row, ColWidth, numberText(r.colWidth));
            g.gridModel()->setText(row, ColAlign, alignmentText(r.alignment));
            g.gridModel()->setChecked(row, ColVis, r.vis.value_or(true));  // an empty choice shows the column
        }
    }
    ui::NumberGridRows(g);
    g.setRedraw(was);
    g.setCurrentCell(1, ColRow);
}

// Ticking loads the factory copies and unticking loads the stored values again. Both replace every
// row, so edits not yet saved are dropped.
void GridSetDialog::resetToggled() {
    m_table->finishEditing();
    if (m_table->gridModel()->rows() < 2) return;
    fill(m_reset->isChecked());
}

// Swaps contents, not positions. If 列号 2 holds key A and 列号 3 holds key B, moving B up leaves the
// numbers 2 and 3 where they are, and save() then writes B at 2 and A at 3. The first data row
// can't move up, since row 0 is the header.
void GridSetDialog::moveCurrent(int step) {
    m_table->finishEditing();
    const int r = m_table->row();
    const int to = r + step;
    if (m_table->gridModel()->rows() < 2 || r < 1 || to < 1 || to >= m_table->gridModel()->rows()) return;
    // 行号 and 列号 stay: the column moved to a position takes that position's number.
    for (int c = ColName; c <= ColKey; ++c) {
        const QString t = m_table->gridModel()->text(r, c);
        m_table->gridModel()->setText(r, c, m_table->gridModel()->text(to, c));
        m_table->gridModel()->setText(to, c, t);
    }
    // The selection follows the moved column, so repeated clicks carry it further.
    m_table->setCurrentCell(to, ColRow);
}

void GridSetDialog::save() {
    m_table->finishEditing();
    if (m_table->gridModel()->rows() < 2) return;
    m_table->setCurrentCell(1, ColRow);
    QVector<ColumnEdit> edits;
    for (int r = 1; r < m_table->gridModel()->rows(); ++r) {
        ColumnEdit e;
        e.colsSign = m_table->gridModel()->text(r, ColKey);
        e.cols = positionOf(m_table->gridModel()->text(r, ColCols));
        e.colName = m_table->gridModel()->text(r, ColName);
        e.colWidth = widthOf(m_table->gridModel()->text(r, ColWidth));
        e.alignment = alignmentCode(m_table->gridModel()->text(r, ColAlign));
        e.vis = m_table->gridModel()->checked(r, ColVis);
        edits.append(e);
    }
    const core::Outcome r = core::writeInTransaction(session::yearDbPath(), [&](db::Transaction& t) {
        // The returned row count is ignored: an edit whose key has no matching row is skipped and
        // the others are still written.
        saveLayout(t, m_form, m_grid, edits);
        return core::Outcome::done();
    });
    // On failure the dialog stays open with the edits still in the grid and m_xg untouched, so the
    // user can try again.
    if (!r.ok()) {
        ui::message(this, r.message, ui::Icon::Critical);
        return;
    }
    m_xg = 1;
    accept();
}

namespace {
int g_lastXg = 0;  // xg as the dialog's last use left it
}

// Each call builds a new dialog, so the earlier flag has to be handed in. After a saved use, Kept
// starts at 1 and closing by the close box returns true; Reset starts at 0 and the same action
// returns false.
bool showGridSetDialog(QWidget* parent, const QString& form, const QString& grid, XgStart start) {
    GridSetDialog dialog(form, grid, parent);
    dialog.setXg(start == XgStart::Kept ? g_lastXg : 0);
    ui::execDialog(dialog);
    g_lastXg = dialog.xg();
    return dialog.xg() == 1;
}

bool GridSetReload(QWidget* parent, const QString& form, const QString& grid,
                   const std::function<void()>& relayout, XgStart start) {
    if (!showGridSetDialog(parent, form, grid, start)) return false;
    // The dialog object is already destroyed when this runs. An empty function is allowed and the
    // result is still true.
    if (relayout) relayout();
    return true;
}

}  // namespace print

/*
 * Lets the user edit the print settings of one window and grid and writes them back in a single
 * transaction. The constructor builds the controls and then loads the stored settings into them.
 * Until confirm is called, edits and restored defaults live in the controls alone; values()
 * gathers them for saving. m_loaded guards the write, so controls that were never filled cannot
 * overwrite stored settings. The outcome goes back to the caller through the bz field of the
 * referenced target.
 */
#include "print/PageSetupDialog.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFontMetrics>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include <algorithm>

#include "core/Session.h"
#include "core/Write.h"
#include "db/Connection.h"
#include "db/DbError.h"
#include "ui/Grid.h"
#include "ui/GridHelpers.h"
#include "ui/MessageService.h"

namespace print {

namespace {
// The grid model keeps widths in twips while fonts and widgets measure in pixels: 1500 twips are
// 100 pixels.
constexpr int kTwipsPerPixel = 15;
constexpr Qt::Alignment kCentre = Qt::AlignCenter;
constexpr Qt::Alignment kLeft = Qt::AlignLeft | Qt::AlignVCenter;
constexpr Qt::Alignment kRight = Qt::AlignRight | Qt::AlignVCenter;

// 列号 (not shown), 列名, 列宽, 是否打印 (check box: "-1" printed, "0" not, "" no stored flag).
const ui::GridColumns& dialogColumns() {
    // The entries must keep the order of the Column enum, because cells are addressed by these
    // indexes and not by field name.
    static const ui::GridColumns c = {
        {QStringLiteral("Cols"), QStringLiteral("列号"), 0, kCentre, false},
        {QStringLiteral("ColName"), QStringLiteral("列名"), 1500, kLeft, false},
        {QStringLiteral("PrintWidth"), QStringLiteral("列宽"), 1200, kRight, false},
        {QStringLiteral("PrintSign"), QStringLiteral("是否打印"), 800, kCentre, false},
    };
    return c;
}
void failed(QWidget* parent, const db::DbError& e) {
    ui::message(parent, db::failureText(e.message()),
                ui::Icon::Information);
}

}  // namespace

// The controls have to exist before load() fills them, so that call comes last. A failed load
// still leaves a constructed dialog, which the caller must test with isLoaded().
PageSetupDialog::PageSetupDialog(PrintTarget& target, QWidget* parent)
    : QDialog(parent), m_target(target) {
    setObjectName(QStringLiteral("frmymsz"));
    setWindowTitle(QStringLiteral("页面设置"));
    setWindowFlags(windowFlags() & ~Qt::WindowContextHelpButtonHint);

    // 标题
    auto* frame1 = new QGroupBox(QStringLiteral("标题"), this);
    frame1->setObjectName(QStringLiteral("Frame1"));
    auto* g1 = new QGridLayout(frame1);
    auto label = [&](const char* name, const char* text) {
        auto* l = new QLabel(QString::fromUtf8(text), frame1);
        l->setObjectName(QString::fromLatin1(name));
        return l;
    };
    m_title = new QLineEdit(frame1);
    m_title->setObjectName(QStringLiteral("txtbtnr"));
    m_fontName = new QComboBox(frame1);
    m_fontName->setObjectName(QStringLiteral("cmbztmc"));
    m_fontSize = new QComboBox(frame1);
    m_fontSize->setObjectName(QStringLiteral("cmbztdx"));
    m_bold = new QCheckBox(frame1);
    m_bold->setObjectName(QStringLiteral("chkct"));
    g1->addWidget(label("Label1", "标题内容："), 0, 0);
    g1->addWidget(m_title, 0, 1);
    g1->addWidget(label("Label2", "字体名称："), 1, 0);
    g1->addWidget(m_fontName, 1, 1);
    g1->addWidget(label("Label3", "字体大小："), 2, 0);
    g1->addWidget(m_fontSize, 2, 1);
    g1->addWidget(label("Label4", "粗体："), 3, 0);
    g1->addWidget(m_bold, 3, 1);

    // 格式设置
    auto* frame3 = new QGroupBox(QStringLiteral("格式设置"), this);
    frame3->setObjectName(QStringLiteral("Frame3"));
    auto* g3 = new QVBoxLayout(frame3);
    const struct { const char* name; const char* text; } boxes[6] = {
        {"chkzdr", "显示制单人"}, {"chkjbr", "显示经办人"}, {"chkdwqz", "显示收货单位(签字)"},
        {"chkym", "显示页码"},    {"chkwgx", "显示网格线"}, {"chkywx2", "显示页尾线2"}};
    for (int i = 0; i < 6; ++i) {
        m_flags[i] = new QCheckBox(QString::fromUtf8(boxes[i].text), frame3);
        m_flags[i]->setObjectName(QString::fromLatin1(boxes[i].name));
        // The sixth box stays out of the layout, yet load() and values() treat it like the others,
        // so its stored flag survives a save.
        if (i < 5) g3->addWidget(m_flags[i]);
    }
    m_flags[5]->hide();  // carries the stored flag of the line under the subtotal group only
    g3->addStretch();

    // 显示列
    auto* frame2 = new QGroupBox(QStringLiteral("显示列"), this);
    frame2->setObjectName(QStringLiteral("Frame2"));
    auto* g2 = new QVBoxLayout(frame2);
    m_grid = new ui::Grid(frame2);
    m_grid->setObjectName(QStringLiteral("VSFlexGrid1"));
    ui::InitGridStyle(*m_grid, 1, ColumnCount);
    m_grid->setEditable(true);
    m_grid->setHeaderSort(false);
    m_grid->setSelectionBehavior(QAbstractItemView::SelectItems);
    m_grid->gridModel()->setColumns(dialogColumns());
    for (int c = ColCols; c <= ColWidth; ++c) m_grid->gridModel()->setHeaderAlignment(c, kCentre);
    m_grid->gridModel()->setColEditable(ColName, false);
    m_grid->gridModel()->setColCheckBox(ColSign, true);
    // Each caption fits its column.
    const QFontMetrics fm(m_grid->horizontalHeader()->font());
    int total = 0;
    for (int c = ColName; c < ColumnCount; ++c) {
        // The larger of the preset width and the caption's width plus 12 pixels wins. 800 twips
        // give 53 pixels; a caption of 60 pixels needs 72, so the column is set to 72 * 15 = 1080
        // twips.
        const int px = std::max(m_grid->gridModel()->colWidth(c) / kTwipsPerPixel,
                                fm.horizontalAdvance(m_grid->gridModel()->caption(c)) + 12);
        m_grid->gridModel()->setColWidth(c, px * kTwipsPerPixel);
        total += px;
    }
    m_grid->horizontalHeader()->setStretchLastSection(true);
    // The hidden first column is not part of the total. Both frame edges and 20 spare pixels are
    // added to it.
    m_grid->setMinimumWidth(total + 2 * m_grid->frameWidth() + 20);
    g2->addWidget(m_grid);
    connect(m_grid, &ui::Grid::cellChanged, this, &PageSetupDialog::signChanged);

    m_restore = new QCheckBox(QStringLiteral("恢复默认"), this);
    m_restore->setObjectName(QStringLiteral("Check5"));
    // clicked reports user clicks only, so setting the box from code would not reread the columns.
    connect(m_restore, &QCheckBox::clicked, this, &PageSetupDialog::restore);
    auto* ok = new QPushButton(QStringLiteral("确定(&O)"), this);
    ok->setObjectName(QStringLiteral("Command1"));
    auto* cancelButton = new QPushButton(QStringLiteral("取消(&X)"), this);
    cancelButton->setObjectName(QStringLiteral("Command2"));
    // Push buttons in a dialog are auto-default unless told otherwise, and Enter in the title
    // field could then press one of them.
    ok->setAutoDefault(false);
    cancelButton->setAutoDefault(false);
    connect(ok, &QPushButton::clicked, this, &PageSetupDialog::confirm);
    connect(cancelButton, &QPushButton::clicked, this, &PageSetupDialog::cancel);

    auto* right = new QVBoxLayout;
    right->addWidget(frame1);
    right->addWidget(frame3, 1);
    auto* top = new QHBoxLayout;
    top->addWidget(frame2, 1);
    top->addLayout(right);
    auto* bottom = new QHBoxLayout;
    bottom->addWidget(m_restore);
    bottom->addStretch();
    bottom->addWidget(ok);
    bottom->addWidget(cancelButton);
    auto* main = new QVBoxLayout(this);
    main->addLayout(top, 1);
    main->addLayout(bottom);

    load();
}

// Replaces all data rows, so edits not yet saved are lost. The previous redraw state is put back
// at the end, which keeps a caller's own suspended redraw intact.
void PageSetupDialog::fillColumns(const QVector<PageSetupColumn>& rows) {
    ui::Grid& g = *m_grid;
    const bool was = g.redraw();
    g.setRedraw(false);
    // One row remains: the header. The data rows are then added below it, starting at row 1.
    g.gridModel()->setRows(1);
    for (const PageSetupColumn& r : rows) {
        const int row = g.gridModel()->addRow();
        g.gridModel()->setText(row, ColCols, r.cols);
        g.gridModel()->setText(row, ColName, r.name);
        g.gridModel()->setText(row, ColWidth, r.width);
        g.gridModel()->setText(row, ColSign, r.sign);
    }
    g.setRedraw(was);
}

// A click on a print flag writes "1" or "0"; the column keeps the stored form "-1" for printed.
void PageSetupDialog::signChanged(int row, int col) {
    if (col == ColSign && m_grid->gridModel()->checked(row, col))
        m_grid->gridModel()->setText(row, col, QStringLiteral("-1"));
}

// The settings are read completely into a local value before the grid, title or flags are touched,
// so a failed read leaves those unfilled and m_loaded false.
void PageSetupDialog::load() {
    m_fontName->clear();
    m_fontName->addItems(PageSetupData::fontNames());
    m_fontSize->clear();
    m_fontSize->addItems(PageSetupData::fontSizes());
    PageSetupValues v;
    try {
        db::Connection c = db::Connection::open(session::yearDbPath());
        v = PageSetupData::load(c, m_target.formName, m_target.gridName);
    } catch (const db::DbError& e) {
        // This runs inside the constructor, before the dialog is shown, so the message belongs to
        // the parent widget.
        failed(parentWidget(), e);
        return;
    }
    m_loaded = true;
    fillColumns(v.columns);
    m_title->setText(v.format.title);
    // addItems leaves the first entry selected. Index -1 has to be set for a font that is empty or
    // not listed, or the first entry would appear as the stored choice and be saved on confirm.
    m_fontName->setCurrentIndex(m_fontName->findText(v.format.fontName));
    m_fontSize->setCurrentIndex(m_fontSize->findText(v.format.fontSize));
    if (v.format.fontName.isEmpty()) m_fontName->setCurrentIndex(-1);
    if (v.format.fontSize.isEmpty()) m_fontSize->setCurrentIndex(-1);
    m_bold->setChecked(v.format.bold);
    for (int i = 0; i < 6; ++i) m_flags[i]->setChecked(v.format.flags[i]);
}

// Runs when the box is ticked and when it is cleared: ticked fetches the factory settings, cleared
// the stored ones, not what the user had typed before. Only the column list changes; title and
// format stay, and the database is not written.
void PageSetupDialog::restore() {
    // An open cell editor is ended first, because its row is about to be replaced.
    m_grid->finishEditing();
    try {
        db::Connection c = db::Connection::open(session::yearDbPath());
        fillColumns(PageSetupData::restoreColumns(c, m_target.formName, m_target.gridName,
                                                  m_restore->isChecked()));
    } catch (const db::DbError& e) {
        // A failed read throws before fillColumns is entered, so the grid keeps its present rows.
        failed(this, e);
    }
}

// Row 0 holds the captions, so the data starts at row 1. The cell texts are passed on unparsed;
// save decides what counts as a number.
PageSetupValues PageSetupDialog::values() const {
    PageSetupValues v;
    const ui::Grid& g = *m_grid;
    for (int r = 1; r < g.gridModel()->rows(); ++r) {
        // The empty case is tested before the check state. Otherwise a column without a stored
        // flag would read as unchecked and be saved as not printed.
        const QString sign = g.gridModel()->text(r, ColSign).trimmed().isEmpty() ? QString()
                             : g.gridModel()->checked(r, ColSign)                ? QStringLiteral("-1")
                                                                                 : QStringLiteral("0");
        v.columns.append({g.gridModel()->text(r, ColCols), g.gridModel()->text(r, ColName),
                          g.gridModel()->text(r, ColWidth), sign});
    }
    v.format.hasLayout = true;
    v.format.title = m_title->text();
    // No selection gives an empty text. save writes an empty font name as it is, but leaves the
    // stored size when the size is empty.
    v.format.fontName = m_fontName->currentIndex() >= 0 ? m_fontName->currentText() : QString();
    v.format.fontSize = m_fontSize->currentIndex() >= 0 ? m_fontSize->currentText() : QString();
    v.format.bold = m_bold->isChecked();
    for (int i = 0; i < 6; ++i) v.format.flags[i] = m_flags[i]->isChecked();
    return v;
}

void PageSetupDialog::confirm() {
    // What is still being typed in a cell must reach the model before values() reads it.
    m_grid->finishEditing();
    if (!m_loaded) return reject();  // what the controls hold was never read: nothing to write
    // Column and format updates share one transaction, so they are kept or dropped together. On
    // failure the dialog stays open with the user's entries and bz is not changed.
    const core::Outcome r = core::writeInTransaction(session::yearDbPath(), [&](db::Transaction& t) {
        PageSetupData::save(t, m_target.formName, m_target.gridName, values());
        return core::Outcome::done();
    });
    if (!r.ok()) {
        ui::message(this, r.message, ui::Icon::Information);
        return;
    }
    m_target.bz = -1;
    accept();
}

void PageSetupDialog::cancel() { reject(); }

// Escape and the close box also arrive here through QDialog, as do cancel() and a confirm without
// loaded settings. That makes this the one place that sets bz to 0.
void PageSetupDialog::reject() {
    m_target.bz = 0;
    QDialog::reject();
}

}  // namespace print

#include "masterdata/SimpleListWindow.h"

#include <QLabel>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QResizeEvent>

#include "core/Commands.h"
#include "app/Shell.h"
#include "db/ExecSql.h"
#include "masterdata/DepartmentPicker.h"
#include "masterdata/SearchDialog.h"
#include "masterdata/SimpleEditor.h"
#include "print/GridSet.h"
#include "print/GridSetDialog.h"
#include "print/PrintGrid.h"
#include "ui/Grid.h"
#include "ui/GridExport.h"
#include "ui/GridHelpers.h"
#include "ui/MessageService.h"
#include "ui/Twips.h"

namespace masterdata {

namespace {
constexpr int kTwips = 15;
using ui::px;
// The designed layout is given for the window's outer size; the child's frame adds this much.
constexpr int kFrameWidthTwips = 120;
constexpr int kFrameHeightTwips = 465;
}  // namespace

SimpleListWindow::SimpleListWindow(const SimpleListConfig& config, QWidget* parent)
    : QWidget(parent), m_c(config), m_store(config) {
    setObjectName(m_c.formName);
    setWindowTitle(m_c.windowCaption);
    Qt::WindowFlags flags = Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                            Qt::WindowMaximizeButtonHint | Qt::WindowCloseButtonHint;
    if (m_c.minimiseBox) flags |= Qt::WindowMinimizeButtonHint;
    setWindowFlags(flags);

    m_grid = new ui::Grid(this);
    m_grid->setObjectName(QStringLiteral("VSFlexGrid1"));

    connect(button("cmdxz", m_c.addCaption, 1275), &QPushButton::clicked, this,
            &SimpleListWindow::addRecords);
    connect(button("cmdxg", m_c.modifyCaption, 1275), &QPushButton::clicked, this,
            &SimpleListWindow::modifyRecord);
    QPushButton* del = button("cmdsc", m_c.deleteCaption, 1275);
    connect(del, &QPushButton::clicked, this, &SimpleListWindow::deleteRecord);
    connect(button("cmdcz", QStringLiteral("查找(&Q)"), 1155), &QPushButton::clicked, this,
            &SimpleListWindow::find);
    connect(button("cmdsx", QStringLiteral("刷新(&R)"), 1155), &QPushButton::clicked, this,
            &SimpleListWindow::fillAll);
    connect(button("cmddc", QStringLiteral("导出(&T)"), 1155), &QPushButton::clicked, this,
            &SimpleListWindow::exportGrid);
    connect(button("cmddy", QStringLiteral("打印(&P)"), 1155), &QPushButton::clicked, this,
            &SimpleListWindow::printGrid);
    connect(button("cmdtc", QStringLiteral("退出(&X)"), 1155), &QPushButton::clicked, this,
            &SimpleListWindow::closeWindow);
    connect(button("cmdgrid", QStringLiteral("表格设置(&G)"), 1305), &QPushButton::clicked, this,
            &SimpleListWindow::gridSettings);
    // A closed year's archive is read-only: nothing is deleted there.
    if (MasterStore::readOnlySession()) del->setEnabled(false);

    m_path = new QLabel(m_c.pathCaption, this);
    m_path->setObjectName(QStringLiteral("lblpath"));
    QPalette pal = m_path->palette();
    pal.setColor(QPalette::WindowText, pal.color(QPalette::Active, QPalette::Highlight));
    m_path->setPalette(pal);
    m_path->adjustSize();

    connect(m_grid, &ui::Grid::dblClick, this, [this] {
        if (findChild<QPushButton*>(QStringLiteral("cmdxg"))->isEnabled()) modifyRecord();
    });

    // Load: the grid look, the stored layout, every record, the id column.
    ui::InitGridStyle(*m_grid, 1, m_c.gridColumnCount);
    print::LoadGridSet(*m_grid, m_c.formName, m_c.gridName);
    fillAll();
    findIdColumn();
    resize(px(12000), px(8000));
}

QPushButton* SimpleListWindow::button(const QString& name, const QString& caption, int widthTwips) {
    auto* b = new QPushButton(caption, this);
    b->setObjectName(name);
    b->setFixedSize(px(widthTwips), px(420));
    return b;
}

void SimpleListWindow::findIdColumn() {
    m_idCol = -1;
    for (int c = 0; c < m_grid->cols(); ++c)
        if (m_grid->colKey(c) == QLatin1String("id")) m_idCol = c;
}

void SimpleListWindow::fillAll() { fill({m_c.listSql, {}}); }

void SimpleListWindow::fill(const ListQuery& query) {
    m_grid->setRows(1);
    std::optional<db::Recordset> rs = db::ExecSql(query.sql, query.params);
    if (!rs || rs->recordCount() == 0) return;
    ui::FillByColKeyOptions opt;
    opt.keys = m_c.listKeys;
    ui::FillByColKey(*m_grid, *rs, opt);
    ui::NumberGridRows(*m_grid);
    m_grid->setCurrentCell(1, 0);
}

std::optional<qint64> SimpleListWindow::currentId() const {
    if (m_grid->rows() < 2 || m_idCol < 0) return std::nullopt;
    const int row = m_grid->row();
    if (row < 1) return std::nullopt;
    return parseId(m_grid->text(row, m_idCol));
}

void SimpleListWindow::appendRecord(const Record& r) {
    const int row = m_grid->addRow();
    for (int c = 1; c < m_grid->cols(); ++c) {
        const QString key = m_grid->colKey(c);
        if (!m_c.listKeys.contains(key)) continue;
        const QVariant v = r.value(key);
        if (!v.isNull()) m_grid->setText(row, c, v.toString());
    }
    ui::NumberGridRows(*m_grid);
}

void SimpleListWindow::patchCurrentRow(const Record& r) {
    const int row = m_grid->row();
    if (row < 1) return;
    for (int c = 1; c < m_grid->cols(); ++c) {
        const QString key = m_grid->colKey(c);
        if (key == QLatin1String("id") || !m_c.listKeys.contains(key)) continue;
        const QVariant v = r.value(key);
        if (!v.isNull()) m_grid->setText(row, c, v.toString());
    }
}

void SimpleListWindow::addRecords() {
    SimpleEditor editor(m_c, QStringLiteral("Add"), 0, this);
    editor.setWindowTitle(m_c.editorAddTitle);
    connect(&editor, &SimpleEditor::recordAdded, this, &SimpleListWindow::appendRecord);
    ui::execDialog(editor);
    if (m_grid->rows() > 1) m_grid->setCurrentCell(m_grid->rows() - 1, 0);
    ui::NumberGridRows(*m_grid);
}

void SimpleListWindow::modifyRecord() {
    const std::optional<qint64> id = currentId();
    if (!id) return;
    SimpleEditor editor(m_c, QStringLiteral("Edit"), *id, this);
    editor.setWindowTitle(m_c.editorEditTitle);
    connect(&editor, &SimpleEditor::recordUpdated, this, &SimpleListWindow::patchCurrentRow);
    ui::execDialog(editor);
}

void SimpleListWindow::deleteRecord() {
    if (m_grid->rows() <= 1 || m_grid->row() < 1) return;
    if (MasterStore::readOnlySession()) return;
    if (!ui::askYesNo(this, m_c.deleteQuestion)) return;
    const std::optional<qint64> id = currentId();
    if (!id) return;
    if (m_c.confirmAfterChecks) {
        QString failure;
        const QString inUse = m_store.inUseMessage(*id, &failure);
        if (!failure.isEmpty()) {
            ui::info(this, failure);
            return;
        }
        if (!inUse.isEmpty()) {
            ui::info(this, inUse);
            return;
        }
        if (!ui::askOkCancel(this, kEmployeeDeleteConfirm)) return;
    }
    const int row = m_grid->row();
    const DeleteResult r = m_store.remove(*id);
    if (!r.ok()) {
        if (!r.message.isEmpty()) ui::info(this, r.message);
        return;
    }
    m_grid->removeRow(row);
    ui::NumberGridRows(*m_grid);
}

void SimpleListWindow::find() {
    showMasterSearch(this, m_c.formName, m_c.searchCaption,
                     [this](const ListQuery& q) { fill(q); }, m_c.gridName);
}

void SimpleListWindow::gridSettings() {
    print::GridSetReload(this, *m_grid, m_c.formName, m_c.gridName, [this] {
        fillAll();
        findIdColumn();
    });
}

void SimpleListWindow::exportGrid() { ui::ExportGrid(this, *m_grid, 0); }

void SimpleListWindow::printGrid() {
    print::PrintRequest req;
    req.formName = m_c.formName;
    req.shortPrinterMessage = true;
    print::PrintGrid(this, *m_grid, req);
}

void SimpleListWindow::closeWindow() {
    if (auto* sub = qobject_cast<QMdiSubWindow*>(parentWidget())) sub->close();
    else close();
}

void SimpleListWindow::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    layoutControls();
}

void SimpleListWindow::layoutControls() {
    const int W = width() * kTwips + kFrameWidthTwips;
    const int H = height() * kTwips + kFrameHeightTwips;
    if (H - 2200 > 0 && W - 350 > 0)
        m_grid->setGeometry(px(100), px(900), px(W - 350), px(H - 2200));
    const int top = px(H - 1100);
    auto* prev = findChild<QPushButton*>(QStringLiteral("cmdxz"));
    prev->move(px(100), top);
    for (const char* name : {"cmdxg", "cmdsc"}) {
        auto* b = findChild<QPushButton*>(QLatin1String(name));
        b->move(prev->x() + prev->width() + px(30), top);
        prev = b;
    }
    prev = findChild<QPushButton*>(QStringLiteral("cmdtc"));
    prev->move(px(W - 250) - prev->width(), top);
    for (const char* name : {"cmddy", "cmddc", "cmdsx", "cmdcz"}) {
        auto* b = findChild<QPushButton*>(QLatin1String(name));
        b->move(prev->x() - b->width() - px(30), top);
        prev = b;
    }
    auto* g = findChild<QPushButton*>(QStringLiteral("cmdgrid"));
    g->move(px(W - 300) - g->width(), px(300));
    m_path->move(px(200), px(440));
}

QWidget* openSimpleList(SimpleKind kind, QWidget* mainWindow) {
    const SimpleListConfig& c = simpleList(kind);
    QWidget* w = app::ShowChildForm(mainWindow, c.formName,
                                    [&c] { return new SimpleListWindow(c); });
    if (auto* sub = w ? qobject_cast<QMdiSubWindow*>(w->parentWidget()) : nullptr;
        sub && !c.minimiseBox)
        sub->setWindowFlag(Qt::WindowMinimizeButtonHint, false);
    return w;
}

void registerSimpleListCommands() {
    for (SimpleKind k : simpleKinds())
        core::registerCommand(simpleList(k).menuCommand,
                             [k](QWidget* mainWindow) { openSimpleList(k, mainWindow); });
    // The employee editor's ">" button shows the department picker.
    setDepartmentPicker(showDepartmentPicker);
}

}  // namespace masterdata

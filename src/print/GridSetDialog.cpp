#include "print/GridSetDialog.h"

#include <QCheckBox>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QPushButton>
#include <QScreen>
#include <QVBoxLayout>
#include <algorithm>
#include <cmath>

#include "app/Session.h"
#include "db/Connection.h"
#include "db/DbError.h"
#include "print/GridSetTable.h"
#include "ui/MessageService.h"
#include "ui/NumberFormat.h"

namespace print {

namespace {

QString numberText(std::optional<int> v) { return v ? QString::number(*v) : QString(); }

QPushButton* button(const char* name, const QString& text, QWidget* parent) {
    auto* b = new QPushButton(text, parent);
    b->setObjectName(QString::fromLatin1(name));
    b->setAutoDefault(false);
    b->setDefault(false);
    return b;
}

// Width typed into 列宽: a number gives twips, anything else 0.
int widthOf(const QString& text) {
    const std::optional<double> v = ui::parseNumber(text);
    if (!v) return 0;
    return int(std::lround(std::clamp(*v, 0.0, 1000000.0)));
}

std::optional<int> positionOf(const QString& text) {
    bool ok = false;
    const int v = text.trimmed().toInt(&ok);
    return ok ? std::optional<int>(v) : std::nullopt;
}

}  // namespace

GridSetDialog::GridSetDialog(const QString& formName, const QString& gridName, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                          Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint),
      m_form(formName), m_grid(gridName) {
    setObjectName(QStringLiteral("frmGridSet"));
    setWindowTitle(QStringLiteral("表格设置"));
    setModal(true);

    m_table = new GridSetTable(this);
    m_up = button("cmdsy", QStringLiteral("上移(&U)"), this);
    m_down = button("cmdxy", QStringLiteral("下移(&Y)"), this);
    m_save = button("cmdqd", QStringLiteral("保存(&S)"), this);
    m_exit = button("cmdtc", QStringLiteral("退出(&X)"), this);
    m_reset = new QCheckBox(QStringLiteral("恢复默认"), this);
    m_reset->setObjectName(QStringLiteral("chkhfmr"));

    m_table->setFixedWidth(m_table->fullWidth());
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
        m_xg = 0;
        reject();
    });
    connect(m_reset, &QCheckBox::toggled, this, &GridSetDialog::resetToggled);

    fillRows();
}

void GridSetDialog::showEvent(QShowEvent* e) {
    QDialog::showEvent(e);
    if (QScreen* s = screen() ? screen() : QGuiApplication::primaryScreen()) {
        QRect r = frameGeometry();
        r.moveCenter(s->availableGeometry().center());
        move(r.topLeft());
    }
}

void GridSetDialog::fillRows() { fill(false); }

void GridSetDialog::fill(bool factory) {
    m_table->clearRows();
    GridSetRows rows;
    try {
        db::Connection c = db::Connection::open(session::yearDbPath());
        rows = listedRows(readLayout(c, m_form, m_grid), factory);
    } catch (const db::DbError&) {
        return;  // the grid keeps its header only
    }
    for (const GridSetRow& r : rows) {
        GridSetTable::Row row;
        row.key = r.colsSign;
        if (factory) {
            row.cols = numberText(r.colsSys);
            row.colName = r.colNameSys;
            row.width = numberText(r.widthSys);
            row.align = alignmentText(r.alignmentSys);
            row.vis = r.visSys.value_or(true);
        } else {
            row.cols = numberText(r.cols);
            row.colName = r.colName;
            row.width = numberText(r.colWidth);
            row.align = alignmentText(r.alignment);
            row.vis = r.vis.value_or(true);  // an empty choice shows the column
        }
        m_table->addRow(row);
    }
    m_table->setCurrentRow(0);
}

void GridSetDialog::resetToggled() {
    m_table->commitEdits();
    if (m_table->rowCount() == 0) return;
    fill(m_reset->isChecked());
}

void GridSetDialog::moveCurrent(int step) {
    m_table->commitEdits();
    const int r = m_table->currentRow();
    const int to = r + step;
    if (m_table->rowCount() == 0 || r < 0 || to < 0 || to >= m_table->rowCount()) return;
    m_table->swapRows(r, to);
    m_table->setCurrentRow(to);
}

void GridSetDialog::save() {
    m_table->commitEdits();
    if (m_table->rowCount() == 0) return;
    m_table->setCurrentRow(0);
    QVector<ColumnEdit> edits;
    for (int i = 0; i < m_table->rowCount(); ++i) {
        const GridSetTable::Row row = m_table->row(i);
        ColumnEdit e;
        e.colsSign = row.key;
        e.cols = positionOf(row.cols);
        e.colName = row.colName;
        e.colWidth = widthOf(row.width);
        e.alignment = alignmentCode(row.align);
        e.vis = row.vis;
        edits.append(e);
    }
    try {
        db::Connection c = db::Connection::open(session::yearDbPath());
        saveLayout(c, m_form, m_grid, edits);
    } catch (const db::DbError& e) {
        QString reason = e.message();
        reason.replace(QLatin1Char('\n'), QLatin1Char(' '));
        ui::message(this, QStringLiteral("操作失败！") + reason, ui::Icon::Critical);
        return;
    }
    m_xg = 1;
    accept();
}

bool showGridSetDialog(QWidget* parent, const QString& form, const QString& grid) {
    GridSetDialog dialog(form, grid, parent);
    dialog.setXg(0);
    ui::execDialog(dialog);
    return dialog.xg() == 1;
}

bool GridSetReload(QWidget* parent, const QString& form, const QString& grid,
                   const std::function<void()>& relayout) {
    if (!showGridSetDialog(parent, form, grid)) return false;
    if (relayout) relayout();
    return true;
}

}  // namespace print

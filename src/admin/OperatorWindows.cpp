#include "admin/OperatorWindows.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QResizeEvent>
#include <QVBoxLayout>

#include "admin/DialogParts.h"
#include "admin/FieldRing.h"
#include "admin/AdminCheck.h"
#include "core/ParseId.h"
#include "core/WindowHost.h"
#include "core/Session.h"
#include "core/Write.h"
#include "db/Connection.h"
#include "db/DbError.h"
#include "masterdata/MasterStore.h"
#include "print/GridSet.h"
#include "print/GridSetDialog.h"
#include "print/PrintGrid.h"
#include "ui/Grid.h"
#include "ui/GridExport.h"
#include "ui/GridHelpers.h"
#include "ui/MessageService.h"
#include "ui/TextBoxBehaviour.h"
#include "ui/Twips.h"

namespace admin {

namespace {

using ui::px;

const QString kListForm = QStringLiteral("frmxtgl_czygl");
const QString kLabelForm = QStringLiteral("frmjbxx_czygl");
const QString kGridName = QStringLiteral("VSFlexGrid1");
const QStringList kListKeys = {QStringLiteral("id"), QStringLiteral("user"), QStringLiteral("xm"),
                               QStringLiteral("bz")};
// The designed layout is given for the window's outer size; the child's frame adds this much.
constexpr int kFrameWidthTwips = 120;
constexpr int kFrameHeightTwips = 465;

// Runs a write of the operator store in one transaction on Account.mdb, committed when it
// succeeded; the message is shown by the caller after the transaction has ended.
template <class Work>
core::OutcomeOf<OperatorWritten> writeAccount(Work&& work) {
    return core::writeInTransaction<core::OutcomeOf<OperatorWritten>>(session::accountDbPath(), std::forward<Work>(work));
}

QString cellText(const QVariant& v) { return v.isNull() ? QString() : v.toString(); }

QLabel* star(QWidget* parent) {
    auto* l = new QLabel(QStringLiteral("*"), parent);
    l->setStyleSheet(QStringLiteral("color: red;"));
    return l;
}

}  // namespace

// ---------------------------------------------------------------- list

OperatorListWindow::OperatorListWindow(QWidget* parent) : QWidget(parent) {
    setObjectName(kListForm);
    setWindowTitle(QStringLiteral("操作员管理"));
    setWindowFlags(Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                   Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint | Qt::WindowCloseButtonHint);

    m_grid = new ui::Grid(this);
    m_grid->setObjectName(kGridName);
    m_grid->setFitsNumbers(true);  // the row numbers widen their column when the list is filled
    m_path = new QLabel(QStringLiteral("路径：系统管理\\操作员管理"), this);
    m_path->setObjectName(QStringLiteral("lblpath"));
    QPalette pal = m_path->palette();
    pal.setColor(QPalette::WindowText, pal.color(QPalette::Active, QPalette::Highlight));
    m_path->setPalette(pal);
    m_path->adjustSize();

    m_add = addButton("cmdxz", QStringLiteral("新增操作员(&A)"), 1575);
    m_modify = addButton("cmdxg", QStringLiteral("修改操作员(&E)"), 1575);
    m_delete = addButton("cmdsc", QStringLiteral("删除操作员(&D)"), 1575);
    m_gridSet = addButton("cmdgrid", QStringLiteral("表格设置(&G)"), 1305);
    m_export = addButton("cmddc", QStringLiteral("导出(&T)"), 1155);
    m_print = addButton("cmddy", QStringLiteral("打印(&P)"), 1155);
    m_exit = addButton("cmdtc", QStringLiteral("退出(&X)"), 1155);
    connect(m_add, &QPushButton::clicked, this, &OperatorListWindow::addOperators);
    connect(m_modify, &QPushButton::clicked, this, &OperatorListWindow::modifyOperator);
    connect(m_delete, &QPushButton::clicked, this, &OperatorListWindow::deleteOperator);
    connect(m_gridSet, &QPushButton::clicked, this, &OperatorListWindow::gridSettings);
    connect(m_export, &QPushButton::clicked, this, &OperatorListWindow::exportGrid);
    connect(m_print, &QPushButton::clicked, this, &OperatorListWindow::printGrid);
    connect(m_exit, &QPushButton::clicked, this, &OperatorListWindow::closeWindow);
    connect(m_grid, &ui::Grid::dblClick, this, &OperatorListWindow::modifyOperator);

    ui::InitGridStyle(*m_grid, 1, 6);
    print::LoadGridSet(*m_grid, kListForm, kGridName);
    fill(OperatorStore::listSql());
    findColumns();
    resize(px(12000), px(8000));
}

QPushButton* OperatorListWindow::addButton(const char* name, const QString& caption, int widthTwips) {
    auto* b = new QPushButton(caption, this);
    b->setObjectName(QLatin1String(name));
    b->setFixedSize(px(widthTwips), px(420));
    return b;
}

void OperatorListWindow::findColumns() {
    m_idCol = m_grid->gridModel()->columnIndex(QStringLiteral("id"));
    m_userCol = m_grid->gridModel()->columnIndex(QStringLiteral("user"));
    // No stored layout shows a password, not even an empty one.
    const int pw = m_grid->gridModel()->columnIndex(QStringLiteral("password"));
    if (pw >= 0) m_grid->gridModel()->setColHidden(pw, true);
}

void OperatorListWindow::fill(const QString& sql, const QVariantList& params) {
    m_grid->gridModel()->setRows(1);
    try {
        db::Connection c = db::Connection::open(session::accountDbPath());
        db::Recordset rs = c.query(sql, params);
        if (rs.recordCount() == 0) return;
        ui::FillByColKeyOptions opt;
        opt.keys = kListKeys;
        ui::FillByColKey(*m_grid, rs, opt);
    } catch (const db::DbError&) {
        m_grid->gridModel()->setRows(1);
        return;
    }
    ui::NumberGridRows(*m_grid);
    m_grid->setCurrentCell(1, 0);
}

void OperatorListWindow::appendOperator(const OperatorRecord& r) {
    const int row = m_grid->gridModel()->addRow();
    for (int c = 1; c < m_grid->gridModel()->cols(); ++c) {
        const QString key = m_grid->gridModel()->colKey(c);
        if (key == QLatin1String("id"))
            m_grid->gridModel()->setText(row, c, QString::number(r.id));
        else if (key == QLatin1String("user"))
            m_grid->gridModel()->setText(row, c, cellText(r.user));
        else if (key == QLatin1String("xm"))
            m_grid->gridModel()->setText(row, c, cellText(r.xm));
        else if (key == QLatin1String("bz"))
            m_grid->gridModel()->setText(row, c, cellText(r.bz));
    }
    ui::NumberGridRows(*m_grid);
}

void OperatorListWindow::patchCurrentRow(const OperatorRecord& r) {
    const int row = m_grid->row();
    if (row < 1) return;
    for (int c = 1; c < m_grid->gridModel()->cols(); ++c) {
        const QString key = m_grid->gridModel()->colKey(c);
        const QVariant v = key == QLatin1String("user") ? r.user
                         : key == QLatin1String("xm")   ? r.xm
                         : key == QLatin1String("bz")   ? r.bz
                                                        : QVariant();
        if (v.isValid() && !v.isNull()) m_grid->gridModel()->setText(row, c, v.toString());
    }
}

void OperatorListWindow::addOperators() {
    if (!admin::AdminCheck(this)) return;
    OperatorEditor editor(QStringLiteral("Add"), 0, this);
    editor.setWindowTitle(QStringLiteral("操作员－新增"));
    connect(&editor, &OperatorEditor::operatorAdded, this, &OperatorListWindow::appendOperator);
    ui::execDialog(editor);
    if (m_grid->gridModel()->rows() > 1) m_grid->setCurrentCell(m_grid->gridModel()->rows() - 1, 0);
}

void OperatorListWindow::modifyOperator() {
    if (m_grid->gridModel()->rows() < 2 || m_grid->row() < 1) return;
    if (!admin::AdminCheck(this)) return;
    const int row = m_grid->row();
    if (m_userCol >= 0 && m_grid->gridModel()->text(row, m_userCol) == kAdministrator) {
        ui::info(this, texts::kAdminNotModified);
        return;
    }
    const std::optional<qint64> id =
        m_idCol >= 0 ? core::parseId(m_grid->gridModel()->text(row, m_idCol)) : std::nullopt;
    if (!id) return;
    OperatorEditor editor(QStringLiteral("Edit"), *id, this);
    editor.setWindowTitle(QStringLiteral("操作员－修改"));
    connect(&editor, &OperatorEditor::operatorUpdated, this, &OperatorListWindow::patchCurrentRow);
    ui::execDialog(editor);
    m_grid->setCurrentCell(m_grid->row(), 0);
}

void OperatorListWindow::deleteOperator() {
    if (m_grid->gridModel()->rows() < 2 || m_grid->row() < 1) return;
    if (!admin::AdminCheck(this)) return;
    const int row = m_grid->row();
    if (m_userCol >= 0 && m_grid->gridModel()->text(row, m_userCol) == kAdministrator) {
        ui::info(this, texts::kAdminNotDeleted);
        return;
    }
    if (!ui::askYesNo(this, texts::kConfirmDelete, ui::Icon::Information)) return;
    const std::optional<qint64> id =
        m_idCol >= 0 ? core::parseId(m_grid->gridModel()->text(row, m_idCol)) : std::nullopt;
    if (!id) return;
    const core::OutcomeOf<OperatorWritten> r = writeAccount([&](db::Transaction& tx) { return OperatorStore().remove(tx, *id); });
    if (!r.ok()) {
        ui::info(this, r.message);
        return;
    }
    m_grid->gridModel()->removeRow(row);
    ui::NumberGridRows(*m_grid);
}

void OperatorListWindow::gridSettings() {
    print::GridSetReload(this, kListForm, kGridName, [this] {
        print::LoadGridSet(*m_grid, kListForm, kGridName);
        findColumns();
        fill(OperatorStore::listSql());
    });
}

void OperatorListWindow::exportGrid() { ui::ExportGrid(this, *m_grid, 0); }

void OperatorListWindow::printGrid() {
    print::PrintRequest req(session::LoginCzyXm, session::JeDecimals);
    req.formName = kListForm;
    req.texts.set(QStringLiteral("PageHeader_field6"), QString());
    print::PrintGrid(this, *m_grid, req);
}

void OperatorListWindow::closeWindow() {
    if (auto* sub = qobject_cast<QMdiSubWindow*>(parentWidget())) sub->close();
    else close();
}

void OperatorListWindow::resizeEvent(QResizeEvent* e) {
    QWidget::resizeEvent(e);
    layOut();
}

void OperatorListWindow::layOut() {
    const int W = ui::twips(width()) + kFrameWidthTwips;
    const int H = ui::twips(height()) + kFrameHeightTwips;
    if (W - 350 > 0 && H - 2000 > 0) m_grid->setGeometry(px(100), px(800), px(W - 350), px(H - 2000));
    const int top = px(H - 1100);
    m_add->move(px(100), top);
    m_modify->move(m_add->x() + m_add->width() + px(30), top);
    m_delete->move(m_modify->x() + m_modify->width() + px(30), top);
    m_exit->move(px(W - 250) - m_exit->width(), top);
    m_print->move(m_exit->x() - px(30) - m_print->width(), top);
    m_export->move(m_print->x() - px(30) - m_export->width(), top);
    m_gridSet->move(px(W - 300) - m_gridSet->width(), px(300));
    m_path->move(px(200), px(440));
}

QWidget* openOperatorList(QWidget* mainWindow) {
    if (!admin::AdminCheck(mainWindow)) return nullptr;
    return core::showChildWindow(mainWindow, kListForm, [] { return new OperatorListWindow; });
}

// ---------------------------------------------------------------- editor

OperatorEditor::OperatorEditor(const QString& editbz, qint64 czyid, QWidget* parent)
    : QDialog(parent), m_editbz(editbz), m_id(czyid) {
    setObjectName(QStringLiteral("frmxtgl_czygl_edit"));
    setWindowTitle(QStringLiteral("操作员"));

    auto* frame = new QGroupBox(this);
    frame->setObjectName(QStringLiteral("Frame1"));
    auto* grid = new QGridLayout(frame);
    grid->setVerticalSpacing(10);
    struct Row {
        const char* label;
        const char* caption;
        const char* box;
        int maxLength;
        bool marked;
        QLineEdit** into;
    } rows[] = {{"lblczy", "操 作 员：", "txtczy", 50, true, &m_user},
                {"lblkl", "口    令：", "txtkl", 50, true, &m_password},
                {"lblxm", "管理员姓名：", "txtxm", 50, true, &m_name},
                {"lblbz", "备    注：", "txtbz", 250, false, &m_remark}};
    int r = 0;
    for (const Row& row : rows) {
        auto* l = new QLabel(QString::fromUtf8(row.caption), frame);
        l->setObjectName(QLatin1String(row.label));
        l->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        auto* b = new QLineEdit(frame);
        b->setObjectName(QLatin1String(row.box));
        b->setMaxLength(row.maxLength);
        *row.into = b;
        grid->addWidget(l, r, 0);
        grid->addWidget(b, r, 1);
        if (row.marked) grid->addWidget(star(frame), r, 2);
        ++r;
    }
    grid->setColumnStretch(1, 1);
    makePasswordBox(m_password);

    const ButtonRow buttons = buttonRow(this, QStringLiteral("确定(&O)"), "cmdqd");
    QPushButton* ok = buttons.run;
    QPushButton* exit = buttons.exit;
    connect(ok, &QPushButton::clicked, this, &OperatorEditor::save);
    stackDialog(this, frame, 0, buttons.row, {5400, 3600});

    setTabOrder(m_user, m_password);
    setTabOrder(m_password, m_name);
    setTabOrder(m_name, m_remark);
    setTabOrder(m_remark, ok);
    setTabOrder(ok, exit);
    ui::TextBoxOptions keys;
    keys.escapeCloses = false;
    ui::installTextBoxBehaviour(this, keys);
    new FieldRing({m_user, m_password, m_name, m_remark}, false, this);
    load();
}

QLineEdit* OperatorEditor::box(const char* name) const { return findChild<QLineEdit*>(QLatin1String(name)); }

void OperatorEditor::load() {
    // Labels from the stored layout rows of the editor, where they have a caption.
    try {
        db::Connection year = db::Connection::open(session::yearDbPath());
        for (const print::GridSetRow& row : print::readLayout(year, kLabelForm, kGridName)) {
            const char* label = row.colsSign == QLatin1String("user")       ? "lblczy"
                              : row.colsSign == QLatin1String("password")   ? "lblkl"
                              : row.colsSign == QLatin1String("xm")         ? "lblxm"
                              : row.colsSign == QLatin1String("bz")         ? "lblbz"
                                                                            : nullptr;
            if (label && !row.colName.isEmpty())
                findChild<QLabel*>(QLatin1String(label))->setText(row.colName + QStringLiteral("："));
        }
    } catch (const db::DbError&) {
    }
    if (m_editbz == QLatin1String("Edit")) {
        std::optional<OperatorRecord> r;
        QString failure;
        try {
            db::Connection c = db::Connection::open(session::accountDbPath());
            r = OperatorStore().read(c, m_id);
        } catch (const db::DbError& e) {
            failure = db::failureText(e.message());
        }
        if (!r) {
            ui::info(this, failure.isEmpty() ? texts::kGone : failure);
        } else {
            m_user->setText(cellText(r->user));
            m_name->setText(cellText(r->xm));
            m_remark->setText(cellText(r->bz));
            // The password is never read back; the administrator's name cannot change.
            if (cellText(r->user) == kAdministrator) m_user->setEnabled(false);
        }
    }
    (m_user->isEnabled() ? m_user : m_password)->setFocus();
}

OperatorInput OperatorEditor::input() const {
    return {m_user->text(), m_password->text(), m_name->text(), m_remark->text()};
}

void OperatorEditor::save() {
    const bool add = m_editbz == QLatin1String("Add");
    if (!add && m_editbz != QLatin1String("Edit")) return;
    if (!admin::AdminCheck(this)) return;
    const OperatorInput in = input();
    const core::OutcomeOf<OperatorWritten> r = writeAccount([&](db::Transaction& tx) {
        return add ? OperatorStore().add(tx, in) : OperatorStore().update(tx, m_id, in);
    });
    if (!r.ok()) {
        if (!r.message.isEmpty()) ui::info(this, r.message);
        if (QLineEdit* b = r.focus.isEmpty() ? nullptr : box(r.focus.toLatin1().constData())) b->setFocus();
        return;
    }
    if (!add) {
        emit operatorUpdated(r.stored);
        ui::info(this, texts::kModified);
        accept();
        return;
    }
    emit operatorAdded(r.stored);
    if (!ui::askYesNo(this, texts::kAddedAskAnother, ui::Icon::Question)) {
        accept();
        return;
    }
    for (QLineEdit* b : {m_user, m_password, m_name, m_remark}) b->clear();
    m_user->setFocus();
}

// ---------------------------------------------------------------- password change

PasswordDialog::PasswordDialog(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("frmxtgl_mmxg"));
    setWindowTitle(QStringLiteral("密码修改"));

    auto* frame = new QGroupBox(this);
    auto* grid = new QGridLayout(frame);
    grid->setVerticalSpacing(10);
    const struct {
        const char* caption;
        const char* box;
    } rows[] = {{"用户名：", "txtyhm"}, {"原密码：", "txtymm"}, {"新密码：", "txtxmm"}, {"新密码确认：", "txtxmmcf"}};
    QVector<QLineEdit*> boxes;
    int r = 0;
    for (const auto& row : rows) {
        auto* l = new QLabel(QString::fromUtf8(row.caption), frame);
        l->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        auto* b = new QLineEdit(frame);
        b->setObjectName(QLatin1String(row.box));
        b->setMaxLength(20);
        if (r > 0) makePasswordBox(b);
        boxes << b;
        grid->addWidget(l, r, 0);
        grid->addWidget(b, r, 1);
        grid->addWidget(star(frame), r, 2);
        ++r;
    }
    grid->setColumnStretch(1, 1);
    boxes[0]->setText(session::LoginUser.trimmed());
    boxes[0]->setEnabled(false);

    const ButtonRow buttons = buttonRow(this, QStringLiteral("修改(&E)"), "cmdxg");
    QPushButton* change = buttons.run;
    QPushButton* exit = buttons.exit;
    connect(change, &QPushButton::clicked, this, &PasswordDialog::change);
    stackDialog(this, frame, 0, buttons.row, {4800, 3500});

    for (int i = 0; i + 1 < boxes.size(); ++i) setTabOrder(boxes[i], boxes[i + 1]);
    setTabOrder(boxes.last(), change);
    setTabOrder(change, exit);
    ui::installTextBoxBehaviour(this);
    new FieldRing({boxes[1], boxes[2], boxes[3]}, true, this);
    boxes[1]->setFocus();
}

QLineEdit* PasswordDialog::box(const char* name) const { return findChild<QLineEdit*>(QLatin1String(name)); }

void PasswordDialog::change() {
    const core::OutcomeOf<OperatorWritten> r = writeAccount([&](db::Transaction& tx) {
        return OperatorStore().changePassword(tx, session::LoginCzyId, box("txtyhm")->text(),
                                              box("txtymm")->text(), box("txtxmm")->text(),
                                              box("txtxmmcf")->text());
    });
    if (!r.ok()) {
        ui::info(this, r.message);
        if (QLineEdit* b = r.focus.isEmpty() ? nullptr : box(r.focus.toLatin1().constData())) b->setFocus();
        return;
    }
    ui::info(this, texts::kPasswordChanged);
    accept();
}

}  // namespace admin

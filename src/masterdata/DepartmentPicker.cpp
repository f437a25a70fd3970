#include "masterdata/DepartmentPicker.h"

#include <QComboBox>
#include <QGroupBox>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QShowEvent>
#include <QStyle>

#include "core/Session.h"
#include "masterdata/ListFill.h"
#include "masterdata/MasterStore.h"
#include "masterdata/SessionYear.h"
#include "masterdata/SimpleEditor.h"
#include "print/GridSet.h"
#include "ui/Grid.h"
#include "ui/GridHelpers.h"
#include "ui/MessageService.h"
#include "ui/TextBoxBehaviour.h"
#include "ui/Twips.h"

namespace masterdata {

namespace {
using ui::px;

QPushButton* makeButton(QWidget* parent, const char* name, const QString& caption, int left,
                        int top) {
    auto* b = new QPushButton(caption, parent);
    b->setObjectName(QLatin1String(name));
    b->setGeometry(px(left), px(top), px(1275), px(420));
    return b;
}
}  // namespace

DepartmentPicker::DepartmentPicker(QWidget* parent)
    : QDialog(parent),
      m_k(masterKind(MasterKind::Department)),
      m_p(m_k.picker),
      m_readOnly(closedYearSession()) {
    setObjectName(m_p.formName);
    setWindowTitle(m_p.caption);
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint |
                   Qt::MSWindowsFixedSizeDialogHint);
    setFixedSize(px(8460), px(5145));

    auto* frame = new QGroupBox(this);
    frame->setObjectName(QStringLiteral("Frame1"));
    frame->setGeometry(px(120), px(0), px(6615), px(855));

    auto* label = new QLabel(QStringLiteral("查询条件："), frame);
    label->setObjectName(QStringLiteral("Label1"));
    label->setAttribute(Qt::WA_TranslucentBackground);
    label->move(px(120), px(390));
    label->adjustSize();

    m_condition = new QComboBox(frame);
    m_condition->setObjectName(QStringLiteral("cmbcxtj"));
    m_condition->setEditable(false);
    m_condition->setGeometry(px(1110), px(330), px(1845), px(300));

    m_keyword = new QLineEdit(frame);
    m_keyword->setObjectName(QStringLiteral("txtgjz"));
    ui::setMaxChars(m_keyword, 50);
    m_keyword->setGeometry(px(3060), px(330), px(3405), px(300));

    auto* query = makeButton(this, "cmdcx", QStringLiteral("查 询"), 6960, 240);

    m_grid = new ui::Grid(this);
    m_grid->setObjectName(m_p.gridName);
    m_grid->setGeometry(px(90), px(960), px(8235), px(3435));

    m_add = makeButton(this, "cmdxz", QStringLiteral("新增部门"), 120, 4560);
    auto* refreshButton = makeButton(this, "cmdsx", QStringLiteral("刷 新"), 1440, 4560);
    m_choose = makeButton(this, "cmdqd", QStringLiteral("选 择"), 5670, 4560);
    auto* exit = makeButton(this, "cmdtc", QStringLiteral("退 出"), 6990, 4560);

    setTabOrder(m_condition, m_keyword);
    setTabOrder(m_keyword, query);
    setTabOrder(query, m_grid);
    setTabOrder(m_grid, m_add);
    setTabOrder(m_add, refreshButton);
    setTabOrder(refreshButton, m_choose);
    setTabOrder(m_choose, exit);

    connect(query, &QPushButton::clicked, this, &DepartmentPicker::keywordQuery);
    connect(refreshButton, &QPushButton::clicked, this, &DepartmentPicker::refresh);
    connect(m_add, &QPushButton::clicked, this, &DepartmentPicker::addDepartment);
    connect(m_choose, &QPushButton::clicked, this, &DepartmentPicker::choose);
    connect(exit, &QPushButton::clicked, this, &QDialog::reject);
    connect(m_grid, &ui::Grid::dblClick, this, [this] {
        if (m_choose->isEnabled()) choose();
    });

    // The keyword box turns cyan with its text selected; Enter there runs the query. Enter does
    // not move between fields and Esc does not close the dialog.
    ui::TextBoxOptions keys;
    keys.enterToTab = false;
    keys.enterInLists = false;
    keys.escapeCloses = false;
    ui::installTextBoxBehaviour(this, keys);
    ui::setEnterAction(m_keyword, [this] { keywordQuery(); });

    // A closed year's archive is read-only: no department is added there.
    if (m_readOnly) m_add->setEnabled(false);

    // Opening: grid look and stored layout (rows renumber themselves after a header sort),
    // no name chosen yet, every department, the id and name columns, the conditions.
    ui::InitGridStyle(*m_grid, 1, m_p.gridColumnCount);
    print::LoadGridSet(*m_grid, m_p.formName, m_p.gridName);
    session::XzBmmc.clear();
    refresh();
    m_idCol = m_grid->columnIndex(QStringLiteral("id"));
    m_nameCol = m_grid->columnIndex(m_k.nameColumn);
    buildConditions();
}

void DepartmentPicker::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    if (m_centred) return;
    m_centred = true;
    if (QScreen* s = screen() ? screen() : QGuiApplication::primaryScreen())
        setGeometry(QStyle::alignedRect(Qt::LeftToRight, Qt::AlignCenter, size(),
                                        s->availableGeometry()));
}

void DepartmentPicker::buildConditions() {
    m_condition->clear();
    if (std::optional<db::Connection> c = openYearDb())
        m_columns = searchColumns(*c, m_p.search, m_p.formName, m_p.gridName);
    for (const auto& c : m_columns) m_condition->addItem(c.caption);
    m_condition->addItem(kAllConditions);
    m_condition->setCurrentIndex(m_condition->count() - 1);
}

void DepartmentPicker::fill(const ListQuery& query) {
    if (fillByKeys(*m_grid, query, m_p.fillKeys) > 0) m_grid->autoSize(0, 1);
}

void DepartmentPicker::keywordQuery() {
    if (auto q = buildSearchQuery(m_p.search, m_columns, m_condition->currentText(),
                                  m_keyword->text()))
        fill(*q);
}

void DepartmentPicker::refresh() { fill({m_p.search.recordsSql, {}}); }

void DepartmentPicker::addDepartment() {
    if (m_readOnly) return;
    showSimpleEditor(m_k.kind, EditMode::NewAdd, 0, this, m_p.newAddCaption);
    refresh();
}

void DepartmentPicker::choose() {
    if (m_grid->rows() < 2) return;
    const int row = m_grid->row();
    if (row < 1 || m_idCol < 0 || m_nameCol < 0) return;
    // The id is checked to be a whole number before it is handed on.
    const std::optional<qint64> id = parseId(m_grid->text(row, m_idCol));
    if (!id) return;
    session::XzBmId = static_cast<int>(*id);
    session::XzBmmc = m_grid->text(row, m_nameCol);
    accept();
}

void showDepartmentPicker(QWidget* parent) {
    DepartmentPicker picker(parent);
    ui::execDialog(picker);
}

}  // namespace masterdata

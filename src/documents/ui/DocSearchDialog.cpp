#include "documents/ui/DocSearchDialog.h"

#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "documents/engine/DocSearchQuery.h"
#include "masterdata/SessionYear.h"
#include "ui/TextBoxBehaviour.h"
#include "ui/Twips.h"

namespace documents {

namespace {
using ::ui::px;
}  // namespace

DocSearchDialog::DocSearchDialog(const QString& sourceForm, const QString& sourceGrid,
                                 ListSqlFill fill, QWidget* parent)
    : QDialog(parent), m_sourceForm(sourceForm), m_sourceGrid(sourceGrid), m_fill(std::move(fill)) {
    setObjectName(QStringLiteral("frmckgl_search"));
    setWindowTitle(QStringLiteral("仓库查询"));
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint |
                   Qt::MSWindowsFixedSizeDialogHint);
    setFixedSize(px(5085), px(1755));

    auto* frame = new QGroupBox(QStringLiteral("选择查询条件"), this);
    frame->setObjectName(QStringLiteral("Frame1"));
    frame->setStyleSheet(QStringLiteral("QGroupBox#Frame1 { color: blue; }"));
    frame->setGeometry(px(120), px(120), px(4785), px(915));

    m_condition = new QComboBox(frame);
    m_condition->setObjectName(QStringLiteral("cmbcxtj"));
    m_condition->setEditable(false);
    m_condition->setGeometry(px(180), px(330), px(1455), px(300));

    m_keyword = new QLineEdit(frame);
    m_keyword->setObjectName(QStringLiteral("txtgjz"));
    m_keyword->setMaxLength(50);
    m_keyword->setGeometry(px(1680), px(330), px(2805), px(300));

    auto* mark = new QLabel(QStringLiteral("*"), frame);
    mark->setObjectName(QStringLiteral("Label1"));
    QPalette pal = mark->palette();
    pal.setColor(QPalette::WindowText, pal.color(QPalette::Active, QPalette::Highlight));
    mark->setPalette(pal);
    mark->adjustSize();
    mark->move(px(4590), px(390));

    auto* query = new QPushButton(QStringLiteral("查询(&Q)"), this);
    query->setObjectName(QStringLiteral("cmdcx"));
    query->setGeometry(px(2400), px(1140), px(1215), px(420));
    auto* exit = new QPushButton(QStringLiteral("退出(&X)"), this);
    exit->setObjectName(QStringLiteral("cmdtc"));
    exit->setGeometry(px(3660), px(1140), px(1215), px(420));
    setTabOrder(m_keyword, query);
    setTabOrder(query, exit);
    setTabOrder(exit, m_condition);
    setTabOrder(m_condition, m_keyword);

    connect(query, &QPushButton::clicked, this, &DocSearchDialog::runQuery);
    connect(exit, &QPushButton::clicked, this, &QDialog::reject);
    ::ui::installTextBoxBehaviour(this);
    ::ui::setEnterAction(m_keyword, [this] { runQuery(); });

    // The condition list: the list's shown columns as stored now, then "全部", selected.
    QStringList entries{kSearchAll};
    if (std::optional<db::Connection> c = masterdata::openYearDb())
        entries = DocSearchQuery::conditions(*c, m_sourceForm, m_sourceGrid);
    m_condition->addItems(entries);
    m_condition->setCurrentIndex(m_condition->count() - 1);
}

void DocSearchDialog::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    m_keyword->setFocus(Qt::OtherFocusReason);
}

void DocSearchDialog::runQuery() {
    if (!m_fill) return;
    std::optional<db::Connection> c = masterdata::openYearDb();
    if (!c) return;
    if (const std::optional<SqlQuery> q =
            DocSearchQuery::build(*c, m_sourceForm, m_sourceGrid, m_condition->currentText(), m_keyword->text()))
        m_fill(*q);
}

}  // namespace documents

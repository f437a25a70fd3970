/*
 * Lets the user pick a column and a keyword and hands the resulting query to the list that opened
 * the window. The constructor looks up the search source by the list's form name, builds the
 * widgets and then reads the condition columns; from there the button, Enter and typing lead
 * through the query builders to the ListFill callback. The window stays open after a query, so
 * several searches can follow one another.
 */
#include "masterdata/SearchDialog.h"

#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "masterdata/SessionYear.h"
#include "ui/MessageService.h"
#include "ui/TextBoxBehaviour.h"
#include "ui/Twips.h"

namespace masterdata {

namespace {
using ui::px;

// The pointer leads into the kind's own description, which must therefore outlive the dialog. A
// form name that no kind knows gives null, and both query slots then do nothing.
const SearchSource* sourceKindSearch(const QString& sourceForm) {
    const MasterKindDef* k = kindByListForm(sourceForm);
    return k ? &k->search : nullptr;
}
}  // namespace

MasterSearchDialog::MasterSearchDialog(const QString& sourceForm, const QString& sourceGrid,
                                       ListFill fill, QWidget* parent)
    : QDialog(parent),
      m_sourceForm(sourceForm),
      m_sourceGrid(sourceGrid),
      m_fill(std::move(fill)),
      m_source(sourceKindSearch(sourceForm)) {
    setObjectName(QStringLiteral("frmjbxx_search"));
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint |
                   Qt::MSWindowsFixedSizeDialogHint);
    setFixedSize(px(5100), px(1770));

    auto* frame = new QGroupBox(QStringLiteral("选择查询条件"), this);
    frame->setObjectName(QStringLiteral("Frame1"));
    frame->setStyleSheet(QStringLiteral("QGroupBox#Frame1 { color: blue; }"));
    frame->setGeometry(px(90), px(90), px(4785), px(915));

    m_condition = new QComboBox(frame);
    m_condition->setObjectName(QStringLiteral("cmbcxtj"));
    m_condition->setEditable(false);
    m_condition->setGeometry(px(180), px(330), px(1455), px(300));

    m_keyword = new QLineEdit(frame);
    m_keyword->setObjectName(QStringLiteral("txtgjz"));
    ui::setMaxChars(m_keyword, 50);
    m_keyword->setGeometry(px(1680), px(330), px(2805), px(300));

    auto* mark = new QLabel(QStringLiteral("*"), frame);
    mark->setObjectName(QStringLiteral("Label1"));
    mark->setStyleSheet(QStringLiteral("color: palette(highlight);"));
    mark->move(px(4590), px(390));

    auto* query = new QPushButton(QStringLiteral("查询(&Q)"), this);
    query->setObjectName(QStringLiteral("cmdcx"));
    query->setGeometry(px(2370), px(1110), px(1215), px(420));
    auto* exit = new QPushButton(QStringLiteral("退出(&X)"), this);
    exit->setObjectName(QStringLiteral("cmdtc"));
    exit->setGeometry(px(3630), px(1110), px(1215), px(420));
    setTabOrder(m_condition, m_keyword);
    setTabOrder(m_keyword, query);
    setTabOrder(query, exit);

    connect(query, &QPushButton::clicked, this, &MasterSearchDialog::runQuery);
    connect(exit, &QPushButton::clicked, this, &QDialog::reject);
    connect(m_keyword, &QLineEdit::textChanged, this, &MasterSearchDialog::liveFilter);

    ui::installTextBoxBehaviour(this);
    ui::setEnterAction(m_keyword, [this] { runQuery(); });

    buildConditions();
}

// With three layout columns the box gets four entries, and the last one, index 3, is preselected.
// Without a source or a database m_columns stays empty and "全部" stands alone.
void MasterSearchDialog::buildConditions() {
    m_condition->clear();
    std::optional<db::Connection> c = m_source ? openYearDb() : std::nullopt;
    if (c) m_columns = searchColumns(*c, *m_source, m_sourceForm, m_sourceGrid);
    for (const auto& c : m_columns) m_condition->addItem(c.caption);
    m_condition->addItem(kAllConditions);
    m_condition->setCurrentIndex(m_condition->count() - 1);
}

// When the builder returns no value, the condition fits no column and the list keeps its present
// rows.
void MasterSearchDialog::runQuery() {
    if (!m_source || !m_fill) return;
    if (auto q = buildSearchQuery(*m_source, m_columns, m_condition->currentText(), m_keyword->text()))
        m_fill(*q);
}

// Runs at each change of the keyword. Unless the chosen condition is the layout's "pysz" column,
// the builder returns nothing and the list waits for the button or Enter.
void MasterSearchDialog::liveFilter() {
    if (!m_source || !m_fill) return;
    if (auto q = buildLiveQuery(*m_source, m_columns, m_condition->currentText(), m_keyword->text()))
        m_fill(*q);
}

void showMasterSearch(QWidget* parent, const QString& sourceForm, const QString& caption,
                      ListFill fill, const QString& sourceGrid) {
    // The dialog lives on the stack while it is shown, so whatever `fill` refers to must stay
    // valid until this function returns.
    MasterSearchDialog dlg(sourceForm, sourceGrid, std::move(fill), parent);
    dlg.setWindowTitle(caption);
    ui::execDialog(dlg);
}

}  // namespace masterdata

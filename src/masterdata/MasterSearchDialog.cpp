/*
 * Lets the user search a list by one of its columns or by all of them, and hands each resulting
 * query to a callback supplied by the opener. The form name leads to the kind's search source, and
 * the stored layout of form and grid gives the columns on offer. Typing and the query button take
 * parallel paths that differ only in the builder called. Without a source or a callback, both do
 * nothing.
 */
#include "masterdata/MasterSearchDialog.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "core/SessionYear.h"
#include "ui/MessageService.h"
#include "ui/SearchDialogParts.h"
#include "ui/TextBoxBehaviour.h"

namespace masterdata {

namespace {
// The pointer refers into the kind definition and is not owned. It is null when no kind has this
// list form.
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
    const ui::SearchDialogParts s = ui::buildSearchDialog(this, {5100, 1770}, {90, 90}, {2370, 1110});
    m_condition = s.condition;
    m_keyword = s.keyword;
    ui::setMaxChars(m_keyword, 50);
    s.mark->setStyleSheet(QStringLiteral("color: palette(highlight);"));
    setTabOrder(m_condition, m_keyword);
    setTabOrder(m_keyword, s.query);
    setTabOrder(s.query, s.exit);

    connect(s.query, &QPushButton::clicked, this, &MasterSearchDialog::runQuery);
    connect(m_keyword, &QLineEdit::textChanged, this, &MasterSearchDialog::liveFilter);

    ui::installTextBoxBehaviour(this);
    ui::setEnterAction(m_keyword, [this] { runQuery(); });

    // Filling the combo box starts no query, because only the keyword's textChanged is connected.
    buildConditions();
}

// Without a source or an open year database only the "all" entry is offered. It is added last and
// preselected: three columns give four entries and index 3.
void MasterSearchDialog::buildConditions() {
    m_condition->clear();
    std::optional<db::Connection> c = m_source ? session::openYearDb() : std::nullopt;
    if (c) m_columns = searchColumns(*c, *m_source, m_sourceForm, m_sourceGrid);
    for (const auto& c : m_columns) m_condition->addItem(c.caption);
    m_condition->addItem(kAllConditions);
    m_condition->setCurrentIndex(m_condition->count() - 1);
}

void MasterSearchDialog::runQuery() {
    if (!m_source || !m_fill) return;
    // The condition is passed as its caption. When the builder returns no query, the list keeps
    // its present rows.
    if (auto q = buildSearchQuery(*m_source, m_columns, m_condition->currentText(), m_keyword->text()))
        m_fill(*q);
}

// Runs on each change of the keyword; choosing another condition alone does not search until the
// next keystroke or query.
void MasterSearchDialog::liveFilter() {
    if (!m_source || !m_fill) return;
    if (auto q = buildLiveQuery(*m_source, m_columns, m_condition->currentText(), m_keyword->text()))
        m_fill(*q);
}

void showMasterSearch(QWidget* parent, const QString& sourceForm, const QString& caption,
                      ListFill fill, const QString& sourceGrid) {
    MasterSearchDialog dlg(sourceForm, sourceGrid, std::move(fill), parent);
    dlg.setWindowTitle(caption);
    ui::execDialog(dlg);
}

}  // namespace masterdata

/*
 * Turns a condition and a keyword into a list query and hands it to the callback given by the
 * opener. The constructor fills the condition list from the year database. Each run opens that
 * database anew, has DocSearchQuery build the query from the two controls and passes it to the
 * callback.
 */
#include "documents/ui/DocSearchDialog.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "documents/engine/DocSearchQuery.h"
#include "core/SessionYear.h"
#include "ui/SearchDialogParts.h"
#include "ui/TextBoxBehaviour.h"

namespace documents {

DocSearchDialog::DocSearchDialog(const QString& sourceForm, const QString& sourceGrid,
                                 ListSqlFill fill, QWidget* parent)
    : QDialog(parent), m_sourceForm(sourceForm), m_sourceGrid(sourceGrid), m_fill(std::move(fill)) {
    setObjectName(QStringLiteral("frmckgl_search"));
    setWindowTitle(QStringLiteral("仓库查询"));
    const ::ui::SearchDialogParts s = ::ui::buildSearchDialog(this, {5085, 1755}, {120, 120}, {2400, 1140});
    m_condition = s.condition;
    m_keyword = s.keyword;
    m_keyword->setMaxLength(50);
    QPalette pal = s.mark->palette();
    pal.setColor(QPalette::WindowText, pal.color(QPalette::Active, QPalette::Highlight));
    s.mark->setPalette(pal);
    s.mark->adjustSize();
    // The four calls close a ring: keyword, query, exit, condition and back to the keyword.
    setTabOrder(m_keyword, s.query);
    setTabOrder(s.query, s.exit);
    setTabOrder(s.exit, m_condition);
    setTabOrder(m_condition, m_keyword);

    connect(s.query, &QPushButton::clicked, this, &DocSearchDialog::runQuery);
    // Neither button is the default or the cancel button: Esc does nothing, the dialog closes
    // through 退出 or its close box only.
    ::ui::TextBoxOptions keys;
    keys.escapeCloses = false;
    ::ui::installTextBoxBehaviour(this, keys);
    ::ui::setEnterAction(m_keyword, [this] { runQuery(); });

    // The condition list: the list's shown columns as stored now, then "全部", selected.
    QStringList entries{kSearchAll};
    // Without a database the list keeps kSearchAll alone, so selecting the last item below still
    // finds one.
    if (std::optional<db::Connection> c = session::openYearDb())
        entries = DocSearchQuery::conditions(*c, m_sourceForm, m_sourceGrid);
    m_condition->addItems(entries);
    m_condition->setCurrentIndex(m_condition->count() - 1);
}

void DocSearchDialog::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    // Set at each show, so a dialog hidden and shown again starts in the keyword box.
    m_keyword->setFocus(Qt::OtherFocusReason);
}

void DocSearchDialog::runQuery() {
    // Calling an empty std::function would throw.
    if (!m_fill) return;
    std::optional<db::Connection> c = session::openYearDb();
    if (!c) return;
    // With no query built the callback is not called and the list keeps its rows.
    if (const std::optional<SqlQuery> q =
            DocSearchQuery::build(*c, m_sourceForm, m_sourceGrid, m_condition->currentText(), m_keyword->text()))
        m_fill(*q);
}

}  // namespace documents

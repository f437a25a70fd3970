/*
 * Shows the opening borrowed and lent goods as a list and opens the editor that adds or changes a
 * row. The base window gets its query, layout and cell function from one definition, and calls
 * back through the overrides for adding, editing and deleting. The editors live on the stack for
 * the length of their dialog, and their saved() signal leads to editorSaved, which refills the
 * list while the editor is still open.
 */
#include "documents/opening/OpeningLoanList.h"

#include "core/WindowHost.h"
#include "core/Session.h"
#include "documents/opening/OpeningLoanEditor.h"
#include "documents/opening/OpeningEditorParts.h"
#include "documents/opening/OpeningTexts.h"
#include "masterdata/MasterListWindow.h"
#include "masterdata/MasterStore.h"
#include "ui/Grid.h"
#include "ui/MessageService.h"
#include "ui/NumberFormat.h"

namespace documents::opening {

namespace {

OpeningListDef loanListDef() {
    OpeningListDef d;
    d.formName = kLoanListForm;
    d.caption = kLoanListCaption;
    d.pathCaption = kLoanListPath;
    d.gridColumns = 12;
    d.listSql = OpeningLoanQuery::listSql();
    d.gridTopTwips = 700;
    d.gridHeightMarginTwips = 2000;
    d.pathTopTwips = 300;
    d.cellText = &OpeningLoanList::cellText;
    return d;
}

}  // namespace

OpeningLoanList::OpeningLoanList(QWidget* parent) : OpeningListWindow(loanListDef(), parent) {}

std::optional<QString> OpeningLoanList::cellText(const QString& key,
                                                 const std::function<QVariant(const QString&)>& field) {
    static const QStringList plain{"id", "spid", "spbh", "spmc", "ggxh", "spdw", "bz"};
    // The total is worked out from sl and dj, so 3 at 2.5 gives 7.5. A Null in either gives an
    // empty text, not nullopt.
    if (key == QLatin1String("hj")) {
        const QVariant q = field(QStringLiteral("sl"));
        const QVariant p = field(QStringLiteral("dj"));
        return q.isNull() || p.isNull() ? QString() : ui::formatAmount(q.toDouble() * p.toDouble());
    }
    if (!plain.contains(key) && key != QLatin1String("lx") && key != QLatin1String("sl") &&
        key != QLatin1String("dj"))
        return std::nullopt;
    const QVariant v = field(key);
    if (v.isNull()) return std::nullopt;
    if (key == QLatin1String("lx")) return v.toInt() == 0 ? kBorrowed : kLent;
    if (key == QLatin1String("sl")) return ui::formatQuantity(v.toDouble());
    if (key == QLatin1String("dj")) return ui::formatAmount(v.toDouble());
    return v.toString();
}

void OpeningLoanList::editorSaved() {
    fillAll();
    // Row 0 is the header, so more than one row means there is data. The query sorts by id, so the
    // last row is the newest after an add.
    if (grid()->gridModel()->rows() > 1) grid()->setCurrentCell(grid()->gridModel()->rows() - 1, 0);
}

void OpeningLoanList::openAddEditor() {
    OpeningLoanEditor editor(QStringLiteral("Add"), 0, this);
    editor.setWindowTitle(kLoanAddTitle);
    connect(&editor, &OpeningLoanEditor::saved, this, &OpeningLoanList::editorSaved);
    ui::execDialog(editor);
}

void OpeningLoanList::afterAdd() { fillAll(); }

void OpeningLoanList::openEditEditor(qint64 id) {
    {
        // The inner block destroys the editor before the final refill.
        OpeningLoanEditor editor(QStringLiteral("Edit"), id, this);
        editor.setWindowTitle(kLoanEditTitle);
        connect(&editor, &OpeningLoanEditor::saved, this, &OpeningLoanList::editorSaved);
        ui::execDialog(editor);
    }
    fillAll();
}

bool OpeningLoanList::removeRecord(qint64 id) {
    // A No returns before writeRemoval is called, so nothing is written.
    if (!masterdata::confirmDelete(this, kLoanDeleteQuestion)) return false;
    return writeRemoval(this, [id](db::Transaction& tx) { return OpeningLoanService::remove(tx, id); });
}

QWidget* openOpeningLoanList(QWidget* mainWindow) {
    return core::showChildWindow(mainWindow, kLoanListForm, [] { return new OpeningLoanList; });
}

}  // namespace documents::opening

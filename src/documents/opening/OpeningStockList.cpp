/*
 * Fills the opening stock list and runs its add, edit and delete on top of the shared list window.
 * The definition built here gives that window its captions, its query and cellText, which turns a
 * row's fields into cell texts. Both editors run as modal dialogs, and a saved row comes back
 * through a signal whose lambda writes it into the grid. The delete asks first, then runs the
 * stock service inside a transaction.
 */
#include "documents/opening/OpeningStockList.h"

#include "core/WindowHost.h"
#include "core/Session.h"
#include "documents/opening/OpeningStockEditor.h"
#include "documents/opening/OpeningEditorParts.h"
#include "documents/opening/OpeningTexts.h"
#include "masterdata/MasterStore.h"
#include "ui/Grid.h"
#include "ui/GridHelpers.h"
#include "ui/MessageService.h"
#include "ui/NumberFormat.h"

namespace documents::opening {

namespace {

OpeningListDef stockListDef() {
    OpeningListDef d;
    d.formName = kStockListForm;
    d.caption = kStockListCaption;
    d.pathCaption = kStockListPath;
    d.gridColumns = 14;
    d.listSql = OpeningStockQuery::listSql();
    d.cellText = &OpeningStockList::cellText;
    return d;
}

}  // namespace

OpeningStockList::OpeningStockList(QWidget* parent) : OpeningListWindow(stockListDef(), parent) {}

std::optional<QString> OpeningStockList::cellText(const QString& key,
                                                  const std::function<QVariant(const QString&)>& field) {
    static const QStringList plain{"id", "ckid", "ckbh", "ckmc", "spid", "spbh", "spmc", "ggxh", "spdw"};
    QVariant v;
    if (plain.contains(key)) v = field(key);
    else if (key == QLatin1String("sslb")) v = field(QStringLiteral("ntext"));
    else if (key == QLatin1String("qcsl") || key == QLatin1String("qcdj")) {
        v = field(key);
        if (v.isNull()) return std::nullopt;
        return key == QLatin1String("qcsl") ? ui::formatQuantity(v.toDouble()) : ui::formatAmount(v.toDouble());
    } else if (key == QLatin1String("qchj")) {
        const QVariant q = field(QStringLiteral("qcsl"));
        const QVariant p = field(QStringLiteral("qcdj"));
        return q.isNull() || p.isNull() ? QString() : ui::formatAmount(q.toDouble() * p.toDouble());
    } else {
        return std::nullopt;
    }
    if (v.isNull()) return std::nullopt;
    return v.toString();
}

void OpeningStockList::openAddEditor() {
    OpeningStockEditor editor(QStringLiteral("Add"), 0, this);
    editor.setWindowTitle(kStockAddTitle);
    // The grid row is added inside the slot, so each rowAdded of one dialog gets its own row, and
    // a dialog closed without a save adds none.
    connect(&editor, &OpeningStockEditor::rowAdded, this,
            [this](const Row& r) { writeRow(grid()->gridModel()->addRow(), r); });
    ui::execDialog(editor);
}

void OpeningStockList::afterAdd() {
    if (grid()->gridModel()->rows() > 1) grid()->setCurrentCell(grid()->gridModel()->rows() - 1, 0);
    ui::NumberGridRows(*grid());
}

void OpeningStockList::openEditEditor(qint64 id) {
    OpeningStockEditor editor(QStringLiteral("Edit"), id, this);
    editor.setWindowTitle(kStockEditTitle);
    // Read before the dialog opens, so the saved row goes back to the row the edit began on.
    const int row = grid()->row();
    connect(&editor, &OpeningStockEditor::rowChanged, this, [this, row](const Row& r) { writeRow(row, r); });
    ui::execDialog(editor);
}

bool OpeningStockList::removeRecord(qint64 id) {
    if (!ui::askYesNo(this, kStockDeleteQuestion)) return false;
    const OpeningStockService service(session::JeDecimals);
    return writeRemoval(this, [&](db::Transaction& tx) { return service.remove(tx, id); });
}

QWidget* openOpeningStockList(QWidget* mainWindow) {
    return core::showChildWindow(mainWindow, kStockListForm, [] { return new OpeningStockList; });
}

}  // namespace documents::opening

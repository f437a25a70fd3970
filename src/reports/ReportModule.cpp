/*
 * Keeps one list of report definitions for the whole program and links menu commands to their
 * windows. Registration copies a definition into the list; its command and its window then refer
 * to that copy, so entries must stay in place once added.
 */
#include "reports/ReportModule.h"

#include <deque>

#include "core/WindowHost.h"
#include "core/Commands.h"
#include "core/DrillDown.h"
#include "documents/engine/DjKind.h"
#include "documents/ui/DocWindow.h"
#include "reports/ReportFrame.h"

namespace reports {

namespace {
std::deque<ReportDefinition>& registry() {
    static std::deque<ReportDefinition> r;  // stable addresses: windows keep a reference
    return r;
}
}  // namespace

void registerReports(const std::vector<ReportDefinition>& defs) {
    for (const ReportDefinition& d : defs) {
        // Window names compare without case, so a later definition under a known name is skipped
        // together with its menu command.
        if (findReport(d.formName)) continue;
        registry().push_back(d);
        const ReportDefinition* def = &registry().back();
        if (!def->menuCommand.isEmpty())
            core::registerCommand(def->menuCommand, [def](QWidget* mw) { openReport(mw, *def); });
    }
}

const std::deque<ReportDefinition>& registeredReports() { return registry(); }

const ReportDefinition* findReport(const QString& formName) {
    for (const ReportDefinition& d : registry())
        if (d.formName.compare(formName, Qt::CaseInsensitive) == 0) return &d;
    return nullptr;
}

QWidget* openReport(QWidget* mainWindow, const ReportDefinition& def) {
    return core::showChildWindow(mainWindow, def.formName, [&def] { return new ReportFrame(def); });
}

void registerReportModule() {
    // A code without a document kind returns false and opens nothing.
    core::setDocumentOpener([](const QString& code, qint64 id, QWidget* parent) {
        const documents::DjKind* kind = documents::djKindByCode(code);
        if (!kind) return false;
        documents::showDocumentReadOnly(*kind, id, parent);
        return true;
    });
    registerReports(purchaseSalesReports());
}

}  // namespace reports

/*
 * Walks the menu kinds and binds each one that has a poster to its list; the commands keep the
 * kind's pointer, which must outlive them.
 */
#include "documents/ui/DocCommands.h"

#include "core/Commands.h"
#include "documents/engine/DjKind.h"
#include "documents/engine/StockPoster.h"
#include "documents/ui/DocListWindow.h"

namespace documents {

void registerDocumentCommands() {
    for (const DjKind* k : menuKinds()) {
        if (!posterFor(*k)) continue;
        core::registerCommand(k->menuControl, [k](QWidget* mainWindow) { openDocumentList(*k, mainWindow); });
    }
}

}  // namespace documents

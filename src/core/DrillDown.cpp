/*
 * Keeps one process-wide opener in a function-local static, created on first use; while it is
 * empty, openDocumentReadOnly() returns false without calling anything.
 */
#include "core/DrillDown.h"

#include <utility>

namespace core {

namespace {
DocumentOpener& opener() {
    static DocumentOpener o;
    return o;
}
}  // namespace

DocumentOpener setDocumentOpener(DocumentOpener o) { return std::exchange(opener(), std::move(o)); }

bool openDocumentReadOnly(const QString& kindCode, qint64 id, QWidget* parent) {
    const DocumentOpener& o = opener();
    return o && o(kindCode, id, parent);
}

}  // namespace core

/*
 * Keeps one factory per kind code in a single table built on first use; registering a code again
 * replaces its factory, and a lookup falls back to plain DocHooks when a factory is absent or
 * returns null.
 */
#include "documents/ui/DocHooks.h"

#include <QHash>

namespace documents {

namespace {
QHash<int, DocHooksFactory>& factories() {
    static QHash<int, DocHooksFactory> f;
    return f;
}
}  // namespace

void registerDocHooks(KindCode code, DocHooksFactory factory) {
    if (factory) factories().insert(int(code), std::move(factory));
    else factories().remove(int(code));
}

std::unique_ptr<DocHooks> docHooksFor(const DjKind& kind) {
    const auto it = factories().constFind(int(kind.code));
    if (it != factories().constEnd() && *it)
        if (std::unique_ptr<DocHooks> h = (*it)(kind)) return h;
    return std::make_unique<DocHooks>();
}

}  // namespace documents

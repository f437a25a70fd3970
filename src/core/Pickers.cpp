/*
 * Keeps the pickers in one process-wide table by name. No entry is ever an empty function, since
 * registering an empty one removes the name, so finding a name is enough to call it.
 */
#include "core/Pickers.h"

#include <QHash>

namespace core {

namespace {
QHash<QString, Picker>& pickers() {
    static QHash<QString, Picker> p;
    return p;
}
}  // namespace

Picker registerPicker(const QString& name, Picker picker) {
    Picker old = pickers().value(name);
    if (picker) pickers().insert(name, std::move(picker));
    else pickers().remove(name);
    return old;
}

Picker registerPicker(const QString& name, std::function<bool(QWidget* parent)> picker) {
    // Wrapped in the lambda below, an empty function would count as a picker and throw when run.
    if (!picker) return registerPicker(name, Picker());
    return registerPicker(name, [p = std::move(picker)](QWidget* parent, const PickerOptions&) { return p(parent); });
}

bool hasPicker(const QString& name) { return pickers().contains(name); }

bool runPicker(const QString& name, QWidget* parent, const PickerOptions& options) {
    const auto it = pickers().constFind(name);
    if (it == pickers().constEnd()) return false;
    const Picker p = *it;  // the picker may re-register while it runs
    return p(parent, options);
}

}  // namespace core

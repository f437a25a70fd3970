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

bool hasPicker(const QString& name) { return pickers().contains(name); }

bool runPicker(const QString& name, QWidget* parent) {
    const auto it = pickers().constFind(name);
    if (it == pickers().constEnd()) return false;
    const Picker p = *it;  // the picker may re-register while it runs
    return p(parent);
}

}  // namespace core

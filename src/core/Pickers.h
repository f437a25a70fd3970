#pragma once
#include <QString>
#include <functional>

class QWidget;

// The selection dialogs by window name ("frmxz_gys", "frmxz_sp", ...). A picker shows its
// dialog modally and leaves its choice in the session's picker results (session::XzDwId,
// XzDwmc, XzSpId, ...); the module that owns a dialog registers it, callers open it by name.
namespace core {

// Shows the dialog over `parent`; true when the user chose a record.
using Picker = std::function<bool(QWidget* parent)>;

// Registers (or, with an empty function, removes) the picker of a name. Returns the one it
// replaced, so that a test can put it back.
Picker registerPicker(const QString& name, Picker picker);
bool hasPicker(const QString& name);
// Opens the picker of the name; false when none is registered or nothing was chosen.
bool runPicker(const QString& name, QWidget* parent);

}  // namespace core

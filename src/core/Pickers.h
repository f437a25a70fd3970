#pragma once
#include <QString>
#include <functional>

class QWidget;

// The selection dialogs by window name ("frmxz_gys", "frmxz_sp", ...). A picker shows its
// dialog modally and leaves its choice in the session's picker results (session::XzDwId,
// XzDwmc, XzSpId, ...); the module that owns a dialog registers it, callers open it by name.
namespace core {

// How a caller opens a picker. A read-only caller (a document viewed from a report) gets a
// dialog that offers nothing that adds a record: it only chooses.
struct PickerOptions {
    bool readOnly = false;
};

// Shows the dialog over `parent`; true when the user chose a record.
using Picker = std::function<bool(QWidget* parent, const PickerOptions& options)>;

// Registers (or, with an empty function, removes) the picker of a name. Returns the one it
// replaced, so that a test can put it back.
Picker registerPicker(const QString& name, Picker picker);
// A picker that takes no options (it offers no add of its own).
Picker registerPicker(const QString& name, std::function<bool(QWidget* parent)> picker);
bool hasPicker(const QString& name);
// Opens the picker of the name; false when none is registered or nothing was chosen.
bool runPicker(const QString& name, QWidget* parent, const PickerOptions& options = {});

}  // namespace core

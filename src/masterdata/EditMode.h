#pragma once
#include <QString>
#include <optional>

namespace masterdata {

// The mode of a master-data editor. Openers name it in the editor's public `Editbz` text:
// "Add" (from its list, rows appended there), "Edit" (the list's current row) and "NewAdd"
// (from outside the list, which is left alone).
enum class EditMode { Add, Edit, NewAdd };

inline QString editModeText(EditMode mode) {
    switch (mode) {
    case EditMode::Add: return QStringLiteral("Add");
    case EditMode::Edit: return QStringLiteral("Edit");
    case EditMode::NewAdd: return QStringLiteral("NewAdd");
    }
    return QString();
}

// The mode an Editbz text names, compared exactly (letter case included); nullopt for any other
// text, which leaves an editor inert.
inline std::optional<EditMode> parseEditMode(const QString& editbz) {
    for (EditMode m : {EditMode::Add, EditMode::Edit, EditMode::NewAdd})
        if (editbz == editModeText(m)) return m;
    return std::nullopt;
}

inline bool addsRecords(std::optional<EditMode> mode) {
    return mode == EditMode::Add || mode == EditMode::NewAdd;
}

}  // namespace masterdata

#pragma once
#include <QDialog>
#include <QMap>
#include <functional>

#include "masterdata/EditMode.h"
#include "masterdata/MasterKindDef.h"
#include "masterdata/MasterStore.h"

class QLineEdit;
class QLabel;
class QPushButton;

namespace masterdata {

// The editor of one simple master record (frmjbxx_ckgl_edit, frmjbxx_yggl_edit,
// frmjbxx_bmgl_edit, frmjbxx_qtgl_spdw_edit), built from its kind's description. The mode and,
// for "Edit", the record id are given at construction, where the editor loads; the opener then
// sets the caption and shows it with ui::execDialog. In "Add" and "Edit" the opener receives
// each stored record through the signals and patches its grid; "NewAdd" openers read the table
// again once the editor has closed. An Editbz text that names no mode leaves the editor inert.
class SimpleEditor : public QDialog {
    Q_OBJECT
    Q_PROPERTY(QString Editbz READ editbz CONSTANT)
public:
    SimpleEditor(const MasterKindDef& kind, EditMode mode, qint64 id = 0, QWidget* parent = nullptr);
    SimpleEditor(const MasterKindDef& kind, const QString& editbz, qint64 id = 0,
                 QWidget* parent = nullptr);

    // The mode in its text form ("Add", "Edit", "NewAdd", or the text an opener gave).
    const QString& editbz() const { return m_editbz; }
    std::optional<EditMode> mode() const { return m_mode; }
    qint64 recordId() const { return m_id; }
    const MasterKindDef& kind() const { return m_k; }
    QLineEdit* box(const QString& column) const { return m_boxes.value(column); }
    QLabel* label(const QString& column) const { return m_labels.value(column); }
    QPushButton* okButton() const { return m_ok; }

    // Runs the save of the OK button.
    void save();

signals:
    void recordAdded(const masterdata::Record& stored);    // "Add" only
    void recordUpdated(const masterdata::Record& stored);  // "Edit"

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    SimpleEditor(const MasterKindDef& kind, const QString& editbz, std::optional<EditMode> mode,
                 qint64 id, QWidget* parent);
    void build();
    void load();
    void fill(const Record& r);
    void clearForNext();
    void pickDepartment();
    void focusColumn(const QString& column);
    Record values() const;
    bool arrowMove(QLineEdit* box, int key);

    const MasterKindDef& m_k;
    MasterStore m_store;
    QString m_editbz;
    std::optional<EditMode> m_mode;
    qint64 m_id = 0;
    QMap<QString, QLineEdit*> m_boxes;
    QMap<QString, QLabel*> m_labels;
    QPushButton* m_ok = nullptr;
    QPushButton* m_exit = nullptr;
    QPushButton* m_picker = nullptr;
};

// Shows the editor of a kind modally with a mode, an id and a caption (the design caption
// when empty); returns when it has closed. Used by the openers outside the list ("NewAdd").
void showSimpleEditor(MasterKind kind, EditMode mode, qint64 id = 0, QWidget* parent = nullptr,
                      const QString& caption = QString());

// The department picker that the employee editor's ">" button shows (modal; it leaves the
// chosen name in session::XzBmmc). Set by the module of the selection dialogs.
void setDepartmentPicker(std::function<void(QWidget* parent)> picker);

// Pinyin initials of a name (the pysz columns).
QString pinyinInitials(const QString& name);

}  // namespace masterdata

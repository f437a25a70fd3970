#pragma once
#include <QObject>
#include <QRect>
#include <QString>
#include <QStringList>
#include <functional>
#include <optional>

#include "documents/engine/SqlQuery.h"

class QLineEdit;
class QPushButton;
class QWidget;

namespace db {
class Connection;
}
namespace ui {
class Grid;
}

// A field that finds its record while the user types: the text box, the ">" button beside it
// that opens the record's picker, and a four-column pop-up (id, pinyin initials, code, name)
// refilled on every change of the text. The counterpart of a document and the goods of a line
// are such fields. The field keeps the chosen record's id beside the text; a text the user types
// over a choice clears it, so that a save asks for a choice.
namespace documents {

struct PickedRecord {
    qint64 id = 0;
    QString name;
    QString code;
};

struct TypeAheadSource {
    // Rows whose name, code or pinyin initials contain the text; nothing for a blank text.
    std::function<std::optional<SqlQuery>(const QString& text)> search;
    // Every row (Down in an empty field).
    std::function<SqlQuery()> all;
    // The pop-up's four header texts, read when the field is set up.
    std::function<QStringList(db::Connection&)> headers;
    QString codeField;   // result fields of columns 2 and 3
    QString nameField;
    int pinyinWidth = 1400;  // twips
    int codeWidth = 1600;
    int nameWidth = 2450;
    QString picker;        // core picker name
    // After the picker has closed, with or without a choice, the next change of the text runs no
    // search (the write of the chosen name, or else the user's next keystroke). False: only the
    // write of a chosen name runs none.
    bool pickerSkipsNextChange = false;
    bool typeAhead = true; // false: typing shows no pop-up (goods found by code elsewhere)
    // The picker's choice, read from the session's picker results after it closed.
    std::function<std::optional<PickedRecord>()> pickerResult;
};

class TypeAheadField : public QObject {
    Q_OBJECT
public:
    // The text box and its button are made in `fieldParent` (the header frame), the pop-up on
    // `window` itself, hidden, drawn above the frames it overlaps.
    TypeAheadField(TypeAheadSource source, QWidget* fieldParent, QWidget* window,
                   const QString& fieldName, const QString& buttonName, const QString& popupName);

    QLineEdit* edit() const { return m_edit; }
    QPushButton* button() const { return m_button; }
    ui::Grid* popup() const { return m_popup; }
    void setPopupGeometry(const QRect& twips);

    // The pop-up's headers, alignments and widths (SetupDwPopup / SetupSpPopup).
    void setUp();

    // The kept id; none before a choice (or after one was typed over).
    std::optional<qint64> chosenId() const { return m_id; }
    QString chosenCode() const { return m_code; }
    // The window's own write of a chosen record: no search runs.
    void setChosen(const QString& text, std::optional<qint64> id, const QString& code = {});
    // A write that runs the search as a typed change would (the Edit load, the save's clearing),
    // keeping or setting the id given.
    void setText(const QString& text);
    void setTextKeepingId(const QString& text, std::optional<qint64> id);
    void clearChosen();

    bool popupShown() const;
    int popupRows() const;  // rows of the last fill, without the header row
    void showPopup();
    // Hides the pop-up; where it held the focus, the focus goes back to the box.
    void hidePopup();
    // Refills the pop-up from a complete query (zcx_vs2wgfz, zcx_Vs1wgfz); shows or hides nothing.
    void fill(const SqlQuery& query);
    // Takes the pop-up's current row (ChooseDwRow / ChooseSpRow).
    void chooseRow();
    // The ">" button: the picker, then the pop-up hidden.
    void openPicker();
    // A read-only window's field: its picker offers nothing that adds a record.
    void setPickerReadOnly(bool readOnly) { m_pickerReadOnly = readOnly; }
    bool pickerReadOnly() const { return m_pickerReadOnly; }

    // Clicks on the background of these widgets hide the pop-up.
    void hideOnBackgroundClicks(QWidget* w);

signals:
    // A row of the pop-up was taken: its id, code and name are in the field.
    void rowChosen(qint64 id, const QString& code, const QString& name);
    // The picker handed over a record, now in the field.
    void picked();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void textChanged();
    void typeAhead();
    void down();
    void enter();

    TypeAheadSource m_src;
    QWidget* m_window;
    QLineEdit* m_edit;
    QPushButton* m_button;
    ui::Grid* m_popup;
    std::optional<qint64> m_id;
    QString m_code;
    bool m_ownWrite = false;
    bool m_skipNextChange = false;  // set by the picker where the source says so
    bool m_pickerReadOnly = false;
};

}  // namespace documents

/*
 * Builds and runs a modal editor whose boxes, captions, tab order and messages come from a kind's
 * description. Construction runs build and then load, because load fills and focuses the widgets
 * that build creates. Boxes and labels are kept in maps keyed by column name; a save collects a
 * Record from the boxes, has the store test it and write it in a transaction, and then reports the
 * result. After an add the user may go on with an emptied editor; after an edit it closes.
 */
#include "masterdata/SimpleEditor.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "core/Session.h"
#include "core/Write.h"
#include "db/Pinyin.h"
#include "ui/ArrowNav.h"
#include "ui/BoxesInView.h"
#include "core/SessionYear.h"
#include "ui/MessageService.h"
#include "ui/TabOrder.h"
#include "ui/TextBoxBehaviour.h"
#include "ui/FixedDialog.h"


namespace masterdata {

namespace {
// Empty until setDepartmentPicker is called; the ">" button does nothing before that.
std::function<void(QWidget*)> g_departmentPicker;
// Twips per pixel: a button of 1155 by 420 twips becomes 77 by 28 pixels. The division is between
// integers and drops a remainder.
constexpr int kTwips = 15;
}  // namespace

void setDepartmentPicker(std::function<void(QWidget*)> picker) {
    g_departmentPicker = std::move(picker);
}

QString pinyinInitials(const QString& name) { return db::GetPysz(name); }

SimpleEditor::SimpleEditor(const MasterKindDef& kind, EditMode mode, qint64 id, QWidget* parent)
    : SimpleEditor(kind, editModeText(mode), mode, id, parent) {}

SimpleEditor::SimpleEditor(const MasterKindDef& kind, const QString& editbz, qint64 id,
                           QWidget* parent)
    : SimpleEditor(kind, editbz, parseEditMode(editbz), id, parent) {}

// Both public constructors end here. The editor and its store hold the kind by reference, so it
// must outlive them. Whether the store is read-only is settled once, at construction, from the
// session's year.
SimpleEditor::SimpleEditor(const MasterKindDef& kind, const QString& editbz,
                           std::optional<EditMode> mode, qint64 id, QWidget* parent)
    : QDialog(parent),
      m_k(kind),
      m_store(kind, session::closedYearSession()),
      m_editbz(editbz),
      m_mode(mode),
      m_id(id) {
    setObjectName(m_k.editor.formName);
    setWindowTitle(m_k.editor.designCaption);
    // A window of its own for the window manager where the editor stands in the task bar: no
    // owner window (transient-for), so task bars list it; exec still makes it modal.
    if (m_k.editor.inTaskBar)
        setWindowFlags(Qt::Window | Qt::WindowTitleHint | Qt::WindowCloseButtonHint |
                       Qt::MSWindowsFixedSizeDialogHint);
    else
        ui::fixedDialog(this);
    build();
    load();
}

void SimpleEditor::build() {
    auto* frame = new QGroupBox(this);
    frame->setObjectName(QStringLiteral("Frame1"));
    auto* grid = new QGridLayout(frame);
    grid->setHorizontalSpacing(4);
    grid->setVerticalSpacing(8);
    const QString starStyle = QStringLiteral("color: palette(highlight);");

    for (const FieldDef& f : m_k.fields) {
        auto* lbl = new QLabel(f.designCaption, frame);
        lbl->setObjectName(f.label());
        lbl->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        auto* box = new QLineEdit(frame);
        box->setObjectName(f.textBox());
        ui::setMaxChars(box, f.maxLength);
        box->installEventFilter(this);
        // A disabled box takes neither focus nor typing; its text comes from the picker or the
        // stored record.
        if (f.pickerOnly) box->setEnabled(false);
        m_boxes.insert(f.column, box);
        m_labels.insert(f.column, lbl);

        // Each row: label, box, mark (left half, columns 0-2) and the same on the right (3-5).
        const int col = f.side * 3;
        grid->addWidget(lbl, f.row, col);
        // The box spans columns 1 to 5. When the kind has a single field it stays in column 1,
        // which leaves column 2 free for the star.
        if (f.wholeRow && m_k.fields.size() > 1) {
            grid->addWidget(box, f.row, col + 1, 1, 5);
        } else if (f.pickerOnly) {
            // Box and button together fill the two cells after the label, so the cell of the mark
            // is taken as well.
            auto* h = new QHBoxLayout;
            h->setSpacing(0);
            h->addWidget(box);
            m_picker = new QPushButton(QStringLiteral(">"), frame);
            m_picker->setObjectName(QStringLiteral("cmdxz"));
            m_picker->setAutoDefault(false);
            m_picker->setFixedWidth(22);
            connect(m_picker, &QPushButton::clicked, this, &SimpleEditor::pickDepartment);
            h->addWidget(m_picker);
            grid->addLayout(h, f.row, col + 1, 1, 2);
        } else {
            grid->addWidget(box, f.row, col + 1);
        }
        if (f.required) {
            auto* star = new QLabel(QStringLiteral("*"), frame);
            star->setStyleSheet(starStyle);
            grid->addWidget(star, f.row, col + 2);
        }
    }
    if (m_k.fields.size() > 1) {
        grid->setColumnStretch(1, 1);
        grid->setColumnStretch(4, 1);
    }

    m_ok = new QPushButton(m_k.editor.okCaption, this);
    m_ok->setObjectName(QStringLiteral("cmdqd"));
    m_exit = new QPushButton(m_k.editor.exitCaption, this);
    m_exit->setObjectName(QStringLiteral("cmdtc"));
    // Buttons in a QDialog are auto-default unless told otherwise, and Enter in a box could then
    // press one instead of moving on.
    for (QPushButton* b : {m_ok, m_exit}) {
        b->setAutoDefault(false);
        b->setDefault(false);
        b->setFixedSize(1155 / kTwips, 420 / kTwips);
    }
    connect(m_ok, &QPushButton::clicked, this, &SimpleEditor::save);
    connect(m_exit, &QPushButton::clicked, this, &QDialog::reject);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(m_ok);
    buttons->addWidget(m_exit);
    auto* v = new QVBoxLayout(this);
    v->setContentsMargins(6, 6, 6, 6);
    v->addWidget(frame);
    v->addLayout(buttons);
    setFixedSize(m_k.editor.clientWidthTwips / kTwips, m_k.editor.clientHeightTwips / kTwips);

    // Tab order from the kind's description; the disabled department box is never in it.
    ui::chainTabOrder(this, m_k.editor.tabOrder);

    // Cyan focus with the text selected, Enter as Tab (also on a focused button: it presses it),
    // Esc does not close; the arrow keys follow the form's own map (eventFilter).
    ui::TextBoxOptions keys;
    keys.arrowKeys = false;
    keys.escapeCloses = false;
    keys.enterClicksButton = true;
    ui::installTextBoxBehaviour(this, keys);

    // The pinyin box follows each change of the name, including changes made by code, which is why
    // fill has to set the two in a fixed order. A pinyin text typed by hand is replaced when the
    // name changes again.
    if (QLineEdit* name = m_boxes.value(m_k.nameColumn); name && !m_k.pinyinColumn.isEmpty()) {
        connect(name, &QLineEdit::textChanged, this, [this](const QString& text) {
            if (QLineEdit* py = m_boxes.value(m_k.pinyinColumn)) py->setText(pinyinInitials(text));
        });
    }
}

void SimpleEditor::load() {
    if (m_store.readOnly()) m_ok->setEnabled(false);
    // Without the database the labels keep their design captions and nothing is proposed.
    std::optional<db::Connection> c = session::openYearDb();
    if (c) {
        const auto captions = m_store.layoutCaptions(*c);
        for (auto it = captions.begin(); it != captions.end(); ++it)
            if (QLabel* l = m_labels.value(it.key())) l->setText(labelFromLayout(l->text(), it.value()));
    }
    if (addsRecords(m_mode)) {
        // A kind with a code must list codeColumn among its fields, since the box is used here
        // without a null test.
        if (m_k.hasCode() && c) m_boxes.value(m_k.codeColumn)->setText(m_store.proposeCode(*c));
    } else if (m_mode == EditMode::Edit) {
        // A record that cannot be read is not told as deleted.
        try {
            // Opened directly and not through openYearDb, which turns the error into an empty
            // result: here its message is needed for the user.
            db::Connection year = db::Connection::open(session::yearDbPath());
            const std::optional<Record> r = m_store.read(year, m_id);
            if (!r) ui::info(this, m_k.editor.msgGoneOnOpen);
            else fill(*r);
        } catch (const db::DbError& e) {
            ui::info(this, db::failureText(e.message()));
        }
    }
    ui::showStartOfTexts(this);
    if (QWidget* w = findChild<QWidget*>(m_k.editor.firstFocus)) w->setFocus();
}

void SimpleEditor::fill(const Record& r) {
    for (const FieldDef& f : m_k.fields) {
        // The pinyin box waits until the name is in, since setting the name recomputes it. The
        // stored initials written afterwards win over the computed ones; when they are null the
        // computed ones stay.
        if (f.column == m_k.pinyinColumn) continue;
        const QVariant v = r.value(f.column);
        if (!v.isNull()) m_boxes.value(f.column)->setText(v.toString());
    }
    if (!m_k.pinyinColumn.isEmpty()) {
        const QVariant py = r.value(m_k.pinyinColumn);
        if (!py.isNull()) m_boxes.value(m_k.pinyinColumn)->setText(py.toString());
    }
}

// Reads the disabled box too, so a picked department is saved along with the typed columns.
Record SimpleEditor::values() const {
    Record r;
    for (auto it = m_boxes.begin(); it != m_boxes.end(); ++it) r.insert(it.key(), it.value()->text());
    return r;
}

void SimpleEditor::focusColumn(const QString& column) {
    if (QLineEdit* b = m_boxes.value(column)) b->setFocus();
}

void SimpleEditor::clearForNext() {
    // When keepOnAddAnother is empty it matches no column and the whole form is cleared.
    for (const FieldDef& f : m_k.fields)
        if (f.column != m_k.editor.keepOnAddAnother) m_boxes.value(f.column)->clear();
    if (m_k.hasCode()) {
        std::optional<db::Connection> c = session::openYearDb();
        // Proposed afresh after the previous write has ended, so the code just stored counts as
        // taken. Without a database the box is left empty for the user to fill.
        m_boxes.value(m_k.codeColumn)->setText(c ? m_store.proposeCode(*c) : QString());
    }
    focusColumn(m_k.nameColumn);
}

void SimpleEditor::save() {
    const Record v = values();
    // The emptiness tests need no database, so a missing code or name is reported before a
    // transaction is opened.
    core::OutcomeOf<MasterSaved> r = m_store.checkRequired(v);
    if (r.ok()) {
        // Any other mode ends after the emptiness tests; a closed year's archive is never written.
        if (!m_mode || m_store.readOnly()) return;
        r = core::writeInTransaction<core::OutcomeOf<MasterSaved>>(session::yearDbPath(), [&](db::Transaction& tx) {
            return m_mode == EditMode::Edit ? m_store.update(tx, m_id, v) : m_store.add(tx, v);
        });
    }
    // Message and focus are handled separately: a result may carry one without the other. The
    // editor stays open with the typed texts, so the user can correct them and save again.
    if (!r.ok()) {
        if (!r.message.isEmpty()) ui::info(this, r.message);
        if (!r.focus.isEmpty()) focusColumn(r.focus);
        return;
    }
    if (m_mode == EditMode::Edit) {
        // Sent before the message and before closing, so a connected opener can take over the row
        // while the editor still exists.
        emit recordUpdated(r.stored);
        ui::info(this, kModified);
        accept();
        return;
    }
    // "NewAdd" sends no signal but is offered another record just like "Add".
    if (m_mode == EditMode::Add) emit recordAdded(r.stored);
    if (ui::askYesNo(this, kAddedAskAnother)) clearForNext();
    else accept();
}

void SimpleEditor::pickDepartment() {
    if (!g_departmentPicker) return;
    // Emptied first, so that a picker closed without a choice leaves no name from an earlier call
    // and the box keeps its text.
    session::XzBmmc.clear();
    g_departmentPicker(this);
    const QString name = session::XzBmmc.trimmed();
    const FieldDef* dept = m_k.pickerField();
    if (dept && !name.isEmpty()) {
        m_boxes.value(dept->column)->setText(session::XzBmmc);
        ui::showStartOfTexts(m_boxes.value(dept->column));
    }
}

// Gives true when the focus has moved. False tells the event filter to leave the key to the box,
// for example when Left has no target and should move the cursor.
bool SimpleEditor::arrowMove(QLineEdit* box, int key) {
    const ArrowMoves* moves = arrowMovesOf(m_k.editor.arrows, box->objectName());
    if (!moves) return false;
    const QString target = arrowTarget(*moves, key, *box);
    if (target.isEmpty()) return false;
    QLineEdit* to = findChild<QLineEdit*>(target);
    if (!to) return false;
    to->setFocus(Qt::OtherFocusReason);
    return true;
}

bool SimpleEditor::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::KeyPress) {
        auto* box = qobject_cast<QLineEdit*>(watched);
        auto* ke = static_cast<QKeyEvent*>(event);
        // Keys with a modifier pass through, so Shift+Left still extends the selection in the
        // text.
        if (box && ke->modifiers() == Qt::NoModifier &&
            (ke->key() == Qt::Key_Up || ke->key() == Qt::Key_Down || ke->key() == Qt::Key_Left ||
             ke->key() == Qt::Key_Right))
            return arrowMove(box, ke->key());
    }
    return QDialog::eventFilter(watched, event);
}

void showSimpleEditor(MasterKind kind, EditMode mode, qint64 id, QWidget* parent,
                      const QString& caption) {
    SimpleEditor editor(masterKind(kind), mode, id, parent);
    // Replaces the design caption, which the constructor has already set.
    if (!caption.isEmpty()) editor.setWindowTitle(caption);
    ui::execDialog(editor);
}

}  // namespace masterdata

#include "documents/ui/TypeAheadField.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPointer>
#include <QPushButton>
#include <QTimer>

#include "core/Pickers.h"
#include "core/SessionYear.h"
#include "ui/Grid.h"
#include "ui/GridHelpers.h"
#include "ui/TextBoxBehaviour.h"
#include "ui/Twips.h"

namespace documents {

namespace {
using ::ui::px;

// The field's text box shows the start of a name too long for it whenever the user is not
// typing in it: after a choice or a load, and when the focus leaves it. The focus selects the
// whole text, as every text box does, with the caret at the start.
class NameBox : public QLineEdit {
public:
    using QLineEdit::QLineEdit;

protected:
    void focusInEvent(QFocusEvent* e) override {
        QLineEdit::focusInEvent(e);
        if (!hasSelectedText()) return;
        ui::SelectAllText(this);
        // A click that gave the focus selects the text after it has placed the caret.
        if (e->reason() == Qt::MouseFocusReason) {
            QPointer<NameBox> guard(this);
            QTimer::singleShot(0, this, [guard] {
                if (guard && guard->hasSelectedText() && guard->selectedText() == guard->text()) ui::SelectAllText(guard);
            });
        }
    }
    void focusOutEvent(QFocusEvent* e) override {
        QLineEdit::focusOutEvent(e);
        if (e->reason() != Qt::PopupFocusReason) setCursorPosition(0);
    }
};
}  // namespace

TypeAheadField::TypeAheadField(TypeAheadSource source, QWidget* fieldParent, QWidget* window,
                               const QString& fieldName, const QString& buttonName,
                               const QString& popupName)
    : QObject(window), m_src(std::move(source)), m_window(window) {
    m_edit = new NameBox(fieldParent);
    m_edit->setObjectName(fieldName);
    m_edit->setMaxLength(50);
    m_button = new QPushButton(QStringLiteral(">"), fieldParent);
    m_button->setObjectName(buttonName);
    m_button->setFocusPolicy(Qt::StrongFocus);
    m_popup = new ::ui::Grid(window);
    m_popup->setObjectName(popupName);
    m_popup->hide();

    connect(m_edit, &QLineEdit::textChanged, this, &TypeAheadField::textChanged);
    // A name typed over a choice is no longer the chosen record.
    connect(m_edit, &QLineEdit::textEdited, this, [this] { clearChosen(); });
    connect(m_button, &QPushButton::clicked, this, &TypeAheadField::openPicker);
    connect(m_popup, &QAbstractItemView::clicked, this, [this] { chooseRow(); });
    m_edit->installEventFilter(this);
    m_popup->installEventFilter(this);
    // Enter in the field is the field's own, also where the window moves on with Enter.
    ::ui::setEnterAction(m_edit, [this] { enter(); });
}

void TypeAheadField::setPopupGeometry(const QRect& t) {
    m_popup->setGeometry(px(t.x()), px(t.y()), px(t.width()), px(t.height()));
}

void TypeAheadField::setUp() {
    ::ui::InitGridStyle(*m_popup, 1, 4);
    QStringList headers{QString(), QString(), QString(), QString()};
    if (std::optional<db::Connection> c = session::openYearDb(); c && m_src.headers)
        headers = m_src.headers(*c);
    else
        headers[0] = QStringLiteral("id");
    const int widths[4] = {0, m_src.pinyinWidth, m_src.codeWidth, m_src.nameWidth};
    for (int c = 0; c < 4; ++c) {
        m_popup->gridModel()->setCaption(c, headers.value(c));
        m_popup->gridModel()->setHeaderAlignment(c, Qt::AlignCenter);
        m_popup->gridModel()->setColAlignment(c,
                                              c == 0 ? Qt::AlignCenter : (Qt::AlignLeft | Qt::AlignVCenter));
        m_popup->gridModel()->setColWidth(c, widths[c]);
    }
}

void TypeAheadField::setChosen(const QString& text, std::optional<qint64> id, const QString& code) {
    m_ownWrite = true;
    m_edit->setText(text);
    m_edit->setCursorPosition(0);
    m_ownWrite = false;
    m_id = id;
    m_code = code;
}

void TypeAheadField::setText(const QString& text) { m_edit->setText(text); }

void TypeAheadField::setTextKeepingId(const QString& text, std::optional<qint64> id) {
    m_edit->setText(text);
    m_edit->setCursorPosition(0);
    m_id = id;
}

void TypeAheadField::clearChosen() {
    m_id.reset();
    m_code.clear();
}

bool TypeAheadField::popupShown() const { return !m_popup->isHidden(); }

int TypeAheadField::popupRows() const { return m_popup->gridModel()->rows() - 1; }

void TypeAheadField::showPopup() {
    m_popup->show();
    m_popup->raise();
}

void TypeAheadField::hidePopup() {
    // Hidden while it holds the focus (a choice or a click made in it), the list hands the
    // focus back to the box the user typed in.
    const QWidget* focus = QApplication::focusWidget();
    if (focus && (focus == m_popup || m_popup->isAncestorOf(focus))) m_edit->setFocus(Qt::OtherFocusReason);
    m_popup->hide();
}

void TypeAheadField::fill(const SqlQuery& q) {
    m_popup->gridModel()->setRows(1);
    std::optional<db::Connection> c = session::openYearDb();
    if (!c) return;
    db::Recordset rs;
    try {
        rs = c->query(q.sql, q.params);
    } catch (const db::DbError&) {
        return;
    }
    const int n = rs.recordCount();
    if (n == 0) return;
    const int fields[4] = {rs.fieldIndex(QStringLiteral("id")), rs.fieldIndex(QStringLiteral("pysz")),
                           rs.fieldIndex(m_src.codeField), rs.fieldIndex(m_src.nameField)};
    m_popup->setRedraw(false);
    m_popup->gridModel()->appendRows(n);
    int row = 1;
    for (rs.moveFirst(); !rs.eof(); rs.moveNext(), ++row)
        for (int c = 0; c < 4; ++c) {
            if (fields[c] < 0) continue;
            const QVariant v = rs.value(fields[c]);
            if (!v.isNull()) m_popup->gridModel()->setText(row, c, v.toString());
        }
    m_popup->setRedraw(true);
    // Row 1 current; on a shown column, so that the arrow keys move from it.
    m_popup->setCurrentCell(1, 1);
}

void TypeAheadField::textChanged() {
    if (m_skipNextChange) {
        m_skipNextChange = false;
        return;
    }
    if (m_ownWrite) return;
    typeAhead();
}

void TypeAheadField::typeAhead() {
    if (!m_src.typeAhead) return;
    const QString t = m_edit->text().trimmed();
    if (t.isEmpty()) {
        hidePopup();
        return;
    }
    showPopup();
    if (const std::optional<SqlQuery> q = m_src.search ? m_src.search(t) : std::nullopt) fill(*q);
    else
        m_popup->gridModel()->setRows(1);
}

void TypeAheadField::down() {
    if (!m_src.typeAhead) return;
    if (popupShown()) m_popup->setFocus(Qt::OtherFocusReason);
    if (m_edit->text().trimmed().isEmpty()) {
        showPopup();
        if (m_src.all) fill(m_src.all());
    }
}

void TypeAheadField::enter() {
    if (popupRows() > 0) chooseRow();
}

void TypeAheadField::chooseRow() {
    if (popupRows() < 1) return;
    const int r = m_popup->row() >= 1 ? m_popup->row() : 1;
    bool ok = false;
    const qint64 id = m_popup->gridModel()->text(r, 0).toLongLong(&ok);
    const QString code = m_popup->gridModel()->text(r, 2);
    const QString name = m_popup->gridModel()->text(r, 3);
    setChosen(name, ok ? std::optional<qint64>(id) : std::nullopt, code);
    hidePopup();
    emit rowChosen(id, code, name);
}

void TypeAheadField::openPicker() {
    const bool accepted = core::runPicker(m_src.picker, m_window, {.readOnly = m_pickerReadOnly});
    if (m_src.pickerSkipsNextChange) m_skipNextChange = true;
    const std::optional<PickedRecord> r =
        accepted && m_src.pickerResult ? m_src.pickerResult() : std::nullopt;
    if (r) setChosen(r->name, r->id, r->code);
    hidePopup();
    if (r) emit picked();
}

void TypeAheadField::hideOnBackgroundClicks(QWidget* w) {
    if (w) w->installEventFilter(this);
}

bool TypeAheadField::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::MouseButtonPress && watched != m_edit && watched != m_popup) {
        auto* w = static_cast<QWidget*>(watched);
        const auto* me = static_cast<QMouseEvent*>(event);
        // Only the background: a click on one of the widget's controls leaves the pop-up.
        if (!w->childAt(me->position().toPoint())) hidePopup();
        return false;
    }
    if (event->type() != QEvent::KeyPress) return false;
    const auto* k = static_cast<QKeyEvent*>(event);
    const bool isEnter = k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter;
    if (watched == m_edit) {
        if (k->key() == Qt::Key_Down && k->modifiers() == Qt::NoModifier) {
            down();
            return true;
        }
        if (isEnter) {
            enter();
            return true;
        }
        if (k->key() == Qt::Key_Backspace) hidePopup();  // the deletion itself follows
        return false;
    }
    if (watched == m_popup) {
        if (isEnter) {
            chooseRow();
            return true;
        }
        // Up from the first row, and Esc from any, go back to the box; the list stays.
        if ((k->key() == Qt::Key_Up && m_popup->row() == 1) || k->key() == Qt::Key_Escape) {
            m_edit->setFocus(Qt::OtherFocusReason);
            return true;
        }
    }
    return false;
}

}  // namespace documents

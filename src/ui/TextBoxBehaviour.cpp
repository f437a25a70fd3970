/*
 * Gives a window's fields their shared keyboard and focus behaviour through one event filter per
 * window, attached to the window and to the fields found under it. Key presses go to keyPress,
 * which settles numeric filtering, then Enter, then the arrows, and moves the focus by sending the
 * field a Tab. Character limits work apart from this, in a validator that rewrites the text before
 * the box signals a change. The state sits on the widgets as dynamic properties and named child
 * objects, so it goes away with them.
 */
#include "ui/TextBoxBehaviour.h"

#include <QAbstractSpinBox>
#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QEvent>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTimer>
#include <QValidator>

#include <algorithm>

#include "ui/NumberBox.h"

namespace ui {

namespace {

const char* const kNumeric = "ckglNumeric";
const char* const kInstalled = "ckglTextBox";
// The helper classes below declare no Q_OBJECT, so findChild sees only their base class and the
// object name tells them apart. Each name must stay unique among a widget's direct children.
const QString kFilterName = QStringLiteral("ckglTextBoxBehaviour");
const QString kEnterName = QStringLiteral("ckglEnterAction");
const QString kLimitName = QStringLiteral("ckglCharLimit");

// The character limit of a text box, and the guard against half characters. It runs as the
// box's validator, so the text is whole before any change signal; a validator the box had
// before is asked after it.
class CharLimit : public QValidator {
public:
    // The validator in place is remembered before setValidator replaces it; it becomes the inner
    // one.
    explicit CharLimit(QLineEdit* box) : QValidator(box), m_box(box), m_last(box->text()) {
        setObjectName(kLimitName);
        const QValidator* before = box->validator();
        if (before && before != this) m_inner = before;
        box->setValidator(this);
        // validate runs before textChanged, so during an edit m_last still holds the text from
        // before it.
        connect(box, &QLineEdit::textChanged, this, [this](const QString& t) { m_last = t; });
    }

    // -1 means no limit; the guard against half characters works all the same.
    int limit = -1;

    // Edits input and pos in place, and QLineEdit takes both back. The cut half goes first so that
    // it is not counted as a character, and the inner validator judges the text already shortened.
    State validate(QString& input, int& pos) const override {
        dropCutHalf(input, pos);
        if (limit >= 0 && charCount(input) > limit) cutInsertion(input, pos);
        if (m_inner) return m_inner->validate(input, pos);
        return Acceptable;
    }
    void fixup(QString& input) const override {
        if (m_inner) m_inner->fixup(input);
    }

private:
    // Qt cuts text at maxLength UTF-16 units; a first half left at the cut goes.
    void dropCutHalf(QString& input, int& pos) const {
        // Only text that has reached maxLength can have been cut. With maxLength 4, an emoji typed
        // after "abc" leaves its first half at index 3 and pos at 4; the text goes back to "abc"
        // and pos to 3.
        if (input.size() < m_box->maxLength() || pos <= 0 || pos > input.size()) return;
        if (!input.at(pos - 1).isHighSurrogate()) return;
        if (pos < input.size() && input.at(pos).isLowSurrogate()) return;
        input.remove(pos - 1, 1);
        --pos;
    }

    // Keeps the text around the insertion and as much of the inserted text as fits.
    void cutInsertion(QString& input, int& pos) const {
        // The insertion is what lies between the longest common start and end of the old and new
        // text. With limit 5, "XYZ" pasted into the middle of "abcd" gives "abXYZcd": prefix 2,
        // suffix 2, room 1, so "abXcd" remains with the caret at 3.
        const QString& old = m_last;
        const qsizetype most = std::min(old.size(), input.size());
        qsizetype prefix = 0;
        while (prefix < most && old.at(prefix) == input.at(prefix)) ++prefix;
        qsizetype suffix = 0;
        // The bound keeps prefix and suffix from sharing characters: "aa" becoming "aaa" gives
        // prefix 2 and suffix 0.
        while (suffix < most - prefix &&
               old.at(old.size() - 1 - suffix) == input.at(input.size() - 1 - suffix))
            ++suffix;
        // Two different characters can share one half of their surrogate pairs. A boundary inside
        // a pair steps back, so the whole pair counts as changed.
        if (prefix > 0 && input.at(prefix - 1).isHighSurrogate()) --prefix;
        if (suffix > 0 && input.at(input.size() - suffix).isLowSurrogate()) --suffix;
        const QString head = input.left(prefix);
        const QString tail = input.right(suffix);
        const int room = limit - charCount(head) - charCount(tail);
        // Negative room means the old text was itself over the limit, as after the limit was
        // lowered; the text is then simply cut from its end.
        if (room < 0) {
            input = leftChars(input, limit);
            pos = std::min(pos, int(input.size()));
            return;
        }
        const QString kept = leftChars(input.mid(prefix, input.size() - prefix - suffix), room);
        input = head + kept + tail;
        pos = int(head.size() + kept.size());
    }

    QLineEdit* m_box;
    QString m_last;
    // The inner validator is not owned here; once it is deleted this reads null and validate
    // accepts.
    QPointer<const QValidator> m_inner;
};

CharLimit* charLimitOf(const QLineEdit* box) {
    return box->findChild<CharLimit*>(kLimitName, Qt::FindDirectChildrenOnly);
}

// The box's limit as its validator; one the window set since comes to sit behind it.
CharLimit* ensureCharLimit(QLineEdit* box) {
    CharLimit* l = charLimitOf(box);
    if (l && box->validator() == l) return l;
    // With l set, another validator has displaced it. The limit is carried over, and the old
    // object is deleted first so that the look-up by name finds just one.
    const int limit = l ? l->limit : -1;
    delete l;
    l = new CharLimit(box);
    l->limit = limit;
    return l;
}

class EnterAction : public QObject {
public:
    EnterAction(QObject* parent, std::function<void()> f) : QObject(parent), action(std::move(f)) {
        setObjectName(kEnterName);
    }
    std::function<void()> action;
};

EnterAction* enterActionOf(QObject* field) {
    return field->findChild<EnterAction*>(kEnterName, Qt::FindDirectChildrenOnly);
}

bool isEnter(const QKeyEvent* k) { return k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter; }

// A text box of its own (not the editor inside a combo box or spin box).
bool isTextBox(QObject* o) {
    auto* le = qobject_cast<QLineEdit*>(o);
    if (!le) return false;
    QObject* p = le->parent();
    return !qobject_cast<QComboBox*>(p) && !qobject_cast<QAbstractSpinBox*>(p);
}

// The event passes through eventFilter like a real key, so keyPress must let Tab and Backtab
// through or the focus would not move.
void sendTab(QWidget* from, bool forward) {
    QKeyEvent tab(QEvent::KeyPress, forward ? Qt::Key_Tab : Qt::Key_Backtab,
                  forward ? Qt::NoModifier : Qt::ShiftModifier);
    QCoreApplication::sendEvent(from, &tab);
}

class Behaviour : public QObject {
public:
    Behaviour(QWidget* window, const TextBoxOptions& o) : QObject(window), window_(window), opt(o) {
        setObjectName(kFilterName);
    }
    void setOptions(const TextBoxOptions& o) { opt = o; }
    const TextBoxOptions& options() const { return opt; }

protected:
    bool eventFilter(QObject* watched, QEvent* e) override {
        switch (e->type()) {
        case QEvent::FocusIn:
            if (isTextBox(watched)) {
                auto* le = static_cast<QLineEdit*>(watched);
                FocusColorOn(le);
                SelectAllText(le);
                if (static_cast<QFocusEvent*>(e)->reason() == Qt::MouseFocusReason) {
                    // The click that gave the focus would place the caret: select after it.
                    QPointer<QLineEdit> guard(le);
                    QTimer::singleShot(0, le, [guard] { SelectAllText(guard); });
                }
            }
            break;
        case QEvent::FocusOut:
            if (isTextBox(watched)) FocusColorOff(static_cast<QWidget*>(watched));
            break;
        case QEvent::KeyPress:
            return keyPress(watched, static_cast<QKeyEvent*>(e));
        default:
            break;
        }
        // Focus events go on to the widget; only key presses can be consumed.
        return false;
    }

private:
    bool keyPress(QObject* watched, QKeyEvent* k) {
        // An Esc that a field ignores travels up to the window; returning true here keeps it from
        // QDialog, which would reject.
        if (watched == window_) {
            return !opt.escapeCloses && k->key() == Qt::Key_Escape && k->modifiers() == Qt::NoModifier;
        }
        auto* w = qobject_cast<QWidget*>(watched);
        if (!w) return false;

        if (auto* button = qobject_cast<QPushButton*>(w)) {
            if (isEnter(k) && opt.enterClicksButton && button->isEnabled()) {
                button->click();
                return true;
            }
            return false;
        }

        if (isTextBox(w)) {
            auto* le = static_cast<QLineEdit*>(w);
            // Tab and Backtab move the focus, as in any field; they are no typed characters.
            if (isNumericField(le) && !(k->modifiers() & (Qt::ControlModifier | Qt::MetaModifier)) &&
                k->key() != Qt::Key_Tab && k->key() != Qt::Key_Backtab) {
                const QString t = k->text();
                if (!t.isEmpty()) {
                    // A typed character replaces the selection, so it lands at the selection's
                    // start: with "12" of "125" selected, a minus is judged at position 0.
                    const int caret = le->hasSelectedText() ? le->selectionStart() : le->cursorPosition();
                    if (NumKeyFilter(t.at(0).unicode(), caret, le->text()) == 0) return true;
                }
            }
            if (isEnter(k)) return enter(w, opt.enterToTab);
            if (opt.arrowKeys && k->modifiers() == Qt::NoModifier &&
                (k->key() == Qt::Key_Up || k->key() == Qt::Key_Down)) {
                sendTab(w, k->key() == Qt::Key_Down);
                return true;
            }
            return false;
        }

        // Combo and spin boxes end here; opt.arrowKeys is not consulted, so Up and Down still
        // change their value.
        if (isEnter(k)) return enter(w, opt.enterInLists);
        return false;
    }

    bool enter(QWidget* field, bool moveOn) {
        // A field's own action comes before the window's options and runs even when moveOn is
        // false.
        if (EnterAction* a = enterActionOf(field); a && a->action) {
            a->action();
            return true;
        }
        if (!moveOn) return false;
        int key = 13;
        EnterToTab(key, field);
        return true;
    }

    QWidget* window_;
    TextBoxOptions opt;
};

}  // namespace

void installTextBoxBehaviour(QWidget* window, const TextBoxOptions& options) {
    if (!window) return;
    auto* b = window->findChild<Behaviour*>(kFilterName, Qt::FindDirectChildrenOnly);
    if (!b) {
        b = new Behaviour(window, options);
        window->installEventFilter(b);
    } else {
        b->setOptions(options);
    }
    const auto widgets = window->findChildren<QWidget*>();
    for (QWidget* w : widgets) {
        if (auto* button = qobject_cast<QPushButton*>(w)) {
            button->setAutoDefault(false);
            button->setDefault(false);
        }
        // This and the button settings above run on every call, ahead of the kInstalled test, so a
        // validator set since the last call is wrapped again.
        if (isTextBox(w)) ensureCharLimit(static_cast<QLineEdit*>(w));
        const bool field = isTextBox(w) || qobject_cast<QComboBox*>(w) ||
                           qobject_cast<QAbstractSpinBox*>(w) || qobject_cast<QPushButton*>(w);
        // The mark sits on the widget, so a field keeps the filter it got first, even when another
        // window's install finds it.
        if (!field || w->property(kInstalled).toBool()) continue;
        w->setProperty(kInstalled, true);
        w->installEventFilter(b);
    }
}

int charCount(const QString& text) {
    int n = 0;
    // A surrogate pair advances i twice and n once: a letter and an emoji are three units but
    // count 2. A lone half counts as one.
    for (qsizetype i = 0; i < text.size(); ++i, ++n)
        if (text.at(i).isHighSurrogate() && i + 1 < text.size() && text.at(i + 1).isLowSurrogate()) ++i;
    return n;
}

QString leftChars(const QString& text, int maxChars) {
    if (maxChars <= 0) return {};
    qsizetype i = 0;
    for (int n = 0; n < maxChars && i < text.size(); ++n, ++i)
        if (text.at(i).isHighSurrogate() && i + 1 < text.size() && text.at(i + 1).isLowSurrogate()) ++i;
    return text.left(i);
}

void setMaxChars(QLineEdit* box, int maxChars) {
    if (!box) return;
    // The ceiling of 16383 doubles to 32766, which stays within QLineEdit's usual 32767.
    maxChars = std::clamp(maxChars, 0, 32767 / 2);
    CharLimit* l = ensureCharLimit(box);
    l->limit = maxChars;
    // Each character may need two units, so 10 characters allow 20. Twenty plain letters would fit
    // too, which is why the validator does the real counting.
    box->setMaxLength(2 * maxChars);
    if (charCount(box->text()) > maxChars) box->setText(leftChars(box->text(), maxChars));
}

int maxChars(const QLineEdit* box) {
    const CharLimit* l = box ? charLimitOf(box) : nullptr;
    // A limit whose validator has been displaced is not being enforced, so it reports -1 as well.
    return l && box->validator() == l ? l->limit : -1;
}

void setNumericField(QLineEdit* box, bool numeric) {
    if (!box) return;
    // keyPress reads this property at each key, so a change counts from the next one; the key
    // filter needs installTextBoxBehaviour on the box's window.
    box->setProperty(kNumeric, numeric);
    setNumberBox(box, numeric);
}

bool isNumericField(const QLineEdit* box) { return box && box->property(kNumeric).toBool(); }

void setEnterAction(QWidget* field, std::function<void()> action) {
    if (!field) return;
    EnterAction* a = enterActionOf(field);
    if (!action) {
        delete a;
        return;
    }
    if (a) a->action = std::move(action);
    else new EnterAction(field, std::move(action));
}

void SelectAllText(QLineEdit* box) {
    // Selected from the end back to the start, so that the caret stands at the start and a long
    // text shows from its first character.
    if (box) box->setSelection(int(box->text().size()), -int(box->text().size()));
}

void FocusColorOn(QWidget* box) {
    if (!box) return;
    QPalette p = box->palette();
    p.setColor(QPalette::Base, QColor(0, 255, 255));
    box->setPalette(p);
}

void FocusColorOff(QWidget* box) {
    if (!box) return;
    QPalette p = box->palette();
    // Base returns to the application's colour for this kind of widget, not to a colour the box
    // had before FocusColorOn.
    p.setColor(QPalette::Base, QApplication::palette(box).color(QPalette::Active, QPalette::Base));
    box->setPalette(p);
}

void EnterToTab(int& key, QWidget* from) {
    if (key != 13) return;
    if (from) sendTab(from, true);
    // The key is cleared even when from is null.
    key = 0;
}

int NumKeyFilter(int key, int caretPosition, const QString& currentText) {
    const bool digit = key >= '0' && key <= '9';
    // Codes 8, 13 and 27 (Backspace, Enter, Esc) pass, so these keys still work in a numeric box.
    if (!(digit || key == 8 || key == 13 || key == 27 || key == '-' || key == '.')) return 0;
    if (key == '-' && currentText.startsWith(QLatin1Char('-'))) return 0;
    if (key == '-' && caretPosition != 0) return 0;
    if (key == '.' && currentText.trimmed().contains(QLatin1Char('.'))) return 0;
    return key;
}

}  // namespace ui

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

namespace ui {

namespace {

const char* const kNumeric = "ckglNumeric";
const char* const kInstalled = "ckglTextBox";
const QString kFilterName = QStringLiteral("ckglTextBoxBehaviour");
const QString kEnterName = QStringLiteral("ckglEnterAction");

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
                    QTimer::singleShot(0, le, [guard] { if (guard) guard->selectAll(); });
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
        return false;
    }

private:
    bool keyPress(QObject* watched, QKeyEvent* k) {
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

        if (isEnter(k)) return enter(w, opt.enterInLists);
        return false;
    }

    bool enter(QWidget* field, bool moveOn) {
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
        const bool field = isTextBox(w) || qobject_cast<QComboBox*>(w) ||
                           qobject_cast<QAbstractSpinBox*>(w) || qobject_cast<QPushButton*>(w);
        if (!field || w->property(kInstalled).toBool()) continue;
        w->setProperty(kInstalled, true);
        w->installEventFilter(b);
    }
}

void setNumericField(QLineEdit* box, bool numeric) {
    if (box) box->setProperty(kNumeric, numeric);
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
    if (box) box->selectAll();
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
    p.setColor(QPalette::Base, QApplication::palette(box).color(QPalette::Active, QPalette::Base));
    box->setPalette(p);
}

void EnterToTab(int& key, QWidget* from) {
    if (key != 13) return;
    if (from) sendTab(from, true);
    key = 0;
}

int NumKeyFilter(int key, int caretPosition, const QString& currentText) {
    const bool digit = key >= '0' && key <= '9';
    if (!(digit || key == 8 || key == 13 || key == 27 || key == '-' || key == '.')) return 0;
    if (key == '-' && currentText.startsWith(QLatin1Char('-'))) return 0;
    if (key == '-' && caretPosition != 0) return 0;
    if (key == '.' && currentText.trimmed().contains(QLatin1Char('.'))) return 0;
    return key;
}

}  // namespace ui

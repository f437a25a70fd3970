/*
 * Drives a window with synthetic key events and reports where the focus lands. focusAfterKey and
 * typeText aim at a given widget, while press and type ask for the application's focus anew for
 * each key, so a key that moves the focus sends the next one elsewhere. tabChain is built on press
 * and needs an active window first.
 */
#include "support/KeyNav.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QTest>
#include <QWidget>

namespace testenv {

QString focusAfterKey(QWidget& window, QLineEdit* box, const KeyInBox& press) {
    box->setFocus();
    box->setText(press.text);  // a name may fill other boxes: the box's own text is set last
    if (press.selStart >= 0) box->setSelection(press.selStart, press.selLen);
    else box->setCursorPosition(press.cursor);
    QTest::keyClick(box, press.key, press.mods);
    // The window remembers its own focus widget even while it is not the active one.
    const QWidget* f = window.focusWidget();
    return f ? f->objectName() : QString();
}

void typeText(QWidget* w, const QString& text) {
    for (const QChar ch : text) {
        // The character travels as the event's text, so one such as 采 needs no key code.
        QKeyEvent press(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QString(ch));
        QKeyEvent release(QEvent::KeyRelease, Qt::Key_unknown, Qt::NoModifier, QString(ch));
        QApplication::sendEvent(w, &press);
        QApplication::sendEvent(w, &release);
    }
}

void showActive(QWidget& w) {
    w.show();
    QApplication::setActiveWindow(&w);
    w.activateWindow();
    // A failed ASSERT leaves only this function; the calling test runs on.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&w));
}

void press(Qt::Key key, Qt::KeyboardModifiers mods) {
    QWidget* f = QApplication::focusWidget();
    if (!f) {
        ADD_FAILURE() << "no widget has the focus for the key " << int(key);
        return;
    }
    QTest::keyClick(f, key, mods);
}

void type(const QString& text) {
    for (const QChar ch : text) {
        QWidget* f = QApplication::focusWidget();
        if (!f) {
            ADD_FAILURE() << "no widget has the focus for " << QString(ch).toStdString();
            return;
        }
        typeText(f, QString(ch));
    }
}

QString focusName() {
    const QWidget* f = QApplication::focusWidget();
    return f ? f->objectName() : QString();
}

QStringList tabChain(int limit) {
    QStringList chain;
    const QWidget* first = QApplication::focusWidget();
    if (!first) return chain;
    chain << first->objectName();
    for (int i = 0; i < limit; ++i) {
        press(Qt::Key_Tab);
        const QWidget* f = QApplication::focusWidget();
        // Stops before naming the first widget twice; the chain holds at most limit + 1 names.
        if (!f || f == first) break;
        chain << f->objectName();
    }
    return chain;
}

}  // namespace testenv

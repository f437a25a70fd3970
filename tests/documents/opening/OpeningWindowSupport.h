#pragma once
#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QDir>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include "documents/opening/OpeningTestSupport.h"
#include "support/GridText.h"
#include "support/KeyNav.h"
#include "ui/Grid.h"

namespace openingtest {

class OpeningWindowTest : public OpeningTest {
protected:
    template <class T>
    static T* get(QWidget& w, const QString& name) {
        T* c = w.findChild<T*>(name);
        EXPECT_NE(c, nullptr) << name;
        return c;
    }
    static QStringList column(const ui::Grid& g, const QString& key) { return testenv::column(g, key); }
    // Types the text into the box key by key, as a user does (Chinese characters included).
    static void typeText(QWidget* box, const QString& text) { testenv::typeText(box, text); }
    static void retype(QLineEdit* box, const QString& text) {
        box->selectAll();
        QTest::keyClick(box, Qt::Key_Delete);
        typeText(box, text);
    }
    // Chooses an item of a combo box as a click on it does.
    static void choose(QComboBox* combo, const QString& text) {
        const int i = combo->findText(text);
        ASSERT_GE(i, 0) << text;
        combo->setCurrentIndex(i);
        emit combo->activated(i);
    }
    // Shows a dialog active, so that focus moves as on the screen.
    static void showActive(QWidget& w) {
        w.show();
        QApplication::setActiveWindow(&w);
        w.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&w));
    }
    // Grabs the window to CKGL_SCREENSHOT_DIR/<name>.png when the variable is set.
    static void screenshot(QWidget& w, const QString& name) {
        const QString dir = qEnvironmentVariable("CKGL_SCREENSHOT_DIR");
        if (dir.isEmpty()) return;
        QDir().mkpath(dir);
        w.grab().save(dir + "/" + name + ".png");
    }
};

}  // namespace openingtest

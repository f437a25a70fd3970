// The keyboard after a modal window: the window that opened it is active again, on the control
// that had the focus; the date picker is one stop of the Tab order.
#include <gtest/gtest.h>

#include <QApplication>
#include <QDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QTimer>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QVBoxLayout>

#include <cstdlib>
#include <initializer_list>

#include "ui/DatePicker.h"
#include "ui/MessageService.h"
#include "ui/TextBoxBehaviour.h"

namespace {

void showActive(QWidget& w) {
    w.show();
    QApplication::setActiveWindow(&w);
    w.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&w));
}

// A window with a name box, a date picker, a remark box and a button that opens a modal dialog,
// which itself can open a second one.
class ModalReturnTest : public ::testing::Test {
protected:
    void SetUp() override {
        window.setObjectName("frmowner");
        auto* layout = new QVBoxLayout(&window);
        name = new QLineEdit(&window);
        name->setObjectName("txtmc");
        date = new ui::DatePicker(&window);
        date->setObjectName("dtpdqrq");
        date->setDate(QDate(2024, 3, 15));
        remark = new QLineEdit(&window);
        remark->setObjectName("txtbz");
        open = new QPushButton("新增(&A)", &window);
        open->setObjectName("cmdxz");
        close = new QPushButton("退出(&X)", &window);
        close->setObjectName("cmdtc");
        for (QWidget* w : std::initializer_list<QWidget*>{name, date, remark, open, close}) layout->addWidget(w);
        QObject::connect(close, &QPushButton::clicked, &window, &QWidget::close);
        QObject::connect(open, &QPushButton::clicked, &window, [this] {
            QDialog editor(&window);
            editor.setObjectName("frmeditor");
            auto* box = new QLineEdit(&editor);
            box->setObjectName("txtdialog");
            ui::execDialog(editor);
        });
    }

    QWidget window;
    QLineEdit* name = nullptr;
    ui::DatePicker* date = nullptr;
    QLineEdit* remark = nullptr;
    QPushButton* open = nullptr;
    QPushButton* close = nullptr;
};

TEST_F(ModalReturnTest, TheOpenerIsActiveAgainOnItsControlAfterOneOrTwoModalWindowsClosed) {
    // The dialogs close as a user closes them: shown, active, then ended; the second opens from
    // inside the first and both close one right after the other.
    for (const bool nested : {false, true}) {
        SCOPED_TRACE(nested ? "two in a row" : "one");
        showActive(window);
        open->setFocus();
        int shown = 0;
        ui::DialogInterceptor guard([&](QDialog& d) {
            ++shown;
            showActive(d);
            if (nested && d.objectName() == "frmeditor") {
                QDialog second(&d);
                second.setObjectName("frmsecond");
                ui::execDialog(second);
                EXPECT_TRUE(QTest::qWaitFor([&] { return QApplication::activeWindow() == &d; }))
                    << "the first dialog has the keys again";
            }
            d.reject();
        });
        QTest::keyClick(open, Qt::Key_Space);
        EXPECT_EQ(shown, nested ? 2 : 1);
        ASSERT_TRUE(QTest::qWaitFor([&] { return QApplication::activeWindow() == &window; }));
        EXPECT_EQ(QApplication::focusWidget(), open);
        // The window's keys work without a click: Alt+X closes it.
        QSignalSpy closed(close, &QPushButton::clicked);
        QTest::keyClick(&window, Qt::Key_X, Qt::AltModifier);
        ASSERT_TRUE(closed.count() > 0 || closed.wait(2000));
        EXPECT_FALSE(window.isVisible());
    }
}

TEST_F(ModalReturnTest, AMessageBoxStandsCentredOnItsWindowWithItsTitle) {
    window.resize(700, 460);
    showActive(window);
    window.move(40, 30);
    // A long text widens the box after Qt placed it: it is centred again.
    for (const QString& text : {QString("保存成功!"), QString(60, QChar(0x5b57))}) {
        SCOPED_TRACE(text.toStdString());
        auto box = ui::createMessageBox(&window, text, ui::Icon::Information, ui::Buttons::Ok, ui::Answer::Ok);
        box->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(box.get()));
        EXPECT_EQ(box->windowTitle(), QString("系统提示"));
        const QPoint offset = box->frameGeometry().center() - window.frameGeometry().center();
        EXPECT_LE(std::abs(offset.x()), 1);
        EXPECT_LE(std::abs(offset.y()), 1);
    }
}

TEST_F(ModalReturnTest, TheDatePickerIsOneTabStopAndEnterLeavesItToo) {
    ui::installTextBoxBehaviour(&window);
    showActive(window);
    name->setFocus();
    QTest::keyClick(name, Qt::Key_Tab);
    ASSERT_EQ(QApplication::focusWidget(), date);
    QTest::keyClick(date, Qt::Key_Tab);
    EXPECT_EQ(QApplication::focusWidget(), remark) << "year, month and day are one stop";
    QTest::keyClick(remark, Qt::Key_Backtab);
    ASSERT_EQ(QApplication::focusWidget(), date);
    QTest::keyClick(date, Qt::Key_Backtab);
    EXPECT_EQ(QApplication::focusWidget(), name);
    // Enter moves on as Tab does; Left, Right and Up still work inside the picker.
    date->setFocus();
    QTest::keyClick(date, Qt::Key_Right);
    QTest::keyClick(date, Qt::Key_Right);
    QTest::keyClick(date, Qt::Key_Up);
    EXPECT_EQ(QApplication::focusWidget(), date);
    EXPECT_NE(date->date(), QDate(2024, 3, 15)) << "Up changes the part under the caret";
    QTest::keyClick(date, Qt::Key_Return);
    EXPECT_EQ(QApplication::focusWidget(), remark);
}

}  // namespace

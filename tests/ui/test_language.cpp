/*
 * Checks process-wide set-up, namely default locale, translators and application style, through
 * the texts and pixels of ordinary Qt widgets, and also the message boxes built by
 * createMessageBox. The language stays in force once installed, and the dialog tests take it as
 * given, so they build on an installation made earlier in the process. The style tests install the
 * program's style themselves and compare each widget's image with the one a separate Fusion style
 * draws.
 */
#include <gtest/gtest.h>

#include "support/QtPrint.h"

#include <QApplication>
#include <QCalendarWidget>
#include <QComboBox>
#include <QDateEdit>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPrintDialog>
#include <QPrinter>
#include <QPushButton>
#include <QScrollBar>
#include <QSpinBox>
#include <QStyle>
#include <QStyleFactory>
#include <QTest>
#include <QToolButton>
#include <QTranslator>
#include <functional>
#include <memory>

#include "ui/DatePicker.h"
#include "ui/Language.h"
#include "ui/MessageService.h"

namespace {

// Searches the whole child tree, so buttons inside a nested button box are found too. The order
// follows that tree, not the screen, so callers ask with contains.
QStringList buttonTexts(const QWidget& w) {
    QStringList out;
    for (const QPushButton* b : w.findChildren<QPushButton*>()) out << b->text();
    return out;
}

QApplication& app() { return *qApp; }

TEST(ChineseLanguage, DatesAndCalendarsAreChineseWhateverTheSystemLocale) {
    // An English default first, so that the Chinese results below can only come from the install
    // call.
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    EXPECT_TRUE(ui::installChineseLanguage(app())) << "Qt's Chinese translations are installed";
    // Made after the install call because a default-constructed QLocale takes the default that
    // holds at that moment.
    const QLocale l;
    EXPECT_EQ(l.language(), QLocale::Chinese);
    EXPECT_EQ(l.territory(), QLocale::China);
    EXPECT_EQ(l.monthName(1), QString("一月"));
    EXPECT_EQ(l.standaloneMonthName(12), QString("十二月"));
    EXPECT_EQ(l.dayName(1), QString("星期一"));

    QCalendarWidget calendar;
    calendar.setSelectedDate(QDate(2024, 3, 15));
    // Found by the object name Qt gives this button; the ASSERT stops the test before a null
    // pointer is used.
    auto* month = calendar.findChild<QToolButton*>("qt_calendar_monthbutton");
    ASSERT_NE(month, nullptr);
    EXPECT_EQ(month->text(), QString("三月"));
}

TEST(ChineseLanguage, StandardDialogsShowQtsChineseTexts) {
    QFileDialog open;
    // A native dialog takes its texts from the platform and has no Qt buttons or labels to search.
    open.setOption(QFileDialog::DontUseNativeDialog);
    open.setAcceptMode(QFileDialog::AcceptOpen);
    EXPECT_TRUE(buttonTexts(open).contains("打开(&O)")) << buttonTexts(open).join("|").toStdString();
    EXPECT_TRUE(buttonTexts(open).contains("取消"));
    QStringList labels;
    for (const QLabel* l : open.findChildren<QLabel*>()) labels << l->text();
    EXPECT_TRUE(labels.contains("查找范围：")) << labels.join("|").toStdString();

    QFileDialog save;
    save.setOption(QFileDialog::DontUseNativeDialog);
    save.setAcceptMode(QFileDialog::AcceptSave);
    EXPECT_TRUE(buttonTexts(save).contains("保存(&S)")) << buttonTexts(save).join("|").toStdString();

    QPrinter printer;
    QPrintDialog print(&printer);
    EXPECT_EQ(print.windowTitle(), QString("打印"));
    EXPECT_TRUE(buttonTexts(print).contains("打印(&P)")) << buttonTexts(print).join("|").toStdString();
}

TEST(ChineseLanguage, ASecondInstallChangesNothing) {
    const int before = int(app().findChildren<QTranslator*>().size());
    EXPECT_TRUE(ui::installChineseLanguage(app()));
    EXPECT_EQ(int(app().findChildren<QTranslator*>().size()), before);
    ui::installPasswordMask(app());
    const QStyle* style = QApplication::style();
    ui::installPasswordMask(app());
    EXPECT_EQ(QApplication::style(), style);
}

TEST(PasswordMask, EveryPasswordBoxShowsAStarPerCharacter) {
    // QLineEdit asks its style for the mask character, so the stars depend on the program's style
    // being in place already.
    QLineEdit box;
    box.setEchoMode(QLineEdit::Password);
    box.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&box));
    QTest::keyClicks(&box, "ab1");
    EXPECT_EQ(box.text(), QString("ab1"));
    EXPECT_EQ(box.displayText(), QString("***"));
    // Two characters but six UTF-8 bytes: the mask counts characters, so two stars.
    box.setText("密码");
    EXPECT_EQ(box.displayText(), QString("**"));
    QLineEdit plain;
    plain.setText("ab");
    EXPECT_EQ(plain.displayText(), QString("ab"));
}

// ---- message boxes

TEST(MessageBoxLook, ABoxIsWideEnoughForItsTitleBesideTheFrameButtons) {
    // The default font stands in if none is registered for that class. The least width is the bold
    // title plus 4 * 24 = 96 pixels.
    QFont titleFont = QApplication::font("QMdiSubWindowTitleBar");
    titleFont.setBold(true);
    const QFontMetrics fm(titleFont);
    // The title beside a window icon and three frame buttons of at least 24 pixels each.
    const int needed = fm.horizontalAdvance("系统提示") + 4 * 24;
    struct Case {
        const char* text;
        ui::Icon icon;
        ui::Buttons buttons;
    };
    // The texts are short or empty, so the box can't count on its text to reach the width the
    // title needs.
    const Case cases[] = {
        {"修改成功！", ui::Icon::Information, ui::Buttons::Ok},
        {"是", ui::Icon::Question, ui::Buttons::YesNo},
        {"", ui::Icon::Warning, ui::Buttons::OkCancel},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        auto box = ui::createMessageBox(nullptr, c.text, c.icon, c.buttons, ui::Answer::Ok);
        EXPECT_EQ(box->windowTitle(), QString("系统提示"));
        EXPECT_EQ(box->text(), QString(c.text));
        box->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(box.get()));
        EXPECT_GE(box->width(), needed);
        EXPECT_GE(box->width(), ui::titleWidth(*box));
        // A later layout pass sizes the box again: it stays wide enough.
        QCoreApplication::postEvent(box.get(), new QEvent(QEvent::LayoutRequest));
        QCoreApplication::sendPostedEvents(box.get(), QEvent::LayoutRequest);
        EXPECT_GE(box->width(), needed);
        box->close();
    }
}

TEST(MessageBoxLook, ALongTextKeepsTheWidthItNeeds) {
    // Five characters twelve times make 60 without a line break, against four in the title. The
    // strict comparison below shows that the title's width is a lower limit and not a fixed width.
    const QString text = QString("库存不足，") .repeated(12);
    auto box = ui::createMessageBox(nullptr, text, ui::Icon::Warning, ui::Buttons::Ok, ui::Answer::Ok);
    box->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(box.get()));
    EXPECT_GT(box->width(), ui::titleWidth(*box));
    EXPECT_EQ(box->button(QMessageBox::Ok)->text(), QString("确定"));
}

TEST(MessageBoxLook, ButtonsAndDefaultOfEachKind) {
    struct Case {
        ui::Buttons buttons;
        ui::Answer wanted;
        QStringList texts;
        QMessageBox::StandardButton defaultButton;
    };
    // A wanted answer without a button in the box falls back to the affirmative one: No in an Ok
    // box gives Ok, and Ok in a Yes/No box gives Yes. Where the button exists, as No or Cancel
    // here, it becomes the default.
    const Case cases[] = {
        {ui::Buttons::Ok, ui::Answer::No, {"确定"}, QMessageBox::Ok},
        {ui::Buttons::YesNo, ui::Answer::No, {"是(&Y)", "否(&N)"}, QMessageBox::No},
        {ui::Buttons::YesNo, ui::Answer::Ok, {"是(&Y)", "否(&N)"}, QMessageBox::Yes},
        {ui::Buttons::OkCancel, ui::Answer::Cancel, {"确定", "取消"}, QMessageBox::Cancel},
    };
    for (const Case& c : cases) {
        auto box = ui::createMessageBox(nullptr, "确认", ui::Icon::Question, c.buttons, c.wanted);
        QStringList texts;
        for (QAbstractButton* b : box->buttons()) texts << b->text();
        texts.sort();
        QStringList expected = c.texts;
        expected.sort();
        EXPECT_EQ(texts, expected);
        EXPECT_EQ(box->defaultButton(), box->button(c.defaultButton));
    }
}

}  // namespace

namespace {

// A scroll bar as `style` draws it in the state `set` gives it.
QImage scrollBarImage(QStyle* style, Qt::Orientation o, const std::function<void(QScrollBar&)>& set) {
    // A new bar for each call, so no state of the widget itself carries over from one draw to the
    // next.
    QScrollBar bar(o);
    bar.setStyle(style);
    bar.resize(o == Qt::Vertical ? QSize(16, 300) : QSize(400, 16));
    set(bar);
    QImage img(bar.size(), QImage::Format_ARGB32_Premultiplied);
    // A new QImage holds uninitialised memory; without the fill, pixels the style leaves unpainted
    // could differ between equal draws.
    img.fill(Qt::white);
    bar.render(&img);
    return img;
}

}  // namespace

// The program's style keeps the images of its scroll bars: each state still looks as the base
// style draws it, also when the same size was drawn before in another state.
TEST(ProgramStyle, AScrollBarLooksAsItsBaseStyleDrawsItInEveryState) {
    ui::installPasswordMask(app());
    // Kept in a unique_ptr because QWidget::setStyle takes no ownership; it has to outlive the
    // bars it draws.
    std::unique_ptr<QStyle> base(QStyleFactory::create(QStringLiteral("Fusion")));
    struct Case {
        const char* name;
        Qt::Orientation orientation;
        std::function<void(QScrollBar&)> set;
    };
    // Returns a function that copies the three numbers, since they are gone when range returns.
    // The range is set before the value because setValue clamps: against the default maximum of
    // 99, a value of 500 would become 99.
    const auto range = [](int max, int value, int page) {
        return [=](QScrollBar& b) {
            b.setRange(0, max);
            b.setPageStep(page);
            b.setValue(value);
        };
    };
    // The vertical bars all measure 16 x 300, so an image found by size alone could be the wrong
    // one. "top again" returns to a state drawn before, after another has come between. The
    // slider's share of the groove is page / (maximum + page), down to a minimum length: 20 / 1020
    // for "top", 400 / 1400 for the longer slider.
    const Case cases[] = {
        {"top", Qt::Vertical, range(1000, 0, 20)},
        {"middle", Qt::Vertical, range(1000, 500, 20)},
        {"top again", Qt::Vertical, range(1000, 0, 20)},
        {"top in other colours", Qt::Vertical,
         [&](QScrollBar& b) {
             range(1000, 0, 20)(b);
             QPalette p = b.palette();
             for (QPalette::ColorRole r : {QPalette::Window, QPalette::Button, QPalette::Base}) p.setColor(r, QColor(200, 40, 40));
             b.setPalette(p);
         }},
        {"a longer slider", Qt::Vertical, range(1000, 0, 400)},
        {"a longer list", Qt::Vertical, range(5000, 0, 20)},
        {"disabled", Qt::Vertical, [&](QScrollBar& b) { range(1000, 500, 20)(b); b.setEnabled(false); }},
        {"left", Qt::Horizontal, range(300, 0, 50)},
        {"right", Qt::Horizontal, range(300, 300, 50)},
        {"right to left", Qt::Horizontal, [&](QScrollBar& b) { range(300, 100, 50)(b); b.setLayoutDirection(Qt::RightToLeft); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const QImage kept = scrollBarImage(QApplication::style(), c.orientation, c.set);
        EXPECT_TRUE(kept == scrollBarImage(base.get(), c.orientation, c.set));
        EXPECT_TRUE(kept == scrollBarImage(QApplication::style(), c.orientation, c.set)) << "drawn from the kept image";
    }
}

// Buttons, combo boxes and date and spin boxes drawn by the program's style look as the base
// style draws them, enabled and then disabled, and one look never stands in for another.
TEST(ProgramStyle, ControlsLookAsTheBaseStyleDrawsThem) {
    ui::installPasswordMask(app());
    std::unique_ptr<QStyle> base(QStyleFactory::create(QStringLiteral("Fusion")));
    const auto image = [](QWidget& w, bool enabled) {
        w.setEnabled(enabled);
        w.resize(140, 28);
        QImage img(w.size(), QImage::Format_ARGB32_Premultiplied);
        img.fill(Qt::white);
        w.render(&img);
        return img;
    };
    // Each kind twice: in the program's style, and in the base style.
    struct Pair {
        std::unique_ptr<QWidget> ours, theirs;
    };
    const std::function<QWidget*()> makers[] = {
        [] { return new QPushButton(QStringLiteral("查询(&Q)")); },
        [] {
            auto* c = new QComboBox;
            c->addItem(QStringLiteral("全部仓库"));
            return c;
        },
        [] {
            auto* d = new ui::DatePicker;
            d->setDate(QDate(2024, 1, 15));
            return d;
        },
        [] { return new QSpinBox; },
    };
    for (const auto& make : makers) {
        Pair p{std::unique_ptr<QWidget>(make()), std::unique_ptr<QWidget>(make())};
        // The pair is destroyed at the end of each round, before base, which its widgets still
        // refer to.
        p.theirs->setStyle(base.get());
        // Enabled comes round again after disabled: the same widget must not go on showing its
        // disabled image.
        for (const bool enabled : {true, false, true}) {
            SCOPED_TRACE(std::string(p.ours->metaObject()->className()) + (enabled ? " enabled" : " disabled"));
            EXPECT_TRUE(image(*p.ours, enabled) == image(*p.theirs, enabled));
        }
    }
}

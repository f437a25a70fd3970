/*
 * Builds the navigation screen, alone or inside the main window, and checks it from the outside:
 * where it is placed, which panel a group label brings up, which menu entry a control stands for,
 * and how labels and buttons look under the pointer. Controls are found by object name, and sizes
 * given in twips become pixels at 15 to the pixel. The started flag and the user name live in the
 * session and are shared by all tests, so a test that depends on them sets them before it builds a
 * screen. Clicks and pointer moves are simulated, and their effects are read from widgets,
 * recorded messages, intercepted dialogs and captured addresses.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QDialog>
#include <QDesktopServices>
#include <QMouseEvent>
#include <QTest>
#include <QUrl>

#include "app/MainWindow.h"
#include "app/Navigation.h"
#include "app/Shell.h"
#include "core/Session.h"
#include "support/TestEnv.h"
#include "ui/ImageButton.h"

namespace {

// Catches addresses that would otherwise go to the desktop's browser. QDesktopServices finds the
// receiving slot by its name at run time, so the class needs Q_OBJECT, and renaming the slot means
// changing the string in the constructor too.
class UrlSink : public QObject {
    Q_OBJECT
public:
    UrlSink() {
        for (const char* s : {"http", "https"}) QDesktopServices::setUrlHandler(s, this, "open");
    }
    // Handlers are registered for the whole process, so they are taken back here and a later test
    // does not inherit them.
    ~UrlSink() override {
        for (const char* s : {"http", "https"}) QDesktopServices::unsetUrlHandler(s);
    }
    QList<QUrl> urls;
public slots:
    void open(const QUrl& u) { urls << u; }
};

// Delivers one button-less move straight to the widget, in that widget's own coordinates. The real
// pointer stays where it is and no other widget is told that it was left, so several widgets can
// be in their hover state at once; HoverColours relies on this.
void moveOver(QWidget* w, QPoint at = QPoint(2, 2)) {
    QMouseEvent e(QEvent::MouseMove, at, w->mapToGlobal(at), Qt::NoButton, Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(w, &e);
}

class NavigationTest : public testenv::DataFolderTest {
protected:
    void SetUp() override {
        DataFolderTest::SetUp();
        // Some tests close the main window. With Qt's default setting, closing the last window
        // would ask the application object, which the tests share, to quit.
        QApplication::setQuitOnLastWindowClosed(false);
        loginAsSystem(QDate(2024, 3, 5));
    }
    // Searches all descendants by type and name. A missing child is recorded as a failure, but
    // null is still returned, because the fatal ASSERT macros cannot be used in a function that
    // returns a value. A control with the right name but another class counts as missing.
    template <class T = QWidget> T* get(QWidget& w, const char* name) {
        T* c = w.findChild<T*>(name);
        EXPECT_NE(c, nullptr) << name;
        return c;
    }
    // Asks isHidden, not isVisible: a child of a screen that was never shown is not visible, yet
    // counts as hidden only if it was hidden itself. This lets tests ask about panels without
    // showing the screen. The names come back in the order of this list, which the comparisons
    // depend on.
    QStringList visiblePanels(app::NavigationScreen& nav) {
        QStringList out;
        for (const char* p : {"PicJbxx", "PicRkgl", "PicCkgl", "PicKcgl", "PicXtwh"})
            if (!get(nav, p)->isHidden()) out << p;
        return out;
    }
};

// The expected offsets centre a block of 15660 x 11135 twips in the outer size: (19320 - 15660) /
// 2 = 1830 and (15480 - 11135) / 2 = 2172.5. If one condition fails, both coordinates are zero: a
// window 15330 wide gets no vertical offset either, although its height would allow one. The first
// two rows differ in the screen alone.
TEST_F(NavigationTest, PlacementFollowsScreenAndWindowSize) {
    struct {
        QSize screen;
        QSizeF outer;
        QPointF want;
    } cases[] = {
        {{1024, 768}, {19320, 15480}, {0, 0}},        // not wider than 1024 pixels
        {{1280, 1024}, {19320, 15480}, {1830, 2172.5}},
        {{1280, 1024}, {15330, 15480}, {0, 0}},       // window not wide enough
        {{1280, 1024}, {19320, 10640}, {0, 0}},       // not high enough
        {{1920, 1080}, {28800, 15750}, {6570, 2307.5}},
    };
    for (const auto& k : cases) {
        const QPointF p = app::navPlacementTwips(k.screen, k.outer);
        EXPECT_DOUBLE_EQ(p.x(), k.want.x());
        EXPECT_DOUBLE_EQ(p.y(), k.want.y());
    }
    EXPECT_EQ(app::navLoadPlacementTwips({1024, 768}), QPointF(0, 0));
    // 1920 twips are 128 pixels, which is half of 1280 - 1024 and also half of 1024 - 768.
    EXPECT_EQ(app::navLoadPlacementTwips({1280, 1024}), QPointF(1920, 1920));
}

// Before the system start the stock groups offer only the three stock reports, which work then as
// their menu items do; 仓库管理, which has none of them, cannot be chosen.
TEST_F(NavigationTest, StockGroupsNeedAStartedSystemButTheStockReports) {
    // Two links, one on each of two panels, for each of the three stock reports.
    const QStringList stockLinks{"Lblrk6", "Lblrk7", "Lblrk8", "Lblck6", "Lblck7", "Lblck8"};
    for (short started : {0, 1}) {
        SCOPED_TRACE(started);
        session::QybzFlag = started;
        // A new screen for each value of the flag, built after the flag is set.
        app::NavigationScreen nav(nullptr);
        EXPECT_EQ(nav.size(), QSize(1024, 669));
        EXPECT_EQ(visiblePanels(nav), QStringList({"PicJbxx"}));
        EXPECT_EQ(get(nav, "Imgbackcolor")->y(), 2030 / 15);
        for (const char* l : {"lblrkgl", "lblckgl"}) EXPECT_TRUE(get(nav, l)->isEnabled()) << l;
        EXPECT_EQ(get(nav, "lblkcgl")->isEnabled(), bool(started));
        for (const char* l : {"lbljbxx", "lblxtwh", "lbltcxt"}) EXPECT_TRUE(get(nav, l)->isEnabled()) << l;
        for (const char* panel : {"PicRkgl", "PicCkgl", "PicKcgl"})
            for (QWidget* c : get(nav, panel)->findChildren<QWidget*>()) {
                // Widgets that stand for no menu entry are skipped; the rule about the start is
                // checked for entries alone.
                if (app::NavigationScreen::entryOf(c->objectName()).isEmpty()) continue;
                EXPECT_EQ(c->isEnabled(), started || stockLinks.contains(c->objectName())) << c->objectName().toStdString();
                // A button that waits for the start looks so: the disabled picture.
                if (auto* b = qobject_cast<ui::ImageButton*>(c)) {
                    EXPECT_EQ(b->look(), started ? ui::ImageButton::Look::Normal : ui::ImageButton::Look::Disabled)
                        << c->objectName().toStdString();
                }
            }
    }
    // Reached as a user reaches them: the group, then the link opens the report.
    session::QybzFlag = 0;
    // From here the screen sits in a main window, so a click can be followed through to the child
    // form it opens.
    app::MainWindow mw;
    mw.show();
    app::NavigationScreen& nav = *mw.navigation();
    QTest::mouseClick(get(nav, "lblckgl"), Qt::LeftButton);
    ASSERT_EQ(visiblePanels(nav), QStringList({"PicCkgl"}));
    QTest::mouseClick(get(nav, "Lblck6"), Qt::LeftButton);
    EXPECT_NE(app::findChildForm(&mw, "frmbbcx_kcmx"), nullptr);
    // This button is on the panel that was just opened, so it is its disabled state, not a hidden
    // panel, that keeps the form from appearing.
    QTest::mouseClick(get(nav, "UCxsck"), Qt::LeftButton);
    EXPECT_EQ(app::findChildForm(&mw, "frmckgl_ckgl_xsckgl"), nullptr) << "the documents wait for the start";

    // Greyed things have no hover: the pointer over them changes nothing.
    auto* button = get<ui::ImageButton>(nav, "UCxsck");
    auto* star = get<app::NavLabel>(nav, "Lblck1");
    // A widget's palette answers for its current state, so for this disabled link the call gives
    // the greyed colour, the same one that is compared after the pointer has passed.
    const QColor starText = star->palette().color(QPalette::WindowText);
    EXPECT_NE(star->palette().color(QPalette::Disabled, QPalette::WindowText), QColor(Qt::black)) << "greyed";
    // The moves are given to the main window in its coordinates, so Qt itself works out which
    // widget is under the pointer, unlike moveOver, which names the receiver.
    QTest::mouseMove(&mw, button->mapTo(&mw, QPoint(3, 3)));
    QTest::mouseMove(&mw, star->mapTo(&mw, star->rect().center()));
    QApplication::processEvents();
    EXPECT_EQ(button->look(), ui::ImageButton::Look::Disabled);
    EXPECT_EQ(star->palette().color(QPalette::WindowText), starText);
}

TEST_F(NavigationTest, ChoosingAGroupShowsOnlyItsPanel) {
    session::QybzFlag = 1;
    app::NavigationScreen nav(nullptr);
    nav.show();
    // Bar positions are in twips; adding 7 before dividing by 15 rounds to the nearest pixel, so
    // 3360 gives 224. The last row repeats the one before it: choosing the group already chosen
    // must leave panel and bar as they are.
    struct {
        const char* label;
        const char* panel;
        int barTop;
    } groups[] = {{"lblrkgl", "PicRkgl", 2700}, {"lblckgl", "PicCkgl", 3360}, {"lblkcgl", "PicKcgl", 4050},
                  {"lblxtwh", "PicXtwh", 4740}, {"lbljbxx", "PicJbxx", 2030}, {"lbljbxx", "PicJbxx", 2030}};
    for (const auto& g : groups) {
        QTest::mouseClick(get(nav, g.label), Qt::LeftButton);
        EXPECT_EQ(visiblePanels(nav), QStringList({g.panel})) << g.label;
        EXPECT_EQ(get(nav, "Imgbackcolor")->y(), (g.barTop + 7) / 15) << g.label;
    }
    // A greyed group cannot be chosen.
    session::QybzFlag = 0;
    // A second screen, built after the flag is cleared; its first panel must still be showing
    // after the click.
    app::NavigationScreen off(nullptr);
    off.show();
    QTest::mouseClick(get(off, "lblkcgl"), Qt::LeftButton);
    EXPECT_EQ(visiblePanels(off), QStringList({"PicJbxx"}));
}

TEST_F(NavigationTest, ButtonsAndLinksStandForTheirMenuEntries) {
    // Several controls may share one entry: UCgys, Lbldrk1 and Lbldck1 all lead to jbxx_gysgl. The
    // table holds every image button but not every link; Lblck6, for instance, is left out.
    const std::pair<const char*, const char*> map[] = {
        {"UCkh", "jbxx_khgl"}, {"UCgys", "jbxx_gysgl"}, {"UCsp", "jbxx_spgl"}, {"UCck", "jbxx_ckgl"},
        {"UCbm", "jbxx_bmgl"}, {"UCyg", "jbxx_yggl"}, {"UCdw", "jbxx_qtgl_spdwgl"}, {"Lbldjb1", "jbxx_qcxx_qckc"},
        {"UCcgrk", "ckgl_rkgl_cgrk"}, {"UCxsth", "ckgl_rkgl_xsth"}, {"UCscrk", "ckgl_rkgl_scrk"},
        {"UClyth", "ckgl_rkgl_lyth"}, {"UCjchr", "ckgl_rkgl_jchr"}, {"UCjr", "ckgl_rkgl_jr"},
        {"Lblrk1", "bbcx_cgbb_spcghzb"}, {"Lblrk2", "bbcx_cgbb_ygcghzb"}, {"Lblrk3", "bbcx_qtbb_jrjchzb"},
        {"Lblrk4", "bbcx_qtbb_spschzb"}, {"Lblrk5", "bbcx_qtbb_splyhzb"}, {"Lblrk6", "bbcx_kcmxbb"},
        {"Lblrk7", "bbcx_kcjetj"}, {"Lblrk8", "bbcx_crktj"}, {"Lbldrk1", "jbxx_gysgl"}, {"Lbldrk2", "jbxx_khgl"},
        {"Lbldrk3", "jbxx_spgl"}, {"Lbldrk4", "jbxx_bmgl"}, {"Lbldrk5", "jbxx_ckgl"}, {"Lbldrk6", "jbxx_yggl"},
        {"UCxsck", "ckgl_ckgl_xsck"}, {"UCcgth", "ckgl_ckgl_cgth"}, {"UClyck", "ckgl_ckgl_lyck"},
        {"UCjrhc", "ckgl_ckgl_jrhc"}, {"UCjc", "ckgl_ckgl_jc"}, {"Lblck1", "bbcx_xsbb_spxshzb"},
        {"Lblck2", "bbcx_xsbb_ygxshzb"}, {"Lblck3", "bbcx_qtbb_jrjchzb"}, {"Lblck8", "bbcx_crktj"},
        {"Lbldck1", "jbxx_gysgl"}, {"Lbldck6", "jbxx_yggl"},
        {"UCbsby", "ckgl_bsby"}, {"UCspcz", "ckgl_spcz"}, {"UCckdb", "ckgl_ckdb"}, {"UCkcpd", "ckgl_kcpd"},
        {"Lblkc1", "bbcx_ckbb_spsyhzb"}, {"Lblkc2", "bbcx_ckbb_spsymxb"}, {"Lblkc3", "bbcx_ckbb_ckdbhzb"},
        {"Lblkc4", "bbcx_ckbb_ckdbmxb"}, {"Lblkc5", "bbcx_ckbb_spczhzb"}, {"Lblkc6", "bbcx_ckbb_spczmxb"},
        {"Lbldkc1", "jbxx_ckgl"}, {"Lbldkc2", "jbxx_spgl"}, {"Lbldkc3", "jbxx_qtgl_spdwgl"},
        {"UCxtsz", "xtgl_xtsz"}, {"UCsjbf", "xtgl_sjbf"}, {"UCsjhf", "xtgl_sjhf"}, {"UCmmxg", "xtgl_mmxg"},
    };
    app::NavigationScreen nav(nullptr);
    for (const auto& [control, entry] : map) {
        // entryOf is static and works from the name alone, so the next check is needed to show
        // that the screen really has a control of that name.
        EXPECT_EQ(app::NavigationScreen::entryOf(control), QString(entry)) << control;
        EXPECT_NE(nav.findChild<QWidget*>(control), nullptr) << control;
    }
    // The table's image buttons by panel: 7 + 6 + 5 + 4 + 4 = 26. A new button therefore needs a
    // new row as well as a new total.
    EXPECT_EQ(nav.findChildren<ui::ImageButton*>().size(), 26);
    auto* jr = get<ui::ImageButton>(nav, "UCjr");
    EXPECT_EQ(jr->lblCaption(), QString("借 入"));
    EXPECT_EQ(jr->FontSize(), 10);
    EXPECT_EQ(jr->OutColor(), QColor(0, 0, 0));
    EXPECT_EQ(jr->OnColor(), QColor(255, 0, 0));
    EXPECT_EQ(jr->geometry(), QRect(195, 254, 129, 119));  // (2920, 3810), 1935 x 1785 twips
    EXPECT_EQ(get<QLabel>(nav, "Lblkc6")->text(), QString("☆ 货品拆装明细表"));
    EXPECT_EQ(get<QLabel>(nav, "lblxtwh")->text(), QString("系 统 维 护"));
}

// The document kinds' buttons: four to a row on their group's panel.
TEST_F(NavigationTest, EachDocumentKindHasItsButtonOnItsPanel) {
    // Columns are 2260 twips apart and rows 2280, so a fifth button on a panel starts again at
    // left 660, top 3810.
    const struct {
        const char* control;
        const char* panel;
        const char* caption;
        int left, top;  // twips
    } buttons[] = {
        {"UCcgrk", "PicRkgl", "采购进货", 660, 1530},  {"UCxsth", "PicRkgl", "销售退货", 2920, 1530},
        {"UCscrk", "PicRkgl", "生产入库", 5180, 1530}, {"UClyth", "PicRkgl", "领用退货", 7440, 1530},
        {"UCjchr", "PicRkgl", "借出还入", 660, 3810},  {"UCjr", "PicRkgl", "借 入", 2920, 3810},
        {"UCxsck", "PicCkgl", "销售出库", 660, 1530},  {"UCcgth", "PicCkgl", "采购退货", 2920, 1530},
        {"UClyck", "PicCkgl", "领用出库", 5180, 1530}, {"UCjrhc", "PicCkgl", "借入还出", 7440, 1530},
        {"UCjc", "PicCkgl", "借  出", 660, 3810},
        {"UCbsby", "PicKcgl", "报损报溢", 660, 1530},  {"UCspcz", "PicKcgl", "货品拆装", 2920, 1530},
        {"UCckdb", "PicKcgl", "仓库调拨", 5180, 1530}, {"UCkcpd", "PicKcgl", "库存盘点", 7440, 1530},
    };
    app::NavigationScreen nav(nullptr);
    for (const auto& b : buttons) {
        auto* button = get<ui::ImageButton>(nav, b.control);
        ASSERT_NE(button, nullptr) << b.control;
        EXPECT_EQ(button->parentWidget()->objectName(), QString(b.panel)) << b.control;
        // Spaces in captions count: 借 入 has one and 借  出 has two.
        EXPECT_EQ(button->lblCaption(), QString(b.caption)) << b.control;
        // Rounding matters here: 2920 twips become 2927 / 15 = 195 pixels, where plain integer
        // division would give 194.
        EXPECT_EQ(button->geometry(), QRect((b.left + 7) / 15, (b.top + 7) / 15, 129, 119)) << b.control;
    }
    // The table proves that the listed buttons exist; these counts also catch an extra one on
    // either panel.
    EXPECT_EQ(get(nav, "PicKcgl")->findChildren<ui::ImageButton*>().size(), 4);
    EXPECT_EQ(get(nav, "PicCkgl")->findChildren<ui::ImageButton*>().size(), 5);
}

TEST_F(NavigationTest, AdministratorButtonsRefuseOthersAndEveryButtonReturnsToNormal) {
    session::QybzFlag = 1;
    // The name is compared with its case: SYSTEM is refused just as zhang is, and system alone may
    // use the two restricted buttons.
    for (const char* user : {"zhang", "SYSTEM", "system"}) {
        SCOPED_TRACE(user);
        session::LoginUser = user;
        app::NavigationScreen nav(nullptr);
        nav.show();
        QTest::mouseClick(get(nav, "lblxtwh"), Qt::LeftButton);
        for (const char* b : {"UCxtsz", "UCsjhf", "UCsjbf", "UCmmxg"}) {
            // Messages and the dialog counter start afresh for each button, so the expectations
            // below concern a single click.
            messages.clear();
            // The window a button opens is closed at once.
            ui::DialogInterceptor dialogs([](QDialog& d) { d.reject(); });
            auto* button = get<ui::ImageButton>(nav, b);
            // The button is put into hover first; otherwise finding it Normal after the click
            // would prove nothing. No move away follows, so the click itself must bring it back.
            moveOver(button, QPoint(3, 3));
            ASSERT_EQ(button->look(), ui::ImageButton::Look::Hover);
            QTest::mouseClick(button, Qt::LeftButton, {}, QPoint(3, 3));
            const bool admin = QString(b) == "UCxtsz" || QString(b) == "UCsjhf";
            // For zhang, UCxtsz gives one message and no dialog, while UCsjbf gives no message and
            // one dialog.
            const bool refused = admin && QString(user) != "system";
            EXPECT_EQ(messages.texts(), refused ? QStringList({"无此功能权限！"}) : QStringList()) << b;
            EXPECT_EQ(dialogs.count(), refused ? 0 : 1) << b;
            EXPECT_EQ(button->look(), ui::ImageButton::Look::Normal) << b;
            EXPECT_EQ(button->captionColor(), QColor(0, 0, 0)) << b;
        }
    }
}

TEST_F(NavigationTest, HoverColours) {
    session::QybzFlag = 1;
    app::NavigationScreen nav(nullptr);
    nav.show();
    auto* group = get<app::NavLabel>(nav, "lbljbxx");
    auto* exit = get<app::NavLabel>(nav, "lbltcxt");
    // Both labels stay red together, since moving on to the second sends nothing to the first. It
    // takes a move over the board to turn them black.
    moveOver(group);
    moveOver(exit);
    EXPECT_EQ(group->textColor(), QColor(192, 0, 0));
    EXPECT_EQ(exit->textColor(), QColor(192, 0, 0));
    moveOver(get(nav, "frmdhjm_board"), QPoint(500, 10));
    EXPECT_EQ(group->textColor(), QColor(Qt::black));
    EXPECT_EQ(exit->textColor(), QColor(Qt::black));

    QTest::mouseClick(get(nav, "lblrkgl"), Qt::LeftButton);
    auto* star = get<app::NavLabel>(nav, "Lblrk1");
    auto* button = get<ui::ImageButton>(nav, "UCcgrk");
    moveOver(star);
    moveOver(button, QPoint(3, 3));
    // Links take their hover colour from the palette, while group labels use a fixed red. The
    // Active group is named outright, so the expected colour does not depend on whether the window
    // has the focus.
    const QColor title = star->palette().color(QPalette::Active, QPalette::Highlight);
    EXPECT_EQ(star->textColor(), title);
    moveOver(get(nav, "Imgbackcolor"));  // not the panel: nothing changes
    EXPECT_EQ(star->textColor(), title);
    EXPECT_EQ(button->look(), ui::ImageButton::Look::Hover);
    // A move over the panel itself resets its links and its buttons together.
    moveOver(get(nav, "PicRkgl"), QPoint(5, 5));
    EXPECT_EQ(star->textColor(), star->palette().color(QPalette::Active, QPalette::ButtonText));
    EXPECT_EQ(button->look(), ui::ImageButton::Look::Normal);
}

// Real pointer movement: the group labels the pointer crossed turn black again as soon as it
// moves over the window's background, the highlight bar beside the chosen label included.
TEST_F(NavigationTest, LabelsTurnBlackWhenThePointerMovesOverTheBackground) {
    session::QybzFlag = 1;
    app::MainWindow mw;
    mw.resize(1100, 800);
    mw.show();
    // Simulated pointer moves need a window that is really on the screen, so the test stops here
    // if it never appears.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&mw));
    app::NavigationScreen& nav = *mw.navigation();
    // Choosing this group moves the highlight bar beside it. The label is left out of the crossed
    // ones below, which are all unchosen.
    QTest::mouseClick(get(nav, "lblkcgl"), Qt::LeftButton);
    ASSERT_EQ(visiblePanels(nav), QStringList({"PicKcgl"}));
    QWidget* board = get(nav, "frmdhjm_board");
    QWidget* bar = get(nav, "Imgbackcolor");
    const auto crossed = {"lblrkgl", "lblckgl", "lbltcxt"};
    // Translates a point in a widget to the main window and then runs the event loop once, so that
    // the move has been handled before any colour is read.
    auto pointTo = [&](QWidget* w, QPoint at) {
        QTest::mouseMove(&mw, w->mapTo(&mw, at));
        QApplication::processEvents();
    };
    // Points are relative to the widget named in the same row. The bar is touched 4 pixels from
    // its left edge, at half its height.
    const struct {
        const char* where;
        QWidget* over;
        QPoint at;
    } places[] = {
        {"the highlight bar beside the chosen label", bar, QPoint(4, bar->height() / 2)},
        {"the left column under the labels", board, QPoint(100, 420)},
        {"the banner", board, QPoint(500, 40)},
    };
    for (const auto& p : places) {
        SCOPED_TRACE(p.where);
        for (const char* l : crossed) {
            auto* label = get<app::NavLabel>(nav, l);
            pointTo(label, label->rect().center());
            EXPECT_EQ(label->textColor(), QColor(192, 0, 0)) << l;
        }
        // One move must be enough to blacken all three labels, whichever of them the pointer left
        // last.
        pointTo(p.over, p.at);
        for (const char* l : crossed) EXPECT_EQ(get<app::NavLabel>(nav, l)->textColor(), QColor(Qt::black)) << l;
    }
}

TEST_F(NavigationTest, ExitLabelAsksTheExitQuestionAndWebLabelOpensThePage) {
    // Must exist before the click on the web label, or the address would be passed to the desktop.
    UrlSink sink;
    app::MainWindow mw;
    mw.show();
    app::NavigationScreen* nav = mw.navigation();
    ASSERT_NE(nav, nullptr);
    QTest::mouseClick(get(*nav, "lblvisit"), Qt::LeftButton);
    ASSERT_EQ(sink.urls.size(), 1);
    EXPECT_EQ(sink.urls[0].host(), QString("www.example.com"));

    // The answer is set in advance because the question is asked while the click is still being
    // handled.
    messages.answer(ui::Answer::No);
    QTest::mouseClick(get(*nav, "lbltcxt"), Qt::LeftButton);
    EXPECT_EQ(messages.texts(), QStringList({"确定退出本系统吗？"}));
    EXPECT_TRUE(mw.isVisible());

    messages.answer(ui::Answer::Yes);
    QTest::mouseClick(get(*nav, "lbltcxt"), Qt::LeftButton);
    // Messages add up over both clicks, so two means that each click asked exactly once.
    EXPECT_EQ(messages.texts().size(), 2);
    EXPECT_FALSE(mw.isVisible());
}

}  // namespace

#include "test_navigation.moc"

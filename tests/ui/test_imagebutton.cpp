/*
 * Drives one button through its property list, its setters and hand-sent mouse events, then reads
 * back its look, caption colour and Click count. Settings enter through readProperties and leave
 * through writeProperties, which lists only values that differ from their defaults. Look and
 * caption colour depend on the calls made so far: a stored Outcolor reaches the caption once
 * UCtrlOut runs, and hover ends by that call, not by a leave event. The order of calls inside the
 * tests therefore matters.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QMouseEvent>
#include <QSignalSpy>
#include <QTest>

#include "support/QtPrint.h"
#include "ui/ImageButton.h"

namespace {

using ui::ImageButton;
using Look = ImageButton::Look;

// sendEvent delivers to w itself before it returns, so the look can be checked on the next line.
// The point is in w's own coordinates.
void moveOver(QWidget* w, QPoint at) {
    QMouseEvent e(QEvent::MouseMove, at, w->mapToGlobal(at), Qt::NoButton, Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(w, &e);
}

QPixmap filled(QColor c) {
    QPixmap p(83, 70);
    p.fill(c);
    return p;
}

QStringList keys(const ui::PropertyList& l) {
    QStringList out;
    for (const auto& kv : l) out << kv.first;
    return out;
}

// Has to stay outside pictureRect and captionRect: the hover test expects a reaction here and none
// over those two.
const QPoint kMargin(3, 3);

TEST(ImageButton, DefaultsAndAnEmptyStoredLayout) {
    ImageButton b;
    b.readProperties({});
    EXPECT_EQ(b.lblCaption(), QString("lblaaaa"));
    EXPECT_EQ(b.FontSize(), 11);
    EXPECT_EQ(b.lblTop(), 1380);
    EXPECT_EQ(b.OnColor(), QColor(255, 0, 0));
    EXPECT_EQ(b.OutColor(), QColor(64, 64, 64));
    EXPECT_TRUE(b.isEnabled());
    EXPECT_EQ(b.look(), Look::Normal);
    EXPECT_TRUE(b.writeProperties().isEmpty());  // every value at its default
    EXPECT_FALSE(b.OutImagePath().isNull());      // built-in pictures
}

TEST(ImageButton, StoredSettingsRoundTripInTheirOrder) {
    ImageButton b;
    b.setLblCaption("客户管理");
    b.setLblTop(1200);
    // A tie shows the rounding: half to even gives 10, half up would give 11, which is also the
    // default size.
    b.setFontSize(10.5);
    b.setOutColor(QColor(0, 0, 0));
    b.setOnColor(QColor(0, 0, 255));
    b.setOutImagePath(filled(Qt::green));
    b.setOnImagePath(filled(Qt::red));
    b.setDisImagePath(filled(Qt::gray));
    const ui::PropertyList saved = b.writeProperties();
    // The list has its own order, not that of the setters above: Outcolor was set before Oncolor
    // but comes after it. Oncolor's index, 3, is used again below.
    EXPECT_EQ(keys(saved), QStringList({"lblCaption", "lblTop", "FontSize", "Oncolor", "Outcolor", "OnImagePath",
                                        "OutImagePath", "DisImagePath"}));

    ImageButton c;
    c.readProperties(saved);
    EXPECT_EQ(c.lblCaption(), QString("客户管理"));
    EXPECT_EQ(c.lblTop(), 1200);
    EXPECT_EQ(c.FontSize(), 10);                  // read rounded half to even
    EXPECT_DOUBLE_EQ(c.captionPointSize(), 10.5);  // shown at the stored size
    EXPECT_EQ(c.OnColor(), QColor(0, 0, 255));
    EXPECT_EQ(c.OutImagePath().toImage(), filled(Qt::green).toImage());
    EXPECT_EQ(c.OnImagePath().toImage(), filled(Qt::red).toImage());
    EXPECT_EQ(c.DisImagePath().toImage(), filled(Qt::gray).toImage());
    EXPECT_EQ(keys(c.writeProperties()), keys(saved));
    // Blue (0, 0, 255) is stored with red in the lowest byte.
    EXPECT_EQ(saved[3].second.toUInt(), 0xFF0000u);
    EXPECT_EQ(ImageButton::fromRgbValue(0x404040), QColor(64, 64, 64));
    // Three different bytes show the byte order, which 0x404040 can't: 1 + 2 * 256 + 3 * 65536 =
    // 0x030201.
    EXPECT_EQ(ImageButton::toRgbValue(QColor(1, 2, 3)), 0x030201u);
}

TEST(ImageButton, CaptionKeepsItsBuiltInColourUntilTheFirstReturnToNormal) {
    ImageButton b;
    b.readProperties({{"Outcolor", 0u}});
    EXPECT_EQ(b.captionColor(), QColor(64, 64, 64));
    b.UCtrlOut();
    EXPECT_EQ(b.captionColor(), QColor(0, 0, 0));
}

TEST(ImageButton, HoverOnTheSurfaceStaysUntilTheContainerCallsOut) {
    ImageButton b;
    b.readProperties({{"Outcolor", 0u}});
    b.show();
    // Picture and caption come before the margin: once the look is Hover it stays so, and a later
    // move over them would prove nothing.
    moveOver(&b, b.pictureRect().center());  // over the picture alone: nothing
    EXPECT_EQ(b.look(), Look::Normal);
    moveOver(&b, b.captionRect().center());
    EXPECT_EQ(b.look(), Look::Normal);
    moveOver(&b, kMargin);
    EXPECT_EQ(b.look(), Look::Hover);
    EXPECT_EQ(b.captionColor(), QColor(255, 0, 0));
    QEvent leave(QEvent::Leave);
    QApplication::sendEvent(&b, &leave);
    EXPECT_EQ(b.look(), Look::Hover);
    b.UCtrlOut();
    EXPECT_EQ(b.look(), Look::Normal);
    EXPECT_EQ(b.captionColor(), QColor(0, 0, 0));
}

TEST(ImageButton, ClickFromSurfaceCaptionAndPicture) {
    ImageButton b;
    b.readProperties({{"lblCaption", QString("仓库管理")}});
    b.show();
    QSignalSpy spy(&b, &ImageButton::Click);
    QTest::mouseClick(&b, Qt::LeftButton, {}, kMargin);
    QTest::mouseClick(&b, Qt::LeftButton, {}, b.captionRect().center());
    QTest::mouseClick(&b, Qt::LeftButton, {}, b.pictureRect().center());
    EXPECT_EQ(spy.count(), 3);
    EXPECT_EQ(b.look(), Look::Normal);  // the click itself changes no look
}

TEST(ImageButton, DisabledInstanceTakesNoInput) {
    ImageButton b;
    b.readProperties({{"Enabled", false}, {"Outcolor", 0u}});
    b.show();
    EXPECT_EQ(b.look(), Look::Disabled);
    QSignalSpy spy(&b, &ImageButton::Click);
    moveOver(&b, kMargin);
    b.UCtrlOut();
    QTest::mouseClick(&b, Qt::LeftButton, {}, b.pictureRect().center());
    EXPECT_EQ(spy.count(), 0);
    EXPECT_EQ(b.look(), Look::Disabled);
    // Outcolor is 0 here, so a UCtrlOut that still took effect would have turned the caption
    // black.
    EXPECT_EQ(b.captionColor(), QColor(64, 64, 64));
    EXPECT_EQ(keys(b.writeProperties()), QStringList({"Enabled", "Outcolor"}));
}

TEST(ImageButton, EnablingAtRunTimeMarksChangesButKeepsThePictures) {
    ImageButton b;
    b.readProperties({{"Enabled", false}});
    EXPECT_FALSE(b.settingsChanged());
    b.setLblCaption("x");
    EXPECT_FALSE(b.settingsChanged());
    b.setButtonEnabled(true);
    EXPECT_TRUE(b.settingsChanged());
    EXPECT_TRUE(b.isEnabled());
    EXPECT_EQ(b.look(), Look::Disabled);
    // Enabling alone leaves the disabled look; reading the settings again brings the look in line
    // with them.
    b.readProperties(b.writeProperties());
    EXPECT_EQ(b.look(), Look::Normal);
}

}  // namespace

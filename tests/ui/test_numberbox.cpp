// A box that shows a number shows all of it: drawn smaller where the box is too narrow, in its
// own font where the number fits, the box's size and place unchanged.
#include <gtest/gtest.h>

#include <QApplication>
#include <QDialog>
#include <QLineEdit>
#include <QTest>

#include "support/BoxText.h"
#include "ui/NumberBox.h"
#include "ui/TextBoxBehaviour.h"

namespace {

class NumberBoxTest : public ::testing::Test {
protected:
    void SetUp() override {
        QFont f = dialog.font();
        f.setPointSize(9);
        dialog.setFont(f);
        dialog.resize(300, 80);
        box = new QLineEdit(&dialog);
        box->setGeometry(20, 20, 100, 20);  // 1,500 twips, as the line editors' number boxes
        box->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    }
    void expectWhole(const char* when) {
        const QString fault = testenv::hiddenTextFault(box);
        EXPECT_TRUE(fault.isEmpty()) << when << ": " << fault.toStdString();
    }
    // The text is wider than the box at the box's normal font.
    bool wideAtNormal() const {
        return QFontMetrics(dialog.font()).horizontalAdvance(box->text()) >
               testenv::textArea(box).width() - 4;
    }
    QDialog dialog;
    QLineEdit* box = nullptr;
};

TEST_F(NumberBoxTest, AWideNumberIsDrawnSmallerAndWholeAnOrdinaryOneInTheNormalFont) {
    ui::setNumberBox(box);
    dialog.show();
    const struct {
        const char* text;
        bool wide;
    } cases[] = {
        {"12.50", false},
        {"", false},
        {"99,999,999,999.00", true},
        {"4,999,999,999,950.00", true},
        {"-123,456,789,012,345,678,901,234.0000", true},
        {"1,234.00", false},
    };
    const QRect place = box->geometry();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        box->setText(c.text);
        EXPECT_EQ(box->text(), QString(c.text)) << "every digit kept";
        EXPECT_EQ(wideAtNormal(), c.wide);
        expectWhole("set");
        if (c.wide) {
            EXPECT_LT(box->font().pointSizeF(), 9);
        } else {
            EXPECT_EQ(box->font(), dialog.font());
            EXPECT_FALSE(box->testAttribute(Qt::WA_SetFont)) << "the box takes its window's font again";
        }
        EXPECT_EQ(box->geometry(), place);
    }
}

// A typed number stays in view as it grows, and returns to the normal font as it shrinks;
// every numeric field is such a box.
TEST_F(NumberBoxTest, ANumberBeingTypedStaysWhollyInView) {
    ui::installTextBoxBehaviour(&dialog);
    ui::setNumericField(box);
    EXPECT_TRUE(ui::isNumberBox(box));
    dialog.show();
    dialog.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&dialog));
    box->setFocus();
    const QString digits = QStringLiteral("-12345678901234567890.125");
    for (QChar ch : digits) {
        QTest::keyClick(box, ch.toLatin1());
        expectWhole(qPrintable("typed " + box->text()));
    }
    EXPECT_EQ(box->text(), digits);
    EXPECT_TRUE(wideAtNormal());
    while (box->text().size() > 4) {
        QTest::keyClick(box, Qt::Key_Backspace);
        expectWhole(qPrintable("erased to " + box->text()));
    }
    EXPECT_EQ(box->font(), dialog.font());
    ui::setNumericField(box, false);
    EXPECT_FALSE(ui::isNumberBox(box));
}

// A box with a font of its own is drawn smaller from it and gets it back; a wider box (or
// a wider font the window sets later) is followed.
TEST_F(NumberBoxTest, ABoxKeepsItsOwnFontAndFollowsItsSize) {
    QFont own = dialog.font();
    own.setPointSize(12);
    own.setBold(true);
    box->setFont(own);
    ui::setNumberBox(box);
    dialog.show();
    box->setText("99,999,999,999.00");
    expectWhole("own font");
    EXPECT_LT(box->font().pointSizeF(), 12);
    EXPECT_TRUE(box->font().bold());
    box->resize(260, 20);
    EXPECT_EQ(box->font(), own) << "fits the wider box";
    box->resize(100, 20);
    expectWhole("narrow again");
    QFont larger = own;
    larger.setPointSize(14);
    box->setFont(larger);
    expectWhole("a larger font set");
    box->setText("7.00");
    EXPECT_EQ(box->font(), larger);
    ui::setNumberBox(box, false);
    box->setText("99,999,999,999.00");
    EXPECT_EQ(box->font(), larger) << "no longer fitted";
}

}  // namespace

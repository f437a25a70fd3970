// The counterpart field of the document window: typing, keys, clicks and the picker.
#include <QApplication>
#include <QtTest/QTest>

#include "core/Session.h"
#include "documents/ui/DocUiTestSupport.h"
#include "documents/ui/DocWindow.h"
#include "documents/ui/TypeAheadField.h"
#include "ui/Grid.h"

using namespace documents;
using namespace docuitest;

namespace {

class TypeAheadTest : public DocUiTest {
protected:
    void SetUp() override {
        DocUiTest::SetUp();
        quoted = addPartner(1, "GYS'9", "O'Neil 商行", "ONSH");
        window = std::make_unique<DocWindow>(cgrk(), "Add");
        showActive(*window);
        f = window->counterpart();
        edit = f->edit();
        edit->setFocus();
    }
    void TearDown() override {
        window.reset();
        DocUiTest::TearDown();
    }
    QStringList names() const {
        QStringList out;
        for (int r = 1; r < f->popup()->gridModel()->rows(); ++r) out << f->popup()->gridModel()->text(r, 3);
        return out;
    }
    void key(QWidget* w, Qt::Key k) { QTest::keyClick(w, k); }

    qint64 quoted = 0;
    std::unique_ptr<DocWindow> window;
    TypeAheadField* f = nullptr;
    QLineEdit* edit = nullptr;
};

TEST_F(TypeAheadTest, TypingListsTheKindsCounterpartsThatContainTheText) {
    typeText(edit, "hd");
    EXPECT_TRUE(f->popupShown());
    EXPECT_EQ(names(), (QStringList{"华东供应公司", "恒达商行"})) << "by pinyin, either case, no customer";
    EXPECT_EQ(f->popup()->row(), 1);
    EXPECT_FALSE(f->chosenId()) << "nothing is chosen until Enter or a click";
    edit->setText("   ");
    EXPECT_FALSE(f->popupShown()) << "blanks hide the list";
    edit->setText("GYS0002");
    EXPECT_EQ(names(), QStringList{"恒达商行"}) << "by code";
    edit->setText("'");
    EXPECT_EQ(names(), QStringList{"O'Neil 商行"}) << "a quote is searched like any character";
    edit->setText("不存在");
    EXPECT_TRUE(f->popupShown());
    EXPECT_EQ(f->popup()->gridModel()->rows(), 1);
    key(edit, Qt::Key_Return);
    EXPECT_EQ(edit->text(), "不存在") << "Enter over an empty list changes nothing";
}

TEST_F(TypeAheadTest, EnterTakesTheFirstRowAndThePopupStaysHidden) {
    typeText(edit, "恒达");
    key(edit, Qt::Key_Return);
    EXPECT_EQ(edit->text(), "恒达商行");
    EXPECT_EQ(f->chosenId(), m().supplier2);
    EXPECT_FALSE(f->popupShown()) << "the choice runs no search";
    EXPECT_EQ(QApplication::focusWidget(), edit) << "the focus stays";
    // Enter again takes the hidden list's current row.
    edit->setText("华东");
    f->hidePopup();
    key(edit, Qt::Key_Return);
    EXPECT_EQ(f->chosenId(), m().supplier);
}

TEST_F(TypeAheadTest, DownListsEverythingThenEntersTheListAndUpComesBack) {
    key(edit, Qt::Key_Down);
    EXPECT_TRUE(f->popupShown());
    EXPECT_EQ(names(), (QStringList{"华东供应公司", "恒达商行", "O'Neil 商行"}));
    EXPECT_EQ(QApplication::focusWidget(), edit);
    key(edit, Qt::Key_Down);
    EXPECT_EQ(QApplication::focusWidget(), f->popup());
    EXPECT_EQ(f->popup()->row(), 1);
    key(f->popup(), Qt::Key_Down);
    EXPECT_EQ(f->popup()->row(), 2);
    key(f->popup(), Qt::Key_Up);
    EXPECT_EQ(QApplication::focusWidget(), f->popup()) << "Up on row 2 moves up a row";
    key(f->popup(), Qt::Key_Up);
    EXPECT_EQ(QApplication::focusWidget(), edit);
    EXPECT_TRUE(f->popupShown());
    key(edit, Qt::Key_Down);
    key(f->popup(), Qt::Key_Down);
    key(f->popup(), Qt::Key_Return);
    EXPECT_EQ(edit->text(), "恒达商行");
    EXPECT_EQ(f->chosenId(), m().supplier2);
}

TEST_F(TypeAheadTest, BackspaceHidesAndATypedChangeOverAChoiceClearsIt) {
    typeText(edit, "华东");
    key(edit, Qt::Key_Return);
    ASSERT_EQ(f->chosenId(), m().supplier);
    edit->setCursorPosition(0);
    key(edit, Qt::Key_Backspace);
    EXPECT_FALSE(f->popupShown()) << "a Backspace that deletes nothing leaves it hidden";
    EXPECT_EQ(f->chosenId(), m().supplier);
    edit->end(false);
    key(edit, Qt::Key_Backspace);
    EXPECT_TRUE(f->popupShown()) << "the deletion searches again";
    EXPECT_FALSE(f->chosenId()) << "typing over a choice clears it";
    messages.clear();
    window->save();
    EXPECT_EQ(messages.texts(), QStringList{"请选择供应商！"});
}

TEST_F(TypeAheadTest, TheButtonOpensThePickerAndAChoiceFillsTheField) {
    typeText(edit, "华");
    fakePicker("frmxz_gys", [&] {
        session::XzDwId = int(m().supplier2);
        session::XzDwmc = "恒达商行";
        return true;
    });
    f->button()->click();
    EXPECT_EQ(pickerCalls, 1);
    EXPECT_EQ(edit->text(), "恒达商行");
    EXPECT_EQ(f->chosenId(), m().supplier2);
    EXPECT_FALSE(f->popupShown());
    fakePicker("frmxz_gys", [] {
        session::XzDwmc.clear();
        return false;
    });
    f->button()->click();
    EXPECT_EQ(edit->text(), "恒达商行");
    EXPECT_EQ(f->chosenId(), m().supplier2);
    EXPECT_FALSE(f->popupShown());
    typeText(edit, "x");
    EXPECT_TRUE(f->popupShown()) << "the next typed character searches as usual";
}

TEST_F(TypeAheadTest, AClickOnTheBackgroundHidesTheListAndOneOnAControlDoesNot) {
    typeText(edit, "hd");
    ASSERT_TRUE(f->popupShown());
    QTest::keyClick(edit, Qt::Key_Tab);
    EXPECT_TRUE(f->popupShown()) << "leaving the field leaves the list";
    QTest::mouseClick(window->findChild<QLineEdit*>("txtbz"), Qt::LeftButton);
    EXPECT_TRUE(f->popupShown());
    QWidget* header = window->findChild<QWidget*>("Frame1");
    QTest::mouseClick(header, Qt::LeftButton, {}, QPoint(header->width() - 5, header->height() - 5));
    EXPECT_FALSE(f->popupShown());
    typeText(edit, "d");
    ASSERT_TRUE(f->popupShown());
    QTest::mouseClick(window.get(), Qt::LeftButton, {}, QPoint(window->width() - 3, window->height() - 3));
    EXPECT_FALSE(f->popupShown());
}

TEST_F(TypeAheadTest, AClickOnARowTakesIt) {
    typeText(edit, "hd");
    ui::Grid* p = f->popup();
    const QRect second = p->visualRect(p->model()->index(1, 3));
    QTest::mouseClick(p->viewport(), Qt::LeftButton, {}, second.center());
    EXPECT_EQ(edit->text(), "恒达商行");
    EXPECT_EQ(f->chosenId(), m().supplier2);
    EXPECT_FALSE(f->popupShown());
}

}  // namespace

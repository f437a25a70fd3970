// The counterpart field of the document window: typing, keys, clicks and the picker.
#include <QApplication>
#include <QSignalSpy>
#include <QtTest/QTest>

#include "core/Session.h"
#include "documents/ui/DocUiTestSupport.h"
#include "documents/ui/DocWindow.h"
#include "documents/ui/LineEditorDialog.h"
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

// A receipt's header typed by the keyboard alone, counting the Tabs: the supplier chosen from its
// list leaves the focus in its box, so the same count of Tabs reaches the warehouse and the
// handler, whose lists take Down; a second receipt after a saved one goes the same way.
TEST_F(TypeAheadTest, AReceiptsHeaderTypedByTabCountFillsEveryField) {
    using testenv::focusName;
    using testenv::press;
    window.reset();
    for (int receipt = 1; receipt <= 2; ++receipt) {
        SCOPED_TRACE(receipt);
        DocWindow w(cgrk(), "Add");
        showActive(w);
        ASSERT_EQ(focusName(), "txtdwmc");
        testenv::type("hd");
        press(Qt::Key_Down);
        press(Qt::Key_Down);
        press(Qt::Key_Return);
        EXPECT_EQ(w.counterpart()->chosenId(), m().supplier2);
        EXPECT_EQ(focusName(), "txtdwmc") << "the focus is back in the box";
        for (const char* name : {"cmddwmc", "dtpdqrq", "txtdjh", "cbockmc"}) {
            press(Qt::Key_Tab);
            EXPECT_EQ(focusName(), name);
        }
        press(Qt::Key_Down);
        press(Qt::Key_Tab);
        EXPECT_EQ(focusName(), "cbojbr");
        press(Qt::Key_Down);
        EXPECT_EQ(child<QComboBox>(w, "cbockmc")->currentText(), "一号仓库");
        EXPECT_EQ(child<QComboBox>(w, "cbojbr")->currentText(), "张三");
        appendGoodsALine(w, 2, 3);
        QSignalSpy saved(&w, &DocWindow::saved);
        press(Qt::Key_S, Qt::AltModifier);
        ASSERT_TRUE(saved.count() > 0 || saved.wait(2000));
        const QString djh = child<QLineEdit>(w, "txtdjh")->text();
        const db::Recordset rs = conn().query("SELECT dwid, ckid, jbrid FROM cgb WHERE djh = ?", {djh});
        ASSERT_EQ(rs.recordCount(), 1) << messages.texts().join('|').toStdString();
        EXPECT_EQ(rs.value("dwid").toLongLong(), m().supplier2);
        EXPECT_EQ(rs.value("ckid").toLongLong(), m().warehouse1);
        EXPECT_EQ(rs.value("jbrid").toLongLong(), m().handler1);
    }
}

// However the list ends, by a choice (Enter or a click on a row) or by Esc, the focus is back in
// the box the user typed in, for every type-ahead box: in the line editors a chosen goods item
// moves it on to the quantity, as the choice from the box itself does.
class FocusAfterTheList : public DocUiTest {
protected:
    void check(const QString& where, TypeAheadField* f, const QString& afterChoice) {
        using testenv::focusName;
        using testenv::press;
        SCOPED_TRACE(where.toStdString());
        QLineEdit* box = f->edit();
        box->setFocus();
        f->setText(QString());
        press(Qt::Key_Down);
        press(Qt::Key_Down);
        ASSERT_EQ(QApplication::focusWidget(), f->popup()) << "Down, Down: in the list";
        ASSERT_GE(f->popupRows(), 1);
        press(Qt::Key_Escape);
        EXPECT_EQ(QApplication::focusWidget(), box) << "Esc";
        EXPECT_TRUE(f->popupShown()) << "Esc leaves the list as it is";
        press(Qt::Key_Down);
        ASSERT_EQ(QApplication::focusWidget(), f->popup());
        press(Qt::Key_Return);
        EXPECT_TRUE(f->chosenId());
        EXPECT_FALSE(f->popupShown());
        EXPECT_EQ(focusName(), afterChoice) << "Enter in the list";
        box->setFocus();
        f->setText(QString());
        press(Qt::Key_Down);
        ASSERT_TRUE(f->popupShown());
        ui::Grid* p = f->popup();
        QTest::mouseClick(p->viewport(), Qt::LeftButton, {}, p->visualRect(p->model()->index(0, 3)).center());
        EXPECT_TRUE(f->chosenId());
        EXPECT_EQ(focusName(), afterChoice) << "a click on a row";
        ++boxes;
    }
    int boxes = 0;
};

TEST_F(FocusAfterTheList, EveryBoxGetsTheFocusBack) {
    for (const DjKind* k : menuKinds()) {
        DocWindow w(*k, "Add");
        showActive(w);
        if (TypeAheadField* f = w.counterpart()) check(k->codeText, f, f->edit()->objectName());
        if (k->codeText == "kcpd") continue;  // its goods box finds goods by code, without a pop-up
        for (int set = 0; set < w.lineSetCount(); ++set) {
            ui::DialogInterceptor editor([&](QDialog& d) {
                if (auto* e = qobject_cast<LineEditorDialog*>(&d)) {
                    showActive(d);
                    check(k->codeText + " line set " + QString::number(set), e->goods(), "txtsl");
                }
                d.reject();
            });
            w.addLine(set);
        }
    }
    EXPECT_EQ(boxes, 11 + 15);  // the counterparts, and the goods of every line set but the count's
}

// A partner name of the longest length the box takes, far wider than the box, ending "华东分公司".
const QString kLongName = QStringLiteral("上海浦东新区张江高科技园区五金机电设备进出口贸易有限责任公司驻苏州工业园区第一销售服务中心华东分公司");

// In every document header with a partner box the ">" button stands beside the box's text.
TEST_F(TypeAheadTest, NoHeadersPickerButtonCoversThePartnerBoxsText) {
    int kinds = 0;
    for (const DjKind& k : allKinds()) {
        if (!k.counterpart) continue;
        DocWindow w(k, "Add");
        const TypeAheadField* field = w.counterpart();
        ASSERT_NE(field, nullptr) << k.codeText.toStdString();
        const QLineEdit* box = field->edit();
        const QRect text = textArea(box).translated(box->pos());
        const QRect button = field->button()->geometry();
        ASSERT_EQ(field->button()->parentWidget(), box->parentWidget());
        EXPECT_FALSE(button.intersects(text)) << k.codeText.toStdString();
        EXPECT_LT(box->geometry().right(), button.left()) << k.codeText.toStdString();
        EXPECT_GE(text.width(), 150) << k.codeText.toStdString();
        ++kinds;
    }
    EXPECT_GE(kinds, 11);  // every kind with a counterpart
}

// A long partner name shows its start after a load, a choice from the list or the picker, and
// whenever the focus leaves the box; only the user's own caret moves it.
TEST_F(TypeAheadTest, ALongPartnerNameShowsItsStart) {
    const qint64 id = addPartner(1, "GYS0050", kLongName, "SHPD");
    ASSERT_EQ(kLongName.size(), 50);
    ASSERT_GT(edit->fontMetrics().horizontalAdvance(kLongName), textArea(edit).width());

    // Chosen from the list with Enter, the focus staying in the box.
    typeText(edit, "SHPD");
    QTest::keyClick(edit, Qt::Key_Return);
    ASSERT_EQ(edit->text(), kLongName);
    EXPECT_EQ(QApplication::focusWidget(), edit);
    EXPECT_TRUE(showsStart(edit)) << "after a choice from the list";
    QTest::keyClick(edit, Qt::Key_End);
    EXPECT_FALSE(showsStart(edit)) << "the user's caret at the end shows the end";
    QTest::keyClick(edit, Qt::Key_Tab);
    EXPECT_NE(QApplication::focusWidget(), edit);
    EXPECT_TRUE(showsStart(edit)) << "after the focus left";
    // Back by Tab or by a click: the whole name selected, shown from its start.
    edit->setFocus(Qt::BacktabFocusReason);
    EXPECT_EQ(edit->selectedText(), kLongName);
    EXPECT_TRUE(showsStart(edit)) << "focused again";
    QTest::keyClick(edit, Qt::Key_Tab);
    QTest::mouseClick(edit, Qt::LeftButton, {}, textArea(edit).center());
    QCoreApplication::processEvents();
    EXPECT_EQ(edit->selectedText(), kLongName);
    EXPECT_TRUE(showsStart(edit)) << "focused by a click";

    // From the picker.
    edit->clear();
    fakePicker("frmxz_gys", [&] {
        session::XzDwId = int(id);
        session::XzDwmc = kLongName;
        return true;
    });
    f->button()->click();
    ASSERT_EQ(f->chosenId(), id);
    EXPECT_TRUE(showsStart(edit)) << "after the picker";

    // Loaded with a stored document; the window opens with the focus in the box.
    window.reset();
    const qint64 doc = store(cgrk(), "CGJH-LONG", {line(m().goodsA, 1, 2)});
    conn().exec("UPDATE cgb SET dwid = ? WHERE id = ?", {id, doc});
    DocWindow loaded(cgrk(), "Edit", doc);
    showActive(loaded);
    QLineEdit* box = loaded.counterpart()->edit();
    ASSERT_EQ(box->text(), kLongName);
    EXPECT_EQ(QApplication::focusWidget(), box);
    EXPECT_TRUE(showsStart(box)) << "after the load";
    if (!qEnvironmentVariableIsEmpty("CKGL_SCREENSHOTS")) shoot(loaded, "partner-name");
}

// After a box's picker has closed, its next change searches as any other, but in the production
// receipt's goods box and the requisition issue's department box: there the change after the
// picker (cancelled or not) runs no search, and the one after it does. A choice's own write of
// the name is that change, so the next keystroke after a choice searches in every box.
class PickerThenTyping : public DocUiTest {
protected:
    void SetUp() override {
        DocUiTest::SetUp();
        for (const char* partner : {"frmxz_gys", "frmxz_kh", "frmxz_wldw"})
            fakePicker(partner, [this] {
                session::XzDwmc = choose ? QStringLiteral("恒达商行") : QString();
                session::XzDwId = int(m().supplier2);
                return choose;
            });
        fakePicker("frmxz_bm", [this] {
            session::XzBmmc = choose ? QStringLiteral("生产部") : QString();
            session::XzBmId = int(m().department);
            return choose;
        });
        fakePicker("frmxz_sp", [this] {
            session::XzSpmc = choose ? QStringLiteral("螺丝") : QString();
            session::XzSpId = QString::number(m().goodsA);
            session::XzSpbh = QStringLiteral("SP0001");
            session::XzSpdw.clear();
            session::XzGgxh.clear();
            return choose;
        });
    }
    void check(const QString& kindCode, TypeAheadField* f) {
        const bool skips = QStringList{"scrk txtspmc", "lyck txtbmmc"}.contains(kindCode + ' ' + f->edit()->objectName());
        SCOPED_TRACE((kindCode + ' ' + f->edit()->objectName()).toStdString());
        choose = false;
        f->button()->click();
        typeText(f->edit(), "a");
        EXPECT_EQ(f->popupShown(), !skips) << "the keystroke after a cancelled picker";
        typeText(f->edit(), "b");
        EXPECT_TRUE(f->popupShown()) << "the keystroke after that";
        choose = true;
        f->button()->click();
        EXPECT_FALSE(f->popupShown()) << "the chosen name is written without a search";
        typeText(f->edit(), "c");
        EXPECT_TRUE(f->popupShown()) << "the keystroke after a choice";
        ++boxes;
    }
    bool choose = false;
    int boxes = 0;
};

TEST_F(PickerThenTyping, EachBoxFollowsItsOwnRule) {
    for (const DjKind* k : menuKinds()) {
        DocWindow w(*k, "Add");
        if (w.counterpart()) check(k->codeText, w.counterpart());
        if (k->codeText == "kcpd") continue;  // its goods box finds goods by code, without a pop-up
        for (int set = 0; set < w.lineSetCount(); ++set) {
            ui::DialogInterceptor editor([&](QDialog& d) {
                if (auto* e = qobject_cast<LineEditorDialog*>(&d)) check(k->codeText, e->goods());
                d.reject();
            });
            w.addLine(set);
        }
    }
    EXPECT_EQ(boxes, 11 + 15);  // the counterparts, and the goods of every line set but the count's
}

}  // namespace

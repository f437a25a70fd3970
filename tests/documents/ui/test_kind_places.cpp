// The places and sizes the document windows and their line editors are designed with, one table
// per kind, in twips: every place given stands within 100 twips of where the window puts it. The
// document window is measured as shown at its designed size, after its resize rules have run; the
// values those rules set are checked against the rules themselves.
#include <gtest/gtest.h>

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStyle>
#include <QStyleOption>
#include <vector>

#include "documents/ui/DocUiTestSupport.h"
#include "documents/ui/DocWindow.h"
#include "documents/ui/LineEditorDialog.h"
#include "documents/ui/TypeAheadField.h"
#include "ui/ListLayout.h"
#include "ui/Twips.h"

using namespace documents;
using namespace docuitest;

namespace {

// No designed place or size is negative, so -1 can mark a figure to skip. Each of the four figures
// of a Place is skipped on its own; the client size goes by its width alone.
constexpr int kNone = -1;      // not given (or set by a resize rule)
// The bound is inclusive: a left of 1080 passes anywhere from 980 to 1180. The client size doesn't
// use it and must match to the pixel.
constexpr int kTolerance = 100;

// A control's place in twips of its container: "" the window's client area, else the objectName
// of the frame that holds it. A control named "label:TEXT" is the label showing TEXT.
struct Place {
    // Matched exactly, so rewording a label's text in the window breaks its row here.
    const char* control;
    // Never null: expectPlaces reads the first character to tell the window itself from a named
    // frame.
    const char* in;
    int left, top, width, height;
};

// One row is one test case. The document test ignores the set; the editor test uses every field.
struct WindowPlaces {
    // Ends up in the test's name, so it has to be unique within its table and hold only letters,
    // digits and underscores. That is why the two Spcz rows are spcz_before and spcz_after.
    const char* name;
    KindCode code;
    int type;
    int set;  // the line editors: the line set
    // Give both or neither: only the width is compared with kNone, and a given width makes the
    // height count too.
    int clientWidth, clientHeight;  // kNone: not given
    std::vector<Place> places;
};

// GoogleTest prints a failing parameter through this operator, and would dump the struct's bytes
// without it. It has to stay in the namespace of WindowPlaces to be found.
std::ostream& operator<<(std::ostream& os, const WindowPlaces& w) { return os << w.name; }

// Labels are looked up among the container's direct children, everything else at any depth. The
// result is null when nothing matches, which the caller turns into a failure.
QWidget* findControl(QWidget& container, const QString& name) {
    if (name.startsWith("label:")) {
        const QString text = name.mid(6);
        // A label inside a nested frame is not found from the outer one, so the row must name the
        // frame that directly holds it: in the jr row the total's label is given in Fram, not in
        // Frame2 around it.
        for (QLabel* l : container.findChildren<QLabel*>(Qt::FindDirectChildrenOnly))
            if (l->text() == text) return l;
        return nullptr;
    }
    // The search goes down through frames, so a row may give a control's place from the window
    // even though a frame holds it.
    return container.findChild<QWidget*>(name);
}

// Has to return void, because a failed ASSERT leaves the function: a missing control ends the
// check of the whole row, while a misplaced one is reported and the loop goes on.
void expectPlaces(QWidget& window, const WindowPlaces& t) {
    if (t.clientWidth != kNone) {
        EXPECT_EQ(window.width(), ui::px(t.clientWidth));
        EXPECT_EQ(window.height(), ui::px(t.clientHeight));
    }
    for (const Place& p : t.places) {
        SCOPED_TRACE(p.control);
        QWidget* container = *p.in ? window.findChild<QWidget*>(p.in) : &window;
        ASSERT_NE(container, nullptr) << p.in;
        QWidget* c = findControl(*container, p.control);
        ASSERT_NE(c, nullptr);
        // mapTo needs a true ancestor. findChild also returns children that are windows of their
        // own, and isAncestorOf is false for those, so they fail here instead of giving a
        // meaningless place.
        ASSERT_TRUE(container->isAncestorOf(c));
        // Adds up the offsets of all parents in between. With Frame1 at 120, 930 and a box at
        // 1080, 240 inside it, the box measured from the window is at 1200, 1170.
        const QPoint at = c->mapTo(container, QPoint(0, 0));
        // The three arrays share one order, left, top, width, height, and the loop pairs them by
        // index.
        const int measured[] = {ui::twips(at.x()), ui::twips(at.y()), ui::twips(c->width()), ui::twips(c->height())};
        const int given[] = {p.left, p.top, p.width, p.height};
        const char* what[] = {"left", "top", "width", "height"};
        for (int i = 0; i < 4; ++i) {
            if (given[i] == kNone) continue;
            EXPECT_NEAR(measured[i], given[i], kTolerance) << what[i];
        }
    }
}

// The header's partner box ends at its ">" (the button stands beside the box's text, not over it):
// its width is the button's place.
const std::vector<WindowPlaces> kDocumentPlaces{
    {"cgrk", KindCode::Cgrk, 0, 0, 12675, 7410,
     {{"txtdwmc", "Frame1", 1080, 240, kNone, 300},
      {"cmddwmc", "Frame1", 4110, 270, 255, 255},
      {"VSFlexGrid2", "", 1140, 1440, 5505, 2085}}},
    {"xsck", KindCode::Xsck, 0, 0, 12690, 7260, {{"VSFlexGrid2", "", 1140, 1530, 5505, 2085}}},
    {"lyck", KindCode::Lyck, 0, 0, 12750, 7365, {{"VSFlexGrid2", "", kNone, kNone, 5505, 2085}}},
    {"lyth", KindCode::Lyth, 0, 0, 12855, 7305,
     {{"txtbmmc", "", 1170, 1170, kNone, 300}, {"VSFlexGrid2", "", 1140, 1530, 5505, 2085}}},
    {"jr", KindCode::Jr, 0, 0, 12705, 7320,
     {{"Label7", "", 5190, 390, 2595, 435},
      {"Frame1", "", 120, 930, 12375, 1605},
      {"label:对方单位：", "Frame1", 180, 300, kNone, kNone},
      {"txtdwmc", "Frame1", 1080, 240, kNone, 300},
      {"cmddwmc", "Frame1", 4110, 270, 255, 255},
      {"label:借入日期：", "Frame1", 4830, 300, kNone, kNone},
      {"dtpdqrq", "Frame1", 5790, 240, 1995, 300},
      {"label:单 据 号：", "Frame1", 8160, 300, kNone, kNone},
      {"txtdjh", "Frame1", 9090, 240, 2655, 300},
      {"label:收货仓库：", "Frame1", 180, 750, kNone, kNone},
      {"cbockmc", "Frame1", 1080, 690, 3315, 300},
      {"label:经 办 人：", "Frame1", 4830, 750, kNone, kNone},
      {"cbojbr", "Frame1", 5790, 690, 1995, 300},
      {"label:制 单 人：", "Frame1", 8160, 750, kNone, kNone},
      {"txtzdr", "Frame1", 9090, 690, 2655, 300},
      {"label:备 注：", "Frame1", 390, 1185, kNone, kNone},
      {"txtbz", "Frame1", 1080, 1125, 10665, 300},
      {"VSFlexGrid2", "", 1170, 1530, 5505, 2085},
      {"Frame2", "", 120, 2550, kNone, kNone},
      {"VSFlexGrid1", "Frame2", 120, 240, kNone, kNone},
      {"Fram", "Frame2", 120, kNone, kNone, kNone},
      {"label:合计金额：", "Fram", 150, 90, kNone, kNone},
      {"txthjje", "Fram", 1050, 30, 1455, 300},
      {"cmdxz", "", 120, kNone, 1245, 420},
      {"cmdxg", "", 1365, kNone, 1245, 420},
      {"cmdsc", "", 2610, kNone, 1245, 420},
      {"cmdbgsz", "", 5610, kNone, 1245, 420},
      {"cmddy", "", 6900, kNone, 1245, 420},
      {"cmdbc", "", kNone, kNone, 1245, 420},
      {"cmdtc", "", kNone, kNone, 1245, 420}}},
    {"jrhc", KindCode::Jrhc, 0, 0, 12705, 7170,
     {{"Frame1", "", 90, 930, kNone, kNone},
      {"txtdwmc", "", 1170, 1170, kNone, 300},
      {"cmddwmc", "Frame1", 4110, 270, 255, 255},
      {"VSFlexGrid2", "", 1140, 1560, 5505, 2085}}},
    {"jc", KindCode::Jc, 0, 0, 12735, 7290,
     {{"VSFlexGrid2", "", 1170, 1440, 5505, 2085},
      {"cmdxz", "", kNone, kNone, 1245, 420},
      {"cmdxg", "", kNone, kNone, 1245, 420},
      {"cmdsc", "", kNone, kNone, 1245, 420},
      {"cmdbgsz", "", kNone, kNone, 1245, 420},
      {"cmddy", "", kNone, kNone, 1245, 420},
      {"cmdbc", "", kNone, kNone, 1245, 420},
      {"cmdtc", "", kNone, kNone, 1245, 420}}},
    {"jchr", KindCode::Jchr, 0, 0, 12615, 7500,
     {{"Label7", "", 5160, 330, kNone, kNone},
      {"Frame1", "", 90, 870, 12375, 1605},
      {"Frame2", "", 90, 2490, kNone, kNone},
      {"VSFlexGrid1", "Frame2", 120, 240, kNone, kNone},
      {"VSFlexGrid2", "", 1050, 2340, 5505, 2085},
      {"cmdxz", "", 90, kNone, 1245, 420},
      {"cmdxg", "", 1335, kNone, 1245, 420},
      {"cmdsc", "", 2580, kNone, 1245, 420},
      {"cmdbgsz", "", 5580, kNone, 1245, 420},
      {"cmddy", "", 6870, kNone, 1245, 420},
      {"cmdbc", "", kNone, kNone, 1245, 420},
      {"cmdtc", "", kNone, kNone, 1245, 420}}},
    {"kcpd", KindCode::Kcpd, 0, 0, 12720, 7185,
     {{"Frame1", "", 90, 840, 12375, 1605},
      {"Frame2", "", 90, 2460, kNone, kNone},
      {"VSFlexGrid1", "Frame2", 120, 240, kNone, kNone},
      {"cmdxz", "", kNone, kNone, 1245, 420},
      {"cmdxg", "", kNone, kNone, 1245, 420},
      {"cmdsc", "", kNone, kNone, 1245, 420},
      {"cmddy", "", kNone, kNone, 1245, 420},
      {"cmdbc", "", kNone, kNone, 1245, 420},
      {"cmdtc", "", kNone, kNone, 1245, 420}}},
};

// Some rows measure from Frame1 and others from the window, and the two can agree: 1140, 300
// inside a frame at 120, 60 is the 1260, 360 that other rows give for txtspmc. Moving the frame
// therefore shifts both kinds of row.
const std::vector<WindowPlaces> kEditorPlaces{
    {"cgrk", KindCode::Cgrk, 0, 0, kNone, kNone,
     {{"Frame1", "", 120, 60, kNone, kNone},
      {"txtspmc", "Frame1", 1140, 300, 3405, 300},
      {"VSFlexGrid1", "", 1200, 720, 5235, 1725}}},
    {"xsck", KindCode::Xsck, 0, 0, kNone, kNone,
     {{"cmdspmc", "", kNone, kNone, 255, 255}, {"VSFlexGrid1", "", 1260, kNone, 5235, 1725}}},
    {"cgth", KindCode::Cgth, 0, 0, kNone, kNone, {{"VSFlexGrid1", "", kNone, kNone, 5235, 1725}}},
    {"xsth", KindCode::Xsth, 0, 0, 7770, 2610,
     {{"txtspmc", "", kNone, kNone, 3405, 300},
      {"txtdw", "", kNone, kNone, 1575, 300},
      {"txtsl", "", kNone, kNone, 1185, 300},
      {"txtdj", "", kNone, kNone, 1305, 300},
      {"txtggxh", "", kNone, kNone, 1575, 300},
      {"txthj", "", kNone, kNone, 1185, 300},
      {"txtbz", "", kNone, kNone, 4065, 300},
      {"cmdedit", "", kNone, kNone, 1185, 420},
      {"cmdtc", "", kNone, kNone, 1185, 420},
      {"VSFlexGrid1", "", 1230, 720, 5235, 1725}}},
    {"scrk", KindCode::Scrk, 0, 0, kNone, kNone,
     {{"Frame1", "", 120, 60, 7485, 1755},
      {"txtspmc", "Frame1", 1140, 300, 3405, 300},
      {"cmdspmc", "Frame1", 4260, 330, 255, 255},
      {"VSFlexGrid1", "", 1230, 720, 5235, 1725}}},
    {"lyck", KindCode::Lyck, 0, 0, kNone, kNone,
     {{"txtspmc", "", 1260, 360, 3405, 300}, {"VSFlexGrid1", "", 1230, 720, 5235, 1725}}},
    {"lyth", KindCode::Lyth, 0, 0, kNone, kNone,
     {{"txtspmc", "", 1260, 360, 3405, 300}, {"VSFlexGrid1", "", 1200, 720, 5235, 1725}}},
    {"jr", KindCode::Jr, 0, 0, kNone, kNone,
     {{"Frame1", "", 120, 60, kNone, kNone},
      {"txtspmc", "Frame1", 1140, 300, 3405, 300},
      {"VSFlexGrid1", "", 1230, 720, 5235, 1725}}},
    {"jrhc", KindCode::Jrhc, 0, 0, kNone, kNone,
     {{"txtspmc", "", 1260, 360, 3405, 300},
      {"cmdspmc", "Frame1", 4260, 330, 255, 255},
      {"VSFlexGrid1", "", 1230, 720, 5235, 1725}}},
    {"jc", KindCode::Jc, 0, 0, kNone, kNone, {{"VSFlexGrid1", "", 1230, 720, 5235, 1725}}},
    {"jchr", KindCode::Jchr, 0, 0, 7740, 2535,
     {{"Frame1", "", 120, 60, 7485, 1755},
      {"txtspmc", "Frame1", 1140, 300, 3405, 300},
      {"cmdspmc", "Frame1", 4260, 330, 255, 255},
      {"txtdw", "Frame1", 5700, 300, 1575, 300},
      {"txtsl", "Frame1", 1140, 765, 1185, 300},
      {"txtdj", "Frame1", 3210, 765, 1305, 300},
      {"txtggxh", "Frame1", 5700, 765, 1575, 300},
      {"txthj", "Frame1", 1140, 1230, 1185, 300},
      {"txtbz", "Frame1", 3210, 1230, 4065, 300},
      {"cmdedit", "", 5160, 1950, 1185, 420},
      {"cmdtc", "", 6360, 1950, 1185, 420},
      {"VSFlexGrid1", "", 1230, 720, 5235, 1725}}},
    {"bsby", KindCode::Bsby, 0, 0, kNone, kNone, {{"VSFlexGrid1", "", kNone, kNone, 4755, 1575}}},
    {"ckdb", KindCode::Ckdb, 0, 0, kNone, kNone, {{"VSFlexGrid1", "", kNone, kNone, 4755, 1575}}},
    {"spcz_before", KindCode::Spcz, 0, 0, kNone, kNone,
     {{"txtspmc", "", 1260, 360, 3405, 300},
      {"cmdspmc", "", kNone, kNone, 255, 255},
      {"VSFlexGrid1", "", 1230, 720, 5175, 1725}}},
    {"spcz_after", KindCode::Spcz, 0, 1, kNone, kNone,
     {{"txtspmc", "", 1260, 330, 3405, 300},
      {"cmdspmc", "", kNone, kNone, 255, 255},
      {"VSFlexGrid1", "", 1260, 660, 5175, 1725}}},
};

// Serves the table-driven suites below and also the plain TEST_F cases, which have no parameter
// and must not call GetParam.
class KindPlaces : public DocUiTest, public ::testing::WithParamInterface<WindowPlaces> {};
// A suite of its own for each table, since an instantiation runs every TEST_P of its suite with
// all the rows it is given.
class DocumentPlaces : public KindPlaces {};
class EditorPlaces : public KindPlaces {};

// Names the cases after their rows instead of by index, so a failure or a test filter shows the
// kind.
std::string placesName(const ::testing::TestParamInfo<WindowPlaces>& i) { return i.param.name; }

TEST_P(DocumentPlaces, TheDocumentWindowStandsAtItsDesignedPlaces) {
    DocWindow w(djKind(GetParam().code, GetParam().type), "Add");
    // Shown before measuring, so that the places are those the window has after its show and
    // resize handling.
    showActive(w);
    expectPlaces(w, GetParam());
}

INSTANTIATE_TEST_SUITE_P(Kinds, DocumentPlaces, ::testing::ValuesIn(kDocumentPlaces), placesName);

TEST_P(EditorPlaces, TheLineEditorStandsAtItsDesignedPlaces) {
    const DjKind& k = djKind(GetParam().code, GetParam().type);
    DocWindow w(k, "Add");
    // The editor is measured as constructed, without being shown, so its constructor must already
    // have set the geometry. It is declared after the window whose lines and address it is given,
    // and so is destroyed first.
    LineEditorDialog ed(k, "Add", w.lines(GetParam().set), nullptr, &w, GetParam().set);
    expectPlaces(ed, GetParam());
}

INSTANTIATE_TEST_SUITE_P(Kinds, EditorPlaces, ::testing::ValuesIn(kEditorPlaces), placesName);

// The ">" lies over the goods box's right end; the box's text stops short of it.
TEST_F(KindPlaces, TheGoodsPickerButtonCoversNoTextOfTheGoodsBox) {
    for (const DjKind* k : {&djKind(KindCode::Cgrk), &djKind(KindCode::Jchr), &djKind(KindCode::Bsby)}) {
        SCOPED_TRACE(k->codeText.toStdString());
        DocWindow w(*k, "Add");
        LineEditorDialog ed(*k, "Add", w.lines(), nullptr, &w);
        const QLineEdit* box = child<QLineEdit>(ed, "txtspmc");
        const QWidget* button = child<QWidget>(ed, "cmdspmc");
        // The style is asked where the box's contents lie, in the box's own coordinates. Taking
        // off the text margins and adding the box's position brings the result into its parent's
        // coordinates, where it can be compared with the button's x.
        QStyleOptionFrame opt;
        opt.initFrom(box);
        const QRect text = box->style()
                               ->subElementRect(QStyle::SE_LineEditContents, &opt, box)
                               .marginsRemoved(box->textMargins())
                               .translated(box->pos());
        EXPECT_TRUE(box->geometry().intersects(button->geometry()));
        // QRect::right is the last column inside the rectangle, so strictly less means the text
        // ends before the button's first column.
        EXPECT_LT(text.right(), button->x());
        // Keeps the margin from eating the box. With the box at 1140 and the button at 4260, at
        // most 3120 lies between the box's left edge and the button, and 2700 of it must remain
        // for text.
        EXPECT_GE(ui::twips(text.width()), 2700);
    }
}

// Every document window of one lines frame, as it grows and shrinks: the frame is 300 narrower
// and 3800 lower than the window's outer size, its grid 250 narrower and 900 lower, the total strip
// 500 above its bottom; 退出 ends 250 inside the right edge with 保存 30 left of it, and the bottom
// row stands 700 above the bottom edge.
TEST_F(KindPlaces, TheResizeRulesPlaceTheLinesFrameAndTheButtons) {
    for (const DjKind& k : allKinds()) {
        // The damage and transfer windows keep the shared design without rules of their own.
        if (k.lineSets.size() != 1 || k.code == KindCode::Ckdb || k.code == KindCode::Bsby) continue;
        SCOPED_TRACE(k.codeText.toStdString());
        DocWindow w(k, "Add");
        showActive(w);
        // Both sizes are worked out before the first resize, so the second is 1500 by 900 twips
        // more than the size first shown.
        for (const QSize client : {w.size(), w.size() + QSize(ui::px(1500), ui::px(900))}) {
            w.resize(client);
            // Lets pending events run, so that the children are measured after the rules have
            // placed them.
            QApplication::processEvents();
            // The rules count from the outer size, while resize and size deal in the client area;
            // using w.size() below would be off by the window's frame and title bar.
            const QSize outer = ui::outerTwips(w);
            const int W = outer.width(), H = outer.height();
            auto tw = [](int pixels) { return ui::twips(pixels); };
            QWidget* frame = child<QWidget>(w, "Frame2");
            QWidget* grid = frame->findChild<QWidget*>("VSFlexGrid1");
            QWidget* strip = child<QWidget>(w, "Fram");
            QWidget* exit = child<QWidget>(w, "cmdtc");
            QWidget* save = child<QWidget>(w, "cmdbc");
            // For an outer width of 12705 the frame comes to 12405 and the grid in it to 12155.
            EXPECT_NEAR(tw(frame->width()), W - 300, 15);
            EXPECT_NEAR(tw(frame->height()), H - 3800, 15);
            // The grid and strip are held against the frame as measured, not as expected, so one
            // wrong frame size doesn't also fail them.
            EXPECT_NEAR(tw(grid->width()), tw(frame->width()) - 250, 15);
            EXPECT_NEAR(tw(grid->height()), tw(frame->height()) - 900, 15);
            EXPECT_NEAR(tw(strip->y()), tw(frame->height()) - 500, 15);
            // With an outer width of 12705 and buttons 1245 wide, the exit button starts at 11210
            // and the save button at 9935.
            EXPECT_NEAR(tw(exit->x()), W - tw(exit->width()) - 250, 15);
            EXPECT_NEAR(tw(save->x()), tw(exit->x()) - tw(save->width()) - 30, 15);
            // Direct children only, which leaves out the picker buttons that sit inside a frame.
            for (QPushButton* b : w.findChildren<QPushButton*>(Qt::FindDirectChildrenOnly)) {
                // Asks whether the button would show along with the window, so buttons a kind
                // hides are not held to the row.
                if (!b->isVisibleTo(&w)) continue;
                // 420 is the height the tables give these buttons, so their tops stand 1120 above
                // the outer bottom edge.
                EXPECT_NEAR(tw(b->y()), H - 420 - 700, 15) << b->objectName().toStdString();
            }
        }
    }
}

// Where a kind places the partner pop-up against its box: so far to the left of the box's left
// edge, and so far under its bottom edge.
TEST_F(KindPlaces, ThePartnerPopupOpensUnderItsBox) {
    // Both distances are in twips and positive when the pop-up lies left of the box's left edge
    // and below its bottom edge.
    const struct {
        KindCode code;
        int left, below;
    } kCases[] = {{KindCode::Cgth, 0, 60}, {KindCode::Xsth, 30, 60}, {KindCode::Scrk, 30, 60},
                  {KindCode::Lyth, 30, 60}, {KindCode::Jrhc, 30, 90}, {KindCode::Jr, 30, 60}};
    for (const auto& c : kCases) {
        const DjKind& k = djKind(c.code);
        SCOPED_TRACE(k.codeText.toStdString());
        DocWindow w(k, "Add");
        // The counterpart is used without a null check, so only kinds that have one can be listed
        // above.
        const QLineEdit* box = w.counterpart()->edit();
        const QWidget* popup = w.counterpart()->popup();
        // The box may sit in a frame, so its place is mapped to the window before it is set
        // against the pop-up's own x and y. The pop-up is read without being opened, so its
        // position must be set by construction.
        const QPoint at = box->mapTo(&w, QPoint(0, 0));
        EXPECT_NEAR(ui::twips(at.x() - popup->x()), c.left, 30);
        // For Lyth, a box at 1170, 1170 and 300 high puts the pop-up at 1140, 1530: 30 to the
        // left, and 60 under the bottom edge at 1470. Jrhc, with 90, comes to 1560.
        EXPECT_NEAR(ui::twips(popup->y() - at.y() - box->height()), c.below, 30);
    }
}

}  // namespace

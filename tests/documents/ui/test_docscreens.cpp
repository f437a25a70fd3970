// The windows as a user sees them: every control inside its window and not hidden under
// another, the pop-ups just under their fields. With CKGL_SCREENSHOTS set to a folder, the
// windows are also written there as PNG files.
#include <QDir>
#include <QLabel>
#include <QFontMetricsF>
#include <QPixmap>
#include <QRadioButton>
#include <QStyle>
#include <QStyleOptionButton>
#include <QtTest/QTest>

#include "documents/ui/DocListWindow.h"
#include "documents/ui/DocUiTestSupport.h"
#include "documents/ui/DocWindow.h"
#include "documents/ui/LineEditorDialog.h"
#include "documents/ui/TypeAheadField.h"
#include "core/Session.h"
#include "print/PreviewWindow.h"
#include "support/PrintToPdf.h"
#include "ui/Grid.h"

using namespace documents;
using namespace docuitest;

namespace {

// Every visible control lies inside its window.
void expectInside(QWidget& window) {
    const QRect area = window.rect();
    for (QWidget* c : window.findChildren<QWidget*>()) {
        if (!c->isVisibleTo(&window) || c->parentWidget() != &window) continue;
        EXPECT_TRUE(area.contains(c->geometry())) << c->objectName().toStdString();
    }
}

class DocScreens : public DocUiTest {};

TEST_F(DocScreens, ListDocumentAndLineEditorLayOutInsideTheirWindows) {
    const qint64 id =
        store(cgrk(), "CGJH-2024-0115-00001", {line(m().goodsA, 10, 5), line(m().goodsB, 2, 7.5)});
    store(cgrk(), "CGJH-2024-0115-00002", {line(m().goodsC, 1, 1.5)});

    DocListWindow list(cgrk());
    list.resize(1000, 600);
    showActive(list);
    expectInside(list);
    // The period bar: month list, range option with 至 between the pickers, layout button.
    auto* month = child<QWidget>(list, "cmbmonth");
    auto* from = child<QWidget>(list, "dtpqsrq");
    auto* to = child<QWidget>(list, "dtpjzrq");
    auto* grid = child<QWidget>(list, "cmdgrid");
    EXPECT_LT(month->geometry().right(), from->x());
    EXPECT_LT(from->geometry().right(), to->x());
    EXPECT_LT(to->geometry().right(), grid->x());
    // 至 stands whole in the gap between the pickers, inside its option button.
    auto* range = child<QRadioButton>(list, "optqz");
    QStyleOptionButton o;
    o.initFrom(range);
    const QRect text = range->style()->subElementRect(QStyle::SE_RadioButtonContents, &o, range);
    const QFontMetricsF fm(range->font());
    const double markLeft = range->x() + text.x() + fm.horizontalAdvance(QString(19, ' '));
    const double markRight = markLeft + QFontMetricsF(list.font()).horizontalAdvance("至");
    EXPECT_GT(markLeft, from->geometry().right());
    EXPECT_LT(markRight, to->x());
    EXPECT_GE(range->geometry().right() + 1, markRight);
    shoot(list, "list");

    DocWindow w(cgrk(), "Edit", id);
    showActive(w);
    expectInside(w);
    auto* cp = w.counterpart();
    // The pop-up opens just under its field, over the header frame.
    QTest::keyClicks(cp->edit(), "H");
    ASSERT_TRUE(cp->popupShown());
    const QPoint fieldBottom = cp->edit()->mapTo(&w, QPoint(0, cp->edit()->height()));
    EXPECT_NEAR(cp->popup()->y(), fieldBottom.y(), 8);
    shoot(w, "document_popup");
    cp->setChosen("华东供应公司", m().supplier);
    cp->hidePopup();
    shoot(w, "document");

    w.lines().setCurrent(0);
    // The printed document: one page, written to PDF.
    const QString pdf = qEnvironmentVariable("CKGL_SCREENSHOTS").isEmpty()
                            ? session::dataDir() + "/document.pdf"
                            : qEnvironmentVariable("CKGL_SCREENSHOTS") + "/document.pdf";
    const testenv::PdfPrintout out = testenv::printToPdf(
        pdf, [&] { EXPECT_TRUE(w.printDocument()); },
        [](print::ReportViewer& v) { EXPECT_EQ(v.pageCount(), 1); });
    EXPECT_EQ(out.pages().size(), 1);

    LineEditorDialog ed(cgrk(), "Edit", w.lines(), nullptr, &w);
    ed.setWindowTitle(cgrk().lines().editorModifyCaption);
    showActive(ed);
    expectInside(ed);
    shoot(ed, "line_editor");
}

}  // namespace

// Every kind's list and document window as a user meets them, one test case per row of the
// literal kind table (support/KindRows).
#include <gtest/gtest.h>

#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "documents/ui/DocListWindow.h"
#include "documents/ui/DocUiTestSupport.h"
#include "documents/ui/DocWindow.h"
#include "support/KindRows.h"
#include "ui/Grid.h"

using namespace documents;
using namespace docuitest;
using kindrows::KindRow;

namespace {

class KindWindows : public DocUiTest, public ::testing::WithParamInterface<KindRow> {};

TEST_P(KindWindows, TheListShowsTheKindsTexts) {
    const KindRow& t = GetParam();
    DocListWindow list(t.kind());
    EXPECT_EQ(list.objectName(), QString(t.listForm));
    EXPECT_EQ(list.windowTitle(), QString(t.listCaption));
    EXPECT_EQ(child<QLabel>(list, "lblpath")->text(), t.path());
    EXPECT_EQ(child<QPushButton>(list, "cmdxz")->text(), t.addButton());
    EXPECT_EQ(child<QPushButton>(list, "cmdxg")->text(), t.modifyButton());
    EXPECT_EQ(child<QPushButton>(list, "cmdsc")->text(), t.deleteButton());
}

// Every document window can be resized and has maximise and close boxes; the lending-out and the
// lent-goods-returned windows have a minimise box as well.
TEST_P(KindWindows, TheDocumentWindowHasItsKindsBoxes) {
    const KindRow& t = GetParam();
    DocWindow w(t.kind(), "Add");
    const Qt::WindowFlags f = w.windowFlags();
    EXPECT_TRUE(f.testFlag(Qt::WindowMaximizeButtonHint));
    EXPECT_TRUE(f.testFlag(Qt::WindowCloseButtonHint));
    EXPECT_EQ(f.testFlag(Qt::WindowMinimizeButtonHint), QStringList({"jc", "jchr"}).contains(t.code));
    EXPECT_NE(w.minimumSize(), w.maximumSize()) << "resizable";
}

INSTANTIATE_TEST_SUITE_P(AllKinds, KindWindows, ::testing::ValuesIn(kindrows::all().begin(), kindrows::all().end()),
                         kindrows::paramName<::testing::TestParamInfo<KindRow>>);

// The document windows of the eleven kinds with a counterpart share one header layout; the four
// shaped kinds' own are in test_shape_windows.
class CounterpartKindWindows : public KindWindows {};

std::vector<KindRow> counterpartKinds() {
    return kindrows::where([](const KindRow& r) { return r.counterpart != nullptr; });
}

TEST_P(CounterpartKindWindows, TheDocumentShowsTheKindsTexts) {
    const KindRow& t = GetParam();
    const kindrows::Counterpart& c = *t.counterpart;
    DocWindow w(t.kind(), "Add");
    EXPECT_EQ(w.objectName(), QString(t.docForm));
    EXPECT_EQ(w.windowTitle(), QString(t.docCaption));
    EXPECT_EQ(child<QLabel>(w, "Label7")->text(), QString(t.docTitle));
    const QStringList shown = labels(w);
    for (const char* l : {c.label, t.dateLabel, t.warehouseLabel, "单 据 号：", "经 办 人：", "制 单 人：", "备 注："})
        EXPECT_TRUE(shown.contains(QString(l))) << l;
    EXPECT_EQ(child<QGroupBox>(w, "Frame2")->title(), QString(t.linesCaption));
    EXPECT_EQ(child<QLineEdit>(w, "txtdjh")->text(), QString(t.prefix) + "2024-0115-00001");
    EXPECT_EQ(child<QPushButton>(w, c.button)->text(), QString(">"));
    EXPECT_EQ(child<QLineEdit>(w, c.field)->maxLength(), 50);
    EXPECT_EQ(child<QPushButton>(w, "cmdxg")->text(), QString("修改货品(&E)"));
}

INSTANTIATE_TEST_SUITE_P(Kinds, CounterpartKindWindows, ::testing::ValuesIn(counterpartKinds()),
                         kindrows::paramName<::testing::TestParamInfo<KindRow>>);

// The counterpart's ">" comes second in the tab order, or where the kind's tail after the exit
// button names it.
class KindTabOrder : public KindWindows {};

TEST_P(KindTabOrder, TheTabOrderPlacesThePickerButtonOfTheKind) {
    const KindRow& t = GetParam();
    DocWindow w(t.kind(), "Add");
    QWidget* field = child<QWidget>(w, t.counterpart->field);
    QWidget* button = child<QWidget>(w, t.counterpart->button);
    QWidget* date = child<QWidget>(w, "dtpdqrq");
    if (t.tabAfterExit.contains(t.counterpart->button)) {
        EXPECT_EQ(field->nextInFocusChain(), date);
    } else {
        EXPECT_EQ(field->nextInFocusChain(), button);
        EXPECT_EQ(button->nextInFocusChain(), date);
    }
    const QWidget* at = child<QWidget>(w, "cmdtc");
    for (const QString& name : t.tabAfterExit) {
        const QWidget* next = nextInTabOrder(at);
        EXPECT_EQ(next, child<QWidget>(w, name))
            << at->objectName().toStdString() << " -> " << (next ? next->objectName().toStdString() : "none")
            << ", not " << name.toStdString();
        if (!next) break;
        at = next;
    }
}

INSTANTIATE_TEST_SUITE_P(PinnedKinds, KindTabOrder,
                         ::testing::ValuesIn(kindrows::where([](const KindRow& r) {
                             return r.counterpart && !r.tabAfterExit.isEmpty();
                         })),
                         kindrows::paramName<::testing::TestParamInfo<KindRow>>);

}  // namespace

// A document of every kind viewed from a report (read-only): it shows, changes what it shows and
// prints, but no control it offers, nor any dialog those open, writes a row.
#include <gtest/gtest.h>

#include <QCryptographicHash>
#include <QDateEdit>
#include <QFile>
#include <QMessageBox>

#include "documents/ui/DocUiTestSupport.h"
#include "documents/ui/DocWindow.h"
#include "documents/ui/LineEditorDialog.h"
#include "documents/ui/TypeAheadField.h"
#include "masterdata/pickers/PickerDialog.h"
#include "masterdata/pickers/PickerPage.h"
#include "support/KindRows.h"

using namespace documents;
using namespace docuitest;
using kindrows::KindRow;

namespace {

// The buttons a user can press: not hidden, enabled.
QList<QPushButton*> pressable(const QWidget& w) {
    QList<QPushButton*> out;
    for (QPushButton* b : w.findChildren<QPushButton*>())
        if (!b->isHidden() && b->isEnabled()) out << b;
    return out;
}

// Whether a dialog offers a button that adds a record ("新增供应商(&A)", "新增货品(&A)", ...).
bool offersAdd(const QWidget& w) {
    for (const QPushButton* b : pressable(w))
        if (b->text().startsWith(QStringLiteral("新增"))) return true;
    return false;
}

bool choosesOrCloses(const QPushButton* b) {
    const QString t = QString(b->text()).remove(' ');
    return t.startsWith(QStringLiteral("选择")) || t.startsWith(QStringLiteral("退出"));
}

QByteArray fileHash(const QString& path) {
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly)) return {};
    return QCryptographicHash::hash(f.readAll(), QCryptographicHash::Sha256);
}

class ReadOnlyViews : public DocUiTest, public ::testing::WithParamInterface<KindRow> {
protected:
    // A stored document with one line in each line set.
    qint64 stored(const DjKind& k) {
        Document d = document(k, "DOC-1", {line(m().goodsA, 2, 3)});
        for (int s = 1; s < d.lineSets.size(); ++s) d.lineSets[s] = {line(m().goodsB, 1, 6)};
        const core::OutcomeOf<DocSaved> o = save(k, Mode::Add, d);
        EXPECT_TRUE(o.ok()) << o.message;
        return o.id;
    }
};

TEST_P(ReadOnlyViews, ReachNoControlThatWrites) {
    const KindRow& t = GetParam();
    const DjKind& k = t.kind();
    const qint64 id = stored(k);
    const QByteArray before = fileHash(yearDb());

    QStringList seen;  // the dialogs opened, by objectName
    int pickers = 0;
    std::function<void(QDialog&)> handle = [&](QDialog& d) {
        if (auto* box = qobject_cast<QMessageBox*>(&d)) {  // the line delete's question
            box->button(QMessageBox::Ok)->click();
            return;
        }
        seen << d.objectName();
        if (auto* p = qobject_cast<masterdata::PickerDialog*>(&d)) {
            ++pickers;
            EXPECT_FALSE(offersAdd(*p)) << p->objectName().toStdString();
            for (int i = 0; i < p->pageCount(); ++i) p->page(i)->addRecord();  // refused
            // Whatever else it offers, but the choice and the exit: query, show all, refresh.
            for (QPushButton* b : pressable(*p))
                if (!choosesOrCloses(b)) b->click();
            p->reject();
            return;
        }
        if (auto* e = qobject_cast<LineEditorDialog*>(&d)) {
            EXPECT_TRUE(e->goods()->button()->isEnabled());
            e->goods()->button()->click();
            e->reject();
            return;
        }
        auto* w = qobject_cast<DocWindow*>(&d);
        if (!w) {
            ADD_FAILURE() << "opened from a read-only view: " << d.objectName().toStdString();
            d.reject();
            return;
        }
        // Saving and the layout are off, printing on; everything else changes only the window.
        EXPECT_FALSE(child<QPushButton>(*w, "cmdbc")->isEnabled());
        EXPECT_FALSE(child<QPushButton>(*w, "cmdbgsz")->isEnabled());
        EXPECT_TRUE(child<QPushButton>(*w, "cmddy")->isEnabled());
        EXPECT_TRUE(child<QDateEdit>(*w, "dtpdqrq")->isEnabled());
        EXPECT_TRUE(child<QLineEdit>(*w, "txtdjh")->isEnabled());
        for (int f = 0; f < w->warehouseCount(); ++f) {
            EXPECT_FALSE(items(w->warehouseCombo(f)).contains(kNewWarehouseItem));
            for (int i = 0; i < w->warehouseCombo(f)->count(); ++i) w->chooseWarehouseOf(f, i);
        }
        EXPECT_FALSE(items(w->handlerCombo()).contains(kNewHandlerItem));
        for (int i = 0; i < w->handlerCombo()->count(); ++i) w->chooseHandler(i);
        if (w->typeCombo()) w->chooseType(1);
        if (TypeAheadField* c = w->counterpart()) {
            EXPECT_TRUE(c->edit()->isEnabled());
            c->button()->click();
        }
        for (int s = 0; s < w->lineSetCount(); ++s) {
            ASSERT_EQ(w->lines(s).lineCount(), 1);
            for (const QString& name : {k.lineSets[s].modifyButton, k.lineSets[s].addButton, k.lineSets[s].removeButton}) {
                QPushButton* b = nullptr;
                for (QPushButton* own : w->findChildren<QPushButton*>(name))
                    if (own->parentWidget() == w || own->parentWidget()->objectName() == k.lineSets[s].frameObject) b = own;
                ASSERT_NE(b, nullptr) << name.toStdString();
                EXPECT_TRUE(b->isEnabled()) << name.toStdString();
                b->click();
            }
            EXPECT_EQ(w->lines(s).lineCount(), 0) << "removed from the window only";
        }
        w->reject();
    };
    ui::DialogInterceptor dlg(handle);
    showDocumentReadOnly(k, id, nullptr);

    ASSERT_FALSE(seen.isEmpty());
    EXPECT_EQ(seen.first(), QString(t.docForm));
    // The counterpart's picker, and the goods picker from each line set's modify and add.
    EXPECT_EQ(pickers, (t.counterpart ? 1 : 0) + 2 * int(k.lineSets.size())) << seen.join(' ').toStdString();
    EXPECT_EQ(fileHash(yearDb()), before) << "nothing was written";
    EXPECT_EQ(count(k.lineSets[0].table), 1);
}

// The same pickers opened from a window that may write offer their add buttons, but for the
// trading-partner picker, which has none.
TEST_P(ReadOnlyViews, AWindowThatWritesIsOfferedThePickersAdd) {
    const KindRow& t = GetParam();
    DocWindow w(t.kind(), "Add");
    if (w.warehouseCount() > 0) w.chooseWarehouse(0);  // the count's line buttons need it
    QMap<QString, bool> adds;
    ui::DialogInterceptor dlg([&](QDialog& d) {
        if (auto* p = qobject_cast<masterdata::PickerDialog*>(&d)) adds[p->objectName()] = offersAdd(*p);
        else if (auto* e = qobject_cast<LineEditorDialog*>(&d)) e->goods()->button()->click();
        d.reject();
    });
    if (w.counterpart()) w.counterpart()->button()->click();
    w.addLine();
    EXPECT_TRUE(adds.value("frmxz_sp")) << "the goods picker";
    if (t.counterpart) {
        const QString picker = t.counterpart->picker;
        EXPECT_EQ(adds.value(picker), picker != "frmxz_wldw") << picker.toStdString();
    }
}

INSTANTIATE_TEST_SUITE_P(AllKinds, ReadOnlyViews, ::testing::ValuesIn(kindrows::all().begin(), kindrows::all().end()),
                         kindrows::paramName<::testing::TestParamInfo<KindRow>>);

}  // namespace

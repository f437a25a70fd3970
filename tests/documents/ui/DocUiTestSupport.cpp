/*
 * Shared helpers for the tests of the document windows, built on the engine's fixture. The fixture
 * puts fakes in place of the printer probe and of named pickers, keeps what they replaced, and
 * gives it back in TearDown before the engine's own teardown. Free functions fill windows, read
 * labels, combo boxes and grid rows as text, and follow the tab order. The dialog dispatcher
 * answers message boxes itself, passes other dialogs to the handler registered for their
 * objectName, and records what it met.
 */
#include "documents/ui/DocUiTestSupport.h"

#include <QApplication>
#include <QDir>
#include <QLabel>
#include <QMessageBox>
#include <QScreen>
#include <QtTest/QTest>

#include "documents/ui/DocWindow.h"
#include "documents/ui/TypeAheadField.h"
#include "ui/Grid.h"

namespace docuitest {

using namespace documents;

void DocUiTest::SetUp() {
    EngineTest::SetUp();
    m_oldProbe = print::setPrinterProbe([] { return true; });
}

void DocUiTest::TearDown() {
    // Put back in reverse: when a test fakes one name twice, the second entry holds the first
    // fake, so the oldest entry has to be registered last.
    for (auto it = m_oldPickers.rbegin(); it != m_oldPickers.rend(); ++it)
        core::registerPicker(it->first, it->second);
    m_oldPickers.clear();
    print::setPrinterProbe(m_oldProbe);
    EngineTest::TearDown();
}

void DocUiTest::fakePicker(const QString& name, std::function<bool()> choose) {
    // The fake captures the fixture, so it must not stay registered after the test; hence the
    // replaced picker is kept for TearDown.
    core::Picker old = core::registerPicker(name, [this, choose](QWidget*) {
        ++pickerCalls;
        return choose();
    });
    m_oldPickers.emplace_back(name, old);
}

qint64 DocUiTest::store(const DjKind& k, const QString& djh, const QVector<DocLine>& lines,
                        const QDate& date) {
    Document d = document(k, djh, lines);
    d.header.ywrq = date;
    // A failed save is reported but does not stop the test, because an ASSERT cannot be used in a
    // function that returns a value.
    const core::OutcomeOf<DocSaved> o = save(k, Mode::Add, d);
    EXPECT_TRUE(o.ok()) << o.message;
    return o.id;
}

void DocUiTest::appendGoodsALine(DocWindow& w, double sl, double dj) {
    DocLine l = line(m().goodsA, sl, dj);
    l.spmc = QStringLiteral("螺丝");
    l.spbh = QStringLiteral("SP0001");
    // The amount is passed in as the plain product: 3 pieces at 2.5 give 7.5.
    w.lines().appendLine(l, sl * dj);
    w.showLines();
}

void chooseHeader(DocWindow& w, const QString& counterpartText) {
    // Kinds without a counterpart return null here and go straight to warehouse and handler.
    if (w.counterpart()) {
        w.counterpart()->setText(counterpartText);
        w.counterpart()->chooseRow();
    }
    w.chooseWarehouse(0);
    w.chooseHandler(0);
}

void expectContainsAll(const QString& text, const QStringList& parts) {
    for (const QString& p : parts) EXPECT_TRUE(text.contains(p)) << p << "\n" << text;
}

QStringList labels(const QWidget& w) {
    QStringList out;
    for (QLabel* l : w.findChildren<QLabel*>()) out << l->text();
    return out;
}

QStringList items(const QComboBox* c) {
    QStringList out;
    for (int i = 0; i < c->count(); ++i) out << c->itemText(i);
    return out;
}

void shoot(QWidget& w, const QString& name) {
    const QString dir = qEnvironmentVariable("CKGL_SCREENSHOTS");
    if (dir.isEmpty()) return;
    QDir().mkpath(dir);
    EXPECT_TRUE(w.grab().save(dir + "/" + name + ".png"));
    // On a real display, the whole screen as the user sees it: frame and title bar included.
    if (QGuiApplication::platformName() == QLatin1String("xcb")) {
        EXPECT_TRUE(QTest::qWaitForWindowExposed(&w));
        QTest::qWait(600);  // the window manager frames the window
        EXPECT_TRUE(w.screen()->grabWindow(0).save(dir + "/" + name + "_screen.png"));
    }
}

QStringList rowTexts(const ui::Grid& g, int row) {
    QStringList out;
    for (int c = 0; c < g.gridModel()->cols(); ++c) out << g.gridModel()->text(row, c);
    return out;
}

QWidget* nextInTabOrder(const QWidget* w) {
    // Tab passes over the widget's own parts and over widgets that never take the focus by Tab.
    QWidget* n = w->nextInFocusChain();
    while (n && n != w && (w->isAncestorOf(n) || !(n->focusPolicy() & Qt::TabFocus))) n = n->nextInFocusChain();
    // The focus chain is a ring, so the walk ends at the widget itself when no other one takes
    // Tab.
    return n;
}

void expectTabOrder(const QWidget& window, const QStringList& names) {
    for (int i = 1; i < names.size(); ++i) {
        const QWidget* a = window.findChild<QWidget*>(names[i - 1]);
        const QWidget* b = window.findChild<QWidget*>(names[i]);
        // Leaves this function only; the calling test runs on.
        ASSERT_TRUE(a && b) << names[i - 1].toStdString() << " / " << names[i].toStdString();
        const QWidget* n = nextInTabOrder(a);
        EXPECT_EQ(n, b) << names[i - 1].toStdString() << " -> " << (n ? n->objectName().toStdString() : "none")
                        << " (" << (n ? n->metaObject()->className() : "") << "), not " << names[i].toStdString();
    }
}

Dialogs& Dialogs::on(const QString& objectName, Handler h) {
    m_handlers.append({objectName, std::move(h)});
    return *this;
}

void Dialogs::operator()(QDialog& d) {
    if (auto* box = qobject_cast<QMessageBox*>(&d)) {
        seen << box->text();
        QAbstractButton* b = box->button(m_ok ? QMessageBox::Ok : QMessageBox::Cancel);
        // A box without the wanted button is not clicked and stays open.
        if (b) b->click();
        return;
    }
    seen << d.objectName();
    for (const auto& [name, h] : m_handlers)
        if (name == d.objectName()) {
            // Handlers are searched in the order of registration, so the first one for a name
            // wins.
            h(d);
            return;
        }
    ADD_FAILURE() << "no handler for dialog " << d.objectName().toStdString();
    // Rejected after the failure is noted, so that an unexpected modal dialog cannot block the
    // run.
    d.reject();
}

void enterLine(QDialog& editor, const LineInput& in) {
    auto* goods = editor.findChild<TypeAheadField*>();
    ASSERT_NE(goods, nullptr);
    goods->edit()->clear();
    // Typed rather than set, since the goods must be picked from the pop-up; Enter then takes its
    // first row.
    typeText(goods->edit(), in.goods);
    QTest::keyClick(goods->edit(), Qt::Key_Return);
    editor.findChild<QLineEdit*>("txtsl")->setText(in.sl);
    // The quantity-only editors have no unit price.
    if (auto* dj = editor.findChild<QLineEdit*>("txtdj")) dj->setText(in.dj);
    editor.findChild<QLineEdit*>("txtbz")->setText(in.bz);
    editor.findChild<QPushButton*>("cmdedit")->click();
}

}  // namespace docuitest

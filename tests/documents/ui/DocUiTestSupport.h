#pragma once
#include <gtest/gtest.h>

#include <QComboBox>
#include <QDialog>
#include <QLineEdit>
#include <QPushButton>
#include <QString>
#include <QStringList>
#include <functional>
#include <vector>

#include "core/Pickers.h"
#include "documents/engine/EngineTestSupport.h"
#include "print/PrintGrid.h"
#include "support/BoxText.h"
#include "support/GridText.h"
#include "support/KeyNav.h"
#include "ui/MessageService.h"

namespace ui {
class Grid;
}
namespace documents {
class DocWindow;
class DocListWindow;
}

namespace docuitest {

// The engine's test session (system, business date 2024-01-15, two decimals each, master data
// of EngineTest) with the message boxes recorded, a printer present, and pickers that a test
// registers put back afterwards.
class DocUiTest : public enginetest::EngineTest {
protected:
    void SetUp() override;
    void TearDown() override;

    static const documents::DjKind& cgrk() { return documents::djKind(documents::KindCode::Cgrk); }

    // A fake picker under a name: `choose` sets the session's picker results; returns whether a
    // record was chosen. Counts its calls in pickerCalls.
    void fakePicker(const QString& name, std::function<bool()> choose);
    // Stores a document of the kind through the engine (first counterpart, handler 1, warehouse 1).
    qint64 store(const documents::DjKind& k, const QString& djh,
                 const QVector<documents::DocLine>& lines, const QDate& date = kBusinessDate);
    // A line of goods A (螺丝, SP0001) with its amount put into the window's lines and shown.
    void appendGoodsALine(documents::DocWindow& w, double sl, double dj);

    ui::MessageRecorder messages;
    int pickerCalls = 0;

private:
    std::vector<std::pair<QString, core::Picker>> m_oldPickers;
    print::PrinterProbe m_oldProbe;
};

template <class T>
T* child(const QWidget& w, const QString& name) {
    T* c = w.findChild<T*>(name);
    EXPECT_NE(c, nullptr) << name.toStdString();
    return c;
}

// Types the counterpart (where the kind has one) and takes its first pop-up row; chooses the first
// warehouse and handler.
void chooseHeader(documents::DocWindow& w, const QString& counterpartText);

// Every one of `parts` stands in `text` (a printout's, say).
void expectContainsAll(const QString& text, const QStringList& parts);

// The texts of a window's labels; of a combo box's items.
QStringList labels(const QWidget& w);
QStringList items(const QComboBox* c);
// Saves a picture of the window as <name>.png in the folder CKGL_SCREENSHOTS names, when set.
void shoot(QWidget& w, const QString& name);

// The texts of a grid column by key, rows 1 ..
using testenv::column;
// The texts of a grid row.
QStringList rowTexts(const ui::Grid& g, int row);

using testenv::typeText;

// The control after `w` in the tab order (its own inner widgets, a grid's viewport and widgets that
// never take the focus by Tab passed over).
QWidget* nextInTabOrder(const QWidget* w);
// The objectNames of `names` in turn follow each other in the tab order; one line per break.
void expectTabOrder(const QWidget& window, const QStringList& names);

using testenv::showsStart;
using testenv::textArea;

using testenv::showActive;

// A dialog handler that dispatches by the dialog's objectName; message boxes (confirmDelete)
// are answered by `okBoxes` (true: OK).
class Dialogs {
public:
    using Handler = std::function<void(QDialog&)>;
    Dialogs& on(const QString& objectName, Handler h);
    Dialogs& okBoxes(bool ok) {
        m_ok = ok;
        return *this;
    }
    QStringList seen;  // objectNames (or titles of message boxes), in order
    void operator()(QDialog& d);

private:
    QVector<std::pair<QString, Handler>> m_handlers;
    bool m_ok = true;
};

// Fills the line editor's fields as typed (goods chosen through the pop-up by its name) and
// presses 确定(&O).
struct LineInput {
    QString goods;   // typed into the goods field; the first pop-up row is taken with Enter
    QString sl, dj;
    QString bz;
};
void enterLine(QDialog& editor, const LineInput& in);

}  // namespace docuitest

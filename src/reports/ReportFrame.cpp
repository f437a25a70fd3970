/*
 * Builds a report window from a ReportDefinition: a bar of condition controls, a row of command
 * buttons and a result grid. The constructor first creates and places the widgets in build and
 * then fills them in load, which relies on them being there. A query turns the bar's state into a
 * Conditions value, runs the report into the grid's model between setBusy(true) and
 * setBusy(false), and keeps the conditions in m_shown for printing. Lists and pickers leave the
 * chosen id in their widget's "tag" property, from where the employee and picker ids are read
 * back. Positions are given in twips and converted to pixels when a widget is placed.
 */
#include "reports/ReportFrame.h"

#include <QApplication>
#include <QComboBox>
#include <QDateEdit>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QRadioButton>
#include <QResizeEvent>
#include <QTimer>
#include <QtDebug>

#include "core/DrillDown.h"
#include "core/Pickers.h"
#include "core/Session.h"
#include "db/Connection.h"
#include "db/DbError.h"
#include "print/GridSet.h"
#include "print/GridSetDialog.h"
#include "print/PrintGrid.h"
#include "ui/Grid.h"
#include "ui/GridExport.h"
#include "ui/GridHelpers.h"
#include "ui/DatePicker.h"
#include "ui/TabOrder.h"
#include "ui/Twips.h"

namespace reports {

namespace {

// These two texts belong together: the second must be the first without its three dots, because
// tick adds dots until the text equals the first one again.
const QString kWaitText = QStringLiteral("正在查询,请稍后...");
const QString kWaitBare = QStringLiteral("正在查询,请稍后");

// A function-local static, so one probe serves the windows of the whole process. It starts empty,
// and query tests it before the call because calling an empty std::function throws.
std::function<void(ReportFrame&)>& busyProbe() {
    static std::function<void(ReportFrame&)> p;
    return p;
}

// Links a button's object name, as a definition lists it, to its caption. The captions are UTF-8
// and go through QString::fromUtf8.
struct ButtonText {
    const char* name;
    const char* caption;
};
const ButtonText kButtons[] = {
    {"cmdcx", "查询(&Q)"}, {"cmddy", "打印(&P)"}, {"cmdsz", "设置(&S)"},
    {"cmddj", "单据(&J)"}, {"cmddc", "导出(&T)"}, {"cmdtc", "退出(&X)"},
};

int px(int twips) { return ui::px(twips); }

// The label sits two device pixels above its converted position, the same offset applyPlace uses
// for labels. An empty name leaves the object name unset.
QLabel* label(QWidget* parent, const QString& text, const QString& name, int x, int y) {
    auto* l = new QLabel(text, parent);
    if (!name.isEmpty()) l->setObjectName(name);
    l->adjustSize();
    l->move(px(x), px(y) - 2);
    return l;
}

void place(QWidget* w, int x, int y, int wd, int h) { w->setGeometry(px(x), px(y), px(wd), px(h)); }

// Strict whole number of a tag text.
std::optional<qint64> tagId(const QString& text) {
    // An empty tag, "12.5" or a number beyond 64 bits fails the conversion and gives no value, so
    // "nothing picked" stays distinct from id 0; " 12 " gives 12.
    bool ok = false;
    const qint64 v = text.trimmed().toLongLong(&ok);
    return ok ? std::optional<qint64>(v) : std::nullopt;
}

}  // namespace

// Replaces the probe for every window; an empty function turns it off. query calls it once the
// window is busy and before the database is opened.
void ReportFrame::setBusyProbe(std::function<void(ReportFrame&)> probe) { busyProbe() = std::move(probe); }

// The window deletes itself when closed, so it must be created with new and a pointer to it must
// not be used after that.
ReportFrame::ReportFrame(const ReportDefinition& def, QWidget* parent) : QWidget(parent), m_def(def) {
    setObjectName(def.formName);
    setWindowTitle(def.caption);
    setAttribute(Qt::WA_DeleteOnClose);
    build();
    load();
}

// The order matters: the buttons start at the bar's right edge and the grid at its bottom edge, so
// the bar needs its final place before either is created.
void ReportFrame::build() {
    m_bar = new QFrame(this);
    m_bar->setObjectName(QStringLiteral("Frame1"));
    buildBar();
    // The bar's own place first: the buttons without a place follow its right edge.
    if (const Place* p = placeOf(QStringLiteral("Frame1"))) {
        applyPlace(m_bar, *p);
        // Read back from the widget because the place may leave the height as built. The value
        // decides the button row below and is subtracted from the grid's height in layoutGrid.
        m_barHeight = ui::twips(m_bar->height());
    }

    // 705 is the height buildBar gives a one-line bar and 1140 that of a two-line one; a designed
    // height above 705 counts as two lines too. A button row in the definition wins over both
    // defaults.
    const bool twoLines = m_barHeight > 705;
    ButtonRow row;
    if (twoLines) row = {135, 375, 1035, 1065, 420};
    if (m_def.layout.buttonRow) row = *m_def.layout.buttonRow;
    // x runs in pixels while the row's values are twips, so each step is converted before it is
    // added.
    int x = m_bar->x() + m_bar->width() + px(row.gap);
    // The definition sets the order of the buttons, not the table. A name the table lacks creates
    // no button and leaves no gap.
    for (const QString& name : m_def.buttons) {
        for (const ButtonText& b : kButtons)
            if (name == QLatin1String(b.name)) {
                auto* btn = new QPushButton(QString::fromUtf8(b.caption), this);
                btn->setObjectName(name);
                btn->setAutoDefault(false);
                btn->setGeometry(x, px(row.top), px(row.width), px(row.height));
                x += px(row.step);
                m_buttons << btn;
            }
    }
    // A definition may leave buttons out, so a missing one is passed over instead of being
    // connected through a null pointer.
    auto on = [this](const char* name, void (ReportFrame::*fn)()) {
        if (QPushButton* b = button(QString::fromLatin1(name)))
            connect(b, &QPushButton::clicked, this, [this, fn] { (this->*fn)(); });
    };
    on("cmdcx", &ReportFrame::query);
    on("cmddy", &ReportFrame::print);
    on("cmdsz", &ReportFrame::gridSettings);
    on("cmddj", &ReportFrame::drillDown);
    on("cmddc", &ReportFrame::exportGrid);
    on("cmdtc", &ReportFrame::closeWindow);

    m_grid = new ui::Grid(this);
    m_grid->setObjectName(QStringLiteral("VSFlexGrid1"));
    m_grid->move(px(30), m_bar->y() + m_bar->height() + px(15));
    // A double click drills down even in a report without a "cmddj" button.
    connect(m_grid, &ui::Grid::dblClick, this, &ReportFrame::drillDown);

    // A child of the grid, so its position counts from the grid's corner and it covers the rows.
    // load hides it until the first query.
    m_wait = new QFrame(m_grid);
    m_wait->setObjectName(QStringLiteral("Frame2"));
    m_wait->setFrameShape(QFrame::NoFrame);
    m_wait->setAutoFillBackground(true);
    m_wait->resize(px(4455), px(825));
    m_waitText = new QLabel(kWaitText, m_wait);
    m_waitText->setObjectName(QStringLiteral("lblwait"));
    m_waitText->setStyleSheet(QStringLiteral("color: blue;"));
    m_waitText->move(px(840), px(360));
    m_waitText->adjustSize();
    m_timer = new QTimer(this);
    m_timer->setObjectName(QStringLiteral("Timer1"));
    m_timer->setInterval(300);
    connect(m_timer, &QTimer::timeout, this, &ReportFrame::tick);

    // The designed places over the shared layout.
    for (const Place& p : m_def.layout.places) {
        // A place with labelOf is matched through the label's buddy, the box buildBar tied it to;
        // one without is matched by object name.
        QWidget* w = nullptr;
        if (!p.labelOf.isEmpty()) {
            for (QLabel* l : m_bar->findChildren<QLabel*>())
                if (l->buddy() && l->buddy()->objectName() == p.labelOf) w = l;
        } else {
            w = findChild<QWidget*>(p.name);
        }
        // A place for a control this report's bar does not have is passed over, so definitions can
        // list more places than they need.
        if (!w) continue;
        applyPlace(w, p);
        // Tells setBusy to leave the panel where the design puts it instead of centring it.
        if (w == m_wait) m_waitPlaced = true;
    }
    // The picker stands over the right end of the chosen name, which keeps its text clear of it.
    if (m_chosen && m_picker) {
        // QRect::right() is the last pixel inside, hence the + 1. With the places from buildBar
        // the box runs from 2490 to 5085 and the picker starts at 4800, so 285 twips of the box,
        // in pixels, become its right text margin.
        const int under = m_chosen->geometry().right() + 1 - m_picker->x();
        if (m_picker->x() > m_chosen->x() && under > 0) m_chosen->setTextMargins(0, 0, under, 0);
    }
    // A design size with a zero or negative side counts as not given, and the default applies.
    const QSize design = m_def.layout.design.isEmpty() ? QSize(15210, 7755) : m_def.layout.design;
    resize(px(design.width()), px(design.height()));
    // Called directly because a hidden widget gets its resize event only when it is shown. It also
    // means that a designed place of the grid keeps its position but takes its size from here.
    layoutGrid();
    chainTabs();
}

void ReportFrame::chainTabs() {
    // Tab follows the window as it reads: the bar's controls by rows from the top, the buttons
    // from the left, then the grid; from the last back to the first.
    QList<QWidget*> bar;
    // Only direct children count, so the inner parts of a compound control such as a date picker
    // do not become stops of their own. Labels drop out through their focus policy.
    for (QWidget* w : m_bar->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
        if (w->focusPolicy() != Qt::NoFocus) bar << w;
    QList<QWidget*> order = ui::readingOrder(bar);
    for (QPushButton* b : m_buttons) order << b;
    order << m_grid;
    // A definition's first stop starts the chain, which runs on in that order.
    if (QWidget* first = m_def.firstStop.isEmpty() ? nullptr : findChild<QWidget*>(m_def.firstStop)) {
        // Rotates the chain without losing a stop: with a, b, c, d and first stop c it becomes c,
        // d, a, b. A widget that is not in the chain gives -1, and then the order stays as it was.
        const qsizetype at = order.indexOf(first);
        if (at > 0) order = order.mid(at) + order.first(at);
    }
    ui::chainTabOrder(order);
}

// The result points into the definition's own list, so it holds only while that list is unchanged.
// Entries meant for labels are skipped and the first match wins; null means no designed place.
const Place* ReportFrame::placeOf(const QString& name) const {
    for (const Place& p : m_def.layout.places)
        if (p.labelOf.isEmpty() && p.name == name) return &p;
    return nullptr;
}

// Changes only the values the place gives; one equal to kAsBuilt keeps what the widget has. Moving
// the left or top edge keeps the size, so the order of the four steps does not matter.
void ReportFrame::applyPlace(QWidget* w, const Place& p) {
    auto* l = qobject_cast<QLabel*>(w);
    // A label found through its box takes the place's name as its new object name. Without labelOf
    // the name was what the widget was found by.
    if (l && !p.labelOf.isEmpty() && !p.name.isEmpty()) l->setObjectName(p.name);
    QRect g = w->geometry();
    if (p.left != kAsBuilt) g.moveLeft(px(p.left));
    // A label's text stands on the line of the box beside it.
    if (p.top != kAsBuilt) g.moveTop(px(p.top) - (l ? 2 : 0));
    if (p.width != kAsBuilt) g.setWidth(px(p.width));
    if (p.height != kAsBuilt) g.setHeight(px(p.height));
    w->setGeometry(g);
}

// Creates only the controls the definition's bar lists. The pointers of the others stay null, and
// the methods that use them test for that.
void ReportFrame::buildBar() {
    // One line (type, warehouse, period) or two (the all/one choice and the warehouse, then
    // type and period).
    const bool choice = m_def.bar.contains(Element::Partner) || m_def.bar.contains(Element::Employee) ||
                        m_def.bar.contains(Element::Goods) || m_def.bar.contains(Element::Department);
    // Without type and warehouse lists the choice and the period share one line; a bar without
    // a type list starts at the left.
    const bool lists = m_def.bar.contains(Element::DocType) || m_def.bar.contains(Element::Warehouse);
    const bool twoLines = choice && lists;
    const bool typeless = !m_def.bar.contains(Element::DocType);
    m_barHeight = twoLines ? 1140 : 705;
    // Widths in the order tested: two lines, choice and period on one line, a bar without type
    // list (with or without a warehouse), and the plain bar with a type list.
    place(m_bar, 60, 0, twoLines ? 7875 : choice ? 9900 : typeless ? (lists ? 7485 : 5685) : 9675, m_barHeight);
    const int y2 = twoLines ? 690 : 240;  // line of type and period
    // A second warehouse list follows the first as the period follows a bar's one list: its
    // label 105 right of the box before it. That bar ends 105 past its last box, so that the
    // buttons after it end within 15,240.
    const bool twoWarehouses = m_def.bar.contains(Element::ToWarehouse);
    // The first warehouse box ends at 150 + 900 + 1455 = 2505, so what follows starts 105 later at
    // 2610. A second list from there ends at 4965, which puts the period at 5070.
    int typeX = 120, periodX = typeless ? (lists ? (twoWarehouses ? 5070 : 2610) : 180) : 5040;
    // The period ends at 5070 + 2940 + 1635 = 9645, and 105 more makes the width 9750.
    if (twoWarehouses && !choice) place(m_bar, 60, 0, 9750, m_barHeight);
    if (choice) {
        typeX = 180;
        periodX = twoLines ? 2910 : 5220;
        const bool employee = m_def.bar.contains(Element::Employee);
        const bool goods = m_def.bar.contains(Element::Goods);
        // The suffix goes into the object names of the controls below, and definitions refer to
        // controls by those names in their places, busyDisabled and firstStop. If a bar lists
        // several of the elements, the first one tested here wins.
        const QString suffix = employee                                   ? QStringLiteral("yg")
                               : goods                                    ? QStringLiteral("sp")
                               : m_def.bar.contains(Element::Department) ? QStringLiteral("bm")
                                                                          : QStringLiteral("dw");
        m_all = new QRadioButton(m_def.choice.allCaption, m_bar);
        m_all->setObjectName(QStringLiteral("optall") + suffix);
        place(m_all, 210, 248, 1245, 285);
        m_one = new QRadioButton(m_def.choice.oneCaption, m_bar);
        m_one->setObjectName(QStringLiteral("optone") + suffix);
        place(m_one, 1530, 233, 1035, 315);
        // Set before the signals are connected, so choiceToggled does not run yet. That is why the
        // list, box and picker below are disabled by hand.
        m_all->setChecked(true);
        ui::tabStopAtSelected({m_all, m_one});
        if (employee) {
            m_employee = new QComboBox(m_bar);
            m_employee->setObjectName(QStringLiteral("cboygmc"));
            place(m_employee, 2730, 240, 1845, 300);
            m_employee->setEnabled(false);
            // The range check matters while the list is filled: the first item added becomes
            // current before its id is in m_employeeIds, and the tag must then stay empty.
            connect(m_employee, &QComboBox::currentIndexChanged, this, [this](int i) {
                m_employee->setProperty("tag", i >= 0 && i < m_employeeIds.size()
                                                   ? QString::number(m_employeeIds[i]) : QString());
            });
        } else {
            m_chosen = new QLineEdit(m_bar);
            m_chosen->setObjectName(QStringLiteral("txt") + suffix + QStringLiteral("mc"));
            place(m_chosen, 2490, 240, 2595, 300);
            // choiceToggled enables the picker but not this box, so the name and the id in its tag
            // are set together by pick.
            m_chosen->setEnabled(false);
            m_picker = new QPushButton(QStringLiteral(">"), m_bar);
            m_picker->setObjectName(QStringLiteral("cmd") + suffix + QStringLiteral("mc"));
            place(m_picker, 4800, 263, 255, 255);
            m_picker->setEnabled(false);
            connect(m_picker, &QPushButton::clicked, this, &ReportFrame::pick);
        }
        // One click changes both buttons, so choiceToggled runs twice. It reads the current state
        // and not the signal, so the second run changes nothing.
        connect(m_all, &QRadioButton::toggled, this, &ReportFrame::choiceToggled);
        connect(m_one, &QRadioButton::toggled, this, &ReportFrame::choiceToggled);
    }
    // A bar whose warehouse comes first gives the type list the warehouse's place.
    const bool swapped = m_def.warehouseFirst && !choice && !typeless;
    // The two lists trade places: the warehouse takes 120 and the type 2580.
    if (swapped) typeX = 2580;
    if (m_def.bar.contains(Element::Warehouse)) {
        // The warehouse stays on the first line even when the bar has two; only type and period
        // move down with y2.
        const int x = swapped ? 120 : choice ? 5220 : typeless ? 150 : 2580;
        QLabel* l = label(m_bar, m_def.warehouseLabel, QStringLiteral("Label2"), x, 300);
        m_warehouse = new QComboBox(m_bar);
        m_warehouse->setObjectName(m_def.warehouseCombo);
        l->setBuddy(m_warehouse);
        place(m_warehouse, x + 900, 240, choice ? 1545 : 1455, 300);
        connect(m_warehouse, &QComboBox::currentIndexChanged, this, [this](int i) {
            m_warehouse->setProperty("tag", QString::number(m_warehouseIds.value(i, 0)));
        });
    }
    // fillWarehouses fills this list together with the first one and returns early without that,
    // so a definition with ToWarehouse needs Warehouse too.
    if (twoWarehouses) {
        const int x = 2610;
        QLabel* l = label(m_bar, m_def.toWarehouseLabel, QStringLiteral("Label5"), x, 300);
        m_toWarehouse = new QComboBox(m_bar);
        m_toWarehouse->setObjectName(m_def.toWarehouseCombo);
        l->setBuddy(m_toWarehouse);
        place(m_toWarehouse, x + 900, 240, 1455, 300);
        connect(m_toWarehouse, &QComboBox::currentIndexChanged, this, [this](int i) {
            m_toWarehouse->setProperty("tag", QString::number(m_warehouseIds.value(i, 0)));
        });
    }
    if (m_def.bar.contains(Element::DocType)) {
        QLabel* l = label(m_bar, m_def.typeLabel, QStringLiteral("Label1"), typeX, y2 + 60);
        m_type = new QComboBox(m_bar);
        m_type->setObjectName(m_def.typeCombo);
        l->setBuddy(m_type);
        place(m_type, typeX + 930, y2, choice ? 1485 : 1455, 300);
    }
    // Both pickers are created together, so testing m_from is enough elsewhere before m_to is
    // used.
    if (m_def.bar.contains(Element::Period)) {
        QLabel* from = label(m_bar, QStringLiteral("业务日期从"), QStringLiteral("Label3"), periodX, y2 + 60);
        m_from = new ui::DatePicker(m_bar);
        m_from->setObjectName(QStringLiteral("dtpqsrq"));
        from->setBuddy(m_from);
        place(m_from, periodX + 960, y2, 1635, 300);
        QLabel* to = label(m_bar, QStringLiteral("至"), QStringLiteral("Label4"), periodX + 2700, y2 + 60);
        m_to = new ui::DatePicker(m_bar);
        m_to->setObjectName(QStringLiteral("dtpjzrq"));
        to->setBuddy(m_to);
        place(m_to, periodX + 2940, y2, 1635, 300);
    }
}

void ReportFrame::load() {
    // Each step stands alone: a failing one is skipped.
    ui::InitGridStyle(*m_grid, 1, m_def.columnCount);
    print::LoadGridSet(*m_grid, m_def.formName, QStringLiteral("VSFlexGrid1"));
    m_grid->setHeaderSort(m_def.headerSort);
    m_grid->setRenumberAfterSort(m_def.renumberAfterSort);
    // Columns are found by key, after the grid settings are loaded, because the settings can put a
    // key in another column.
    for (const QString& key : m_def.mergedKeys)
        for (int col = 0; col < m_grid->gridModel()->cols(); ++col)
            if (m_grid->gridModel()->colKey(col) == key) {
                m_grid->gridModel()->setMergeCol(col, true);
                m_grid->gridModel()->setMergeByText(col, m_def.mergedByText.contains(key));
            }
    if (m_type) {
        m_type->clear();
        if (!m_def.allTypeLast) m_type->addItem(QStringLiteral("全部"));
        m_type->addItems(m_def.typeTexts);
        if (m_def.allTypeLast) m_type->addItem(QStringLiteral("全部"));
        // The entry for all types is selected at the start, wherever it stands. currentConditions
        // allows for its position when it turns the index into a type.
        m_type->setCurrentIndex(m_def.allTypeLast ? m_type->count() - 1 : 0);
    }
    fillWarehouses();
    fillEmployees();
    if (m_from) {
        // The period runs from the first of the month to the login date: a login date on the 17th
        // gives the 1st to the 17th. Without a valid login date today's date is used.
        const QDate d = session::LoginYwrq.isValid() ? session::LoginYwrq : QDate::currentDate();
        m_from->setDate(QDate(d.year(), d.month(), 1));
        m_to->setDate(d);
    }
    m_wait->hide();
    m_timer->stop();
}

void ReportFrame::fillWarehouses() {
    if (!m_warehouse) return;
    // Ids and names grow in step, so a row's index finds its id. Row 0 stands for all warehouses
    // and is there even when the query fails, so the lists are never empty.
    m_warehouseIds = {0};
    QStringList names{QStringLiteral("全部仓库")};
    try {
        db::Connection c = db::Connection::open(session::yearDbPath());
        db::Recordset rs = c.query(QStringLiteral("SELECT id, ckmc FROM ckglb ORDER BY id"));
        for (rs.moveFirst(); !rs.eof(); rs.moveNext()) {
            names << rs.text(QStringLiteral("ckmc"));
            m_warehouseIds << rs.int64(QStringLiteral("id")).value_or(0);
        }
    } catch (const db::DbError& e) {
        qWarning("report %s: warehouses: %s", qPrintable(m_def.formName), qPrintable(e.message()));
    }
    // The lists share one id list; their selections are independent.
    for (QComboBox* box : {m_warehouse, m_toWarehouse}) {
        if (!box) continue;
        box->addItems(names);
        box->setCurrentIndex(0);
        box->setProperty("tag", QStringLiteral("0"));
    }
}

void ReportFrame::fillEmployees() {
    if (!m_employee) return;
    try {
        db::Connection c = db::Connection::open(session::yearDbPath());
        db::Recordset rs = c.query(QStringLiteral("SELECT id, ygmc FROM ygxxb ORDER BY id"));
        for (rs.moveFirst(); !rs.eof(); rs.moveNext()) {
            m_employee->addItem(rs.text(QStringLiteral("ygmc")));
            m_employeeIds << rs.int64(QStringLiteral("id")).value_or(0);
        }
    } catch (const db::DbError& e) {
        qWarning("report %s: employees: %s", qPrintable(m_def.formName), qPrintable(e.message()));
    }
    // Adding the first item selected it, so the selection is taken back: no employee counts as
    // picked until the user picks one. The tag is cleared separately because an unchanged index
    // sends no signal.
    m_employee->setCurrentIndex(-1);
    m_employee->setProperty("tag", QString());
}

void ReportFrame::choiceToggled() {
    const bool one = m_one && m_one->isChecked();
    if (m_employee) {
        m_employee->setEnabled(one);  // the choice is kept
        return;
    }
    if (m_picker) m_picker->setEnabled(one);
    // Text and tag go together. After a return to "one" the user has to pick again, since an id
    // left behind would not match the empty box.
    if (!one && m_chosen) {
        m_chosen->clear();
        m_chosen->setProperty("tag", QString());
    }
}

// The picker hands its result over in the session's shared variables, which are read right after
// it returns. A cancelled picker or an empty name leaves the earlier choice standing.
void ReportFrame::pick() {
    if (!core::runPicker(m_def.choice.picker, this)) return;
    const bool goods = m_def.bar.contains(Element::Goods);
    const bool department = m_def.bar.contains(Element::Department);
    const QString name = goods ? session::XzSpmc : department ? session::XzBmmc : session::XzDwmc;
    if (name.isEmpty()) return;
    m_chosen->setText(name);
    // The goods id passes through a double and is rounded, so the tag is plain whole-number text
    // that tagId accepts.
    m_chosen->setProperty("tag", goods        ? QString::number(qRound64(session::XzSpId.toDouble()))
                                 : department ? QString::number(session::XzBmId)
                                              : QString::number(session::XzDwId));
}

// Reads the bar without changing it. A control the bar lacks leaves its fields at their defaults.
Conditions ReportFrame::currentConditions() const {
    Conditions c;
    if (m_from) {
        c.from = m_from->date();
        c.to = m_to->date();
    }
    if (m_type) {
        const int i = m_type->currentIndex();
        // Removes the offset of the entry for all types. With three types and that entry first,
        // rows 1 to 3 give 0 to 2 and row 0 gives -1; with it last, row 3 is out of range and
        // gives -1 as well.
        const int t = m_def.allTypeLast ? i : i - 1;
        c.type = t >= 0 && t < m_def.typeTexts.size() ? t : -1;
        c.typeText = m_type->currentText().trimmed();
    }
    if (m_warehouse) {
        // By the item's id, never its text: a warehouse named "全部仓库" is itself.
        const int i = m_warehouse->currentIndex();
        if (i > 0 && i < m_warehouseIds.size()) c.warehouse = m_warehouseIds[i];
        c.warehouseText = m_warehouse->currentText().trimmed();
    }
    if (m_toWarehouse) {
        const int i = m_toWarehouse->currentIndex();
        if (i > 0 && i < m_warehouseIds.size()) c.toWarehouse = m_warehouseIds[i];
        c.toWarehouseText = m_toWarehouse->currentText().trimmed();
    }
    const bool one = m_one && m_one->isChecked();
    std::optional<qint64> id;
    // Stands as the printed text while "all" is chosen; under "one" the chosen name replaces it.
    QString text = m_def.choice.allPrintText;
    if (one) {
        if (m_employee) {
            id = tagId(m_employee->property("tag").toString());
            text = m_employee->currentText().trimmed();
        } else if (m_chosen) {
            id = tagId(m_chosen->property("tag").toString());
            text = m_chosen->text().trimmed();
        }
        // An id counts only with a visible name, so an emptied box cannot leave a hidden condition
        // behind.
        if (text.isEmpty()) id.reset();
    }
    if (m_def.bar.contains(Element::Partner)) { c.partner = id; c.partnerText = text; }
    if (m_def.bar.contains(Element::Employee)) { c.employee = id; c.employeeText = text; }
    if (m_def.bar.contains(Element::Goods)) { c.goods = id; c.goodsText = text; }
    if (m_def.bar.contains(Element::Department)) { c.department = id; c.departmentText = text; }
    return c;
}

// Calls come in pairs from query: true disables the controls named in busyDisabled and shows the
// wait panel, false undoes both.
void ReportFrame::setBusy(bool on) {
    m_busy = on;
    if (on) {
        // The controls about to be disabled give up the focus; it comes back when they return,
        // so that the window's keys work on after a query started from the keyboard.
        QWidget* f = QApplication::focusWidget();
        m_focusBefore = f && isAncestorOf(f) ? f : nullptr;
        // Over the middle of the grid, unless it has a designed place on the grid.
        if (!m_waitPlaced)
            m_wait->move(qMax(0, (m_grid->width() - m_wait->width()) / 2),
                         qMax(0, (m_grid->height() - m_wait->height()) / 2));
        m_wait->show();
        m_wait->raise();
        m_timer->start();
        // repaint draws at once. query does not return to the event loop before the report has
        // run, so a queued update would show the panel too late.
        m_wait->repaint();
        m_waitText->repaint();
    }
    for (const QString& name : m_def.busyDisabled)
        if (QWidget* w = findChild<QWidget*>(name)) w->setEnabled(!on);
    // An employee list disabled while busy comes back only under "one employee".
    if (!on && m_employee && m_def.busyDisabled.contains(m_employee->objectName()))
        m_employee->setEnabled(m_one && m_one->isChecked());
    if (!on) {
        m_wait->hide();
        m_timer->stop();
        // Comes after the controls are enabled again, because a disabled widget cannot take the
        // focus. If the old one is still disabled or hidden, the query button gets it, where the
        // report has one.
        if (m_focusBefore) {
            QWidget* back = m_focusBefore->isEnabled() && m_focusBefore->isVisible()
                                ? m_focusBefore.data() : button(QStringLiteral("cmdcx"));
            if (back) back->setFocus(Qt::OtherFocusReason);
        }
        m_focusBefore = nullptr;
    }
}

// The busy flag keeps a second query from starting inside a running one. A DbError is caught here,
// so the window still leaves the busy state after a failure.
void ReportFrame::query() {
    if (m_busy) return;
    const Conditions cond = currentConditions();
    // "One" chosen but nothing picked: the query does nothing at all.
    if (m_one && m_one->isChecked() && !cond.partner && !cond.employee && !cond.goods && !cond.department) {
        // One row is the header alone, so this empties the result.
        if (m_def.clearBeforeChoiceCheck) m_grid->gridModel()->setRows(1);
        return;
    }
    setBusy(true);
    if (busyProbe()) busyProbe()(*this);
    try {
        db::Connection c = db::Connection::open(session::yearDbPath());
        m_lastRun = runReport(c, m_def, cond, {session::SlDecimals, session::JeDecimals}, *m_grid->gridModel());
    } catch (const db::DbError& e) {
        qWarning("report %s: %s", qPrintable(m_def.formName), qPrintable(e.message()));
        m_lastRun = {Outcome::Failed, 0, 0, e.message()};
        // Only this policy empties the grid after a failure; under another one the rows in the
        // model are left alone.
        if (m_def.failure == FailurePolicy::EmptyResult) m_grid->gridModel()->setRows(1);
    }
    m_shown = cond;
    // The new rows are shown from the first one, whatever the last query's rows had in view.
    m_grid->scrollToTop();
    if (m_lastRun.outcome != Outcome::Failed) applyMerge();
    // No number is cut: the row numbers, amounts and totals each fit their column.
    m_grid->fitNumbers();
    setBusy(false);
}

// The column that bounds the merging is looked up by key at each query, since the grid settings
// can move it; -1 means no such column. Which columns merge is set in load and gridSettings.
void ReportFrame::applyMerge() {
    m_grid->gridModel()->setMergeBreakCol(
        m_def.mergeWithin.isEmpty() ? -1 : m_grid->gridModel()->columnIndex(m_def.mergeWithin));
    m_grid->gridModel()->setMergeCells(ui::MergeMode::Free);
}

// The text runs from three dots to none, one, two and three, then starts over. adjustSize widens
// the label with the text, which would otherwise be cut.
void ReportFrame::tick() {
    const QString t = m_waitText->text();
    m_waitText->setText(t == kWaitText ? kWaitBare : t + QLatin1Char('.'));
    m_waitText->adjustSize();
}

// Works from its two arguments alone, without the window. A template "仓库:{warehouse}" with all
// warehouses chosen gives "仓库:全部仓库"; a marker not listed here stays in the text as written.
QVector<QPair<QString, QString>> printTextsFor(const ReportDefinition& def, const Conditions& c) {
    QVector<QPair<QString, QString>> out;
    const QString period = QStringLiteral("业务日期:") + dateText(c.from) + QStringLiteral("至") + dateText(c.to);
    for (const auto& [obj, tmpl] : def.printTexts) {
        QString t = tmpl;
        t.replace(QStringLiteral("{warehouse}"), c.warehouseText)
            .replace(QStringLiteral("{type}"), c.typeText)
            .replace(QStringLiteral("{partner}"), c.partnerText)
            .replace(QStringLiteral("{employee}"), c.employeeText)
            .replace(QStringLiteral("{goods}"), c.goodsText)
            .replace(QStringLiteral("{department}"), c.departmentText)
            .replace(QStringLiteral("{towarehouse}"), c.toWarehouseText)
            .replace(QStringLiteral("{period}"), period);
        out.append({obj, t});
    }
    return out;
}

void ReportFrame::print() {
    print::PrintRequest req(session::LoginCzyXm, session::JeDecimals);
    req.formName = m_def.formName;
    req.gridName = QStringLiteral("Vsflexgrid1");
    // The conditions of the rows on the grid, kept when the query ran, not the bar's current state.
    for (const auto& [obj, text] : printTextsFor(m_def, m_shown)) req.texts.set(obj, text);
    print::PrintGrid(this, *m_grid, req);
}

void ReportFrame::gridSettings() {
    print::GridSetReload(this, *m_grid, m_def.formName, QStringLiteral("VSFlexGrid1"), [this] {
        // Merging follows the keys in their new places.
        for (int col = 0; col < m_grid->gridModel()->cols(); ++col) {
            // Written for every column, false included: a column that held a merged key may now
            // hold another one and must stop merging.
            m_grid->gridModel()->setMergeCol(col,
                                             m_def.mergedKeys.contains(m_grid->gridModel()->colKey(col)));
            m_grid->gridModel()->setMergeByText(
                col, m_def.mergedByText.contains(m_grid->gridModel()->colKey(col)));
        }
        query();
    }, print::XgStart::Kept);  // the dialog's outcome is not reset before it opens
}

void ReportFrame::drillDown() {
    const int r = m_grid->row();
    // Needs a data row and a definition that names an id column. Row 0 is the header, and fewer
    // than two rows means an empty result.
    if (m_grid->gridModel()->rows() < 2 || r < 1 || m_def.idKey.isEmpty()) return;
    QString type;
    std::optional<qint64> id;
    for (int col = 0; col < m_grid->gridModel()->cols(); ++col) {
        const QString key = m_grid->gridModel()->colKey(col);
        if (key == QLatin1String("djlx")) {
            type = m_grid->gridModel()->text(r, col);
        } else if (key == m_def.idKey) {
            id = tagId(m_grid->gridModel()->text(r, col));
            if (!id) return;  // subtotal, blank and total rows
        }
    }
    if (!id) return;
    // The row's type text must equal an entry exactly, and that entry's code says which document
    // to open. A type without an entry opens nothing.
    for (const auto& [text, code] : m_def.drill)
        if (text == type) {
            core::openDocumentReadOnly(code, *id, this);
            return;
        }
}

void ReportFrame::exportGrid() { ui::ExportGrid(this, *m_grid, 0); }

void ReportFrame::closeWindow() {
    // In an MDI area the sub-window is closed as a whole, title bar included; a window of its own
    // closes itself.
    if (auto* sub = qobject_cast<QMdiSubWindow*>(parentWidget())) sub->close();
    else close();
}

// Searches the command buttons only, not the picker in the bar, and gives null for one the
// definition does not list.
QPushButton* ReportFrame::button(const QString& name) const {
    for (QPushButton* b : m_buttons)
        if (b->objectName() == name) return b;
    return nullptr;
}

// layoutGrid uses m_grid, so the grid must exist before the first resize event; build creates it
// before it resizes the window.
void ReportFrame::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    layoutGrid();
}

QSize ReportFrame::outerTwips() const {
    // A child window's outer size is that of its frame, title bar and borders included (none
    // while it is maximised); a window of its own has the window manager's frame.
    const QWidget* outer = qobject_cast<QMdiSubWindow*>(parentWidget()) ? parentWidget() : this;
    // A sub-window draws its own title bar and borders, so size() already includes them. For a
    // top-level window the system's frame lies outside the widget, and frameGeometry() is needed.
    const QSize s = outer->isWindow() ? outer->frameGeometry().size() : outer->size();
    return {ui::twips(s.width()), ui::twips(s.height())};
}

void ReportFrame::layoutGrid() {
    const QSize outer = outerTwips();
    const int w = outer.width() - 200;
    // The outer height includes the title bar and borders, so resizeMargin has to cover them as
    // well. With an outer size of 15210 by 7755 and a bar of 705, the grid is 15010 wide and 7050
    // less the margin high.
    const int h = outer.height() - m_barHeight - m_def.resizeMargin;
    if (w <= 0 || h <= 0) return;  // a minimised window keeps its grid
    m_grid->resize(px(w), px(h));
}

}  // namespace reports

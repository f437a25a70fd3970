/*
 * Takes in one document line, new or existing, and writes it to the line model it was given.
 * build() lays out one of three sets of boxes by the kind's editor style, so some box pointers
 * stay without a box. Goods come from the pop-up, the picker or, in the count, a typed code; they
 * fill unit and price, and text changes recompute the amount. confirm() has the entry checked,
 * stores it and emits linesChanged. In the count, m_countLine holds the goods beside the boxes,
 * and lookupCode() compares the two to decide whether to search again.
 */
#include "documents/ui/LineEditorDialog.h"

#include <QFocusEvent>
#include <QGuiApplication>
#include <QScreen>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "core/Session.h"
#include "documents/engine/CountLines.h"
#include "documents/engine/DocValidator.h"
#include "documents/engine/TypeAheadQuery.h"
#include "documents/ui/DocHooks.h"
#include "documents/ui/DocUi.h"
#include "documents/ui/LineGridModel.h"
#include "documents/ui/TypeAheadField.h"
#include "core/SessionYear.h"
#include "ui/TabOrder.h"
#include "ui/Grid.h"
#include "ui/MessageService.h"
#include "ui/NumberBox.h"
#include "ui/NumberFormat.h"
#include "ui/TextBoxBehaviour.h"
#include "ui/Twips.h"
#include "ui/FixedDialog.h"

namespace documents {

namespace {
using ::ui::px;

// In twips; the client area, the frame, its rows and the box widths are the kind's. The ">" lies
// over the goods box's right end, which keeps its text clear of it.
constexpr int kPickerLeft = 4260, kPickerTop = 330, kPickerSize = 255;
// The count's extra row of fields.
constexpr int kCountRow = 420;

// Bundles what the goods field needs to search, list and pick. The quantity-only editor gets
// narrower columns, 200 twips less each, as its pop-up is narrower too.
TypeAheadSource goodsSource(const DjKind& kind) {
    TypeAheadSource s;
    s.search = [](const QString& t) { return TypeAheadQuery::goods(t); };
    s.all = [] { return TypeAheadQuery::goodsAll(); };
    s.headers = [](db::Connection& c) { return TypeAheadQuery::goodsHeaders(c); };
    s.codeField = QStringLiteral("spbh");
    s.nameField = QStringLiteral("spmc");
    const bool quantityOnly = kind.editorStyle == EditorStyle::QuantityOnly;
    s.pinyinWidth = quantityOnly ? 1200 : 1400;
    s.codeWidth = quantityOnly ? 1300 : 1500;
    s.nameWidth = quantityOnly ? 2200 : 2400;
    s.picker = QStringLiteral("frmxz_sp");
    s.pickerSkipsNextChange = kind.goodsPickerSkipsNextChange;
    s.typeAhead = kind.goodsPopup;
    // The picker leaves its choice in session variables. An empty name there means that nothing
    // was picked; an id that is no number becomes 0 while name and code are still handed on.
    s.pickerResult = []() -> std::optional<PickedRecord> {
        if (session::XzSpmc.isEmpty()) return std::nullopt;
        bool ok = false;
        const qint64 id = session::XzSpId.trimmed().toLongLong(&ok);
        return PickedRecord{ok ? id : 0, session::XzSpmc, session::XzSpbh};
    };
    return s;
}

}  // namespace

// The set index is clamped before it subscripts the line sets: with two sets, 5 becomes 1 and -1
// becomes 0. The kind must therefore have at least one line set. Any mode text other than "Edit"
// makes the dialog add lines.
LineEditorDialog::LineEditorDialog(const DjKind& kind, const QString& editbz, LineGridModel& lines,
                                   const DocHooks* hooks, QWidget* parent, int set)
    : QDialog(parent), m_kind(kind), m_set(kind.lineSets[qBound(0, set, int(kind.lineSets.size()) - 1)]),
      m_setIndex(qBound(0, set, int(kind.lineSets.size()) - 1)), m_style(kind.editorStyle), m_hooks(hooks),
      m_lines(lines), m_editbz(editbz), m_modify(editbz == QLatin1String("Edit")) {
    setObjectName(m_set.editorForm);
    ui::fixedDialog(this);
    const EditorGeometry& g = m_kind.editorGeometry;
    // The count has a fourth row, so the window grows by the same kCountRow that build() adds to
    // the frame and the buttons; the two must change together.
    setFixedSize(px(g.width), px(m_style == EditorStyle::Count ? g.height + kCountRow : g.height));
    build();
    m_goods->setUp();
    // The row is taken once, on opening, and confirm() later replaces that same row, so the
    // model's order must not change while the dialog is open.
    if (m_modify) {
        m_row = m_lines.current();
        loadCurrentLine();
    }
    // Comes after the load, which puts text into the name box, so that the dialog opens without
    // the goods list showing.
    m_goods->hidePopup();
    placeOnOpening();
}

// Moves the dialog so that its centre meets that of the owner or the screen. For example, a dialog
// 600 wide over an area centred at x 960 starts at 660.
void LineEditorDialog::placeOnOpening() {
    // Centred on the owner window in some kinds, else on the screen.
    QRect area;
    QWidget* owner = parentWidget() ? parentWidget()->window() : nullptr;
    if (m_kind.editorCentredOnOwner && owner) area = owner->frameGeometry();
    else if (QScreen* s = owner ? owner->screen() : QGuiApplication::primaryScreen()) area = s->availableGeometry();
    // Without an owner to centre on and without a screen there is no area, and the position is
    // left to the window system.
    if (!area.isValid()) return;
    move(area.center() - QPoint(width() / 2, height() / 2));
}

namespace {
// Position and width are in twips, and the height is fixed at 300 twips. A maxLength of 0 sets no
// limit of its own, as the display-only boxes need none. The object name matters: confirm() finds
// the box to focus by it.
QLineEdit* textBox(QWidget* parent, const char* name, int x, int y, int w, int maxLength, Qt::Alignment a) {
    auto* e = new QLineEdit(parent);
    e->setObjectName(QString::fromLatin1(name));
    e->setGeometry(px(x), px(y), px(w), px(300));
    if (maxLength > 0) e->setMaxLength(maxLength);
    e->setAlignment(a);
    return e;
}
const Qt::Alignment kLeft = Qt::AlignLeft | Qt::AlignVCenter;
const Qt::Alignment kRight = Qt::AlignRight | Qt::AlignVCenter;
}  // namespace

// Creates the controls and then wires them. The style's own boxes must exist before the
// display-only settings, the tab order and the connections, which all use them.
void LineEditorDialog::build() {
    const bool count = m_style == EditorStyle::Count;
    m_frame = new QGroupBox(this);
    m_frame->setObjectName(QStringLiteral("Frame1"));
    const EditorGeometry& g = m_kind.editorGeometry;
    const int extra = count ? kCountRow : 0;
    m_frame->setGeometry(px(120), px(60), px(g.frame()), px(g.frameHeight + extra));

    addLabel(m_frame, QStringLiteral("货品名称："), 120, g.rows[0]);
    m_goods = new TypeAheadField(goodsSource(m_kind), m_frame, this, QStringLiteral("txtspmc"),
                                 QStringLiteral("cmdspmc"), QStringLiteral("VSFlexGrid1"));
    QLineEdit* name = m_goods->edit();
    name->setGeometry(px(1140), px(g.rows[0]), px(g.name), px(300));
    name->setMaxLength(50);
    m_goods->button()->setGeometry(px(kPickerLeft), px(kPickerTop), px(kPickerSize), px(kPickerSize));
    // Reserves the part of the box that lies under the picker button. QRect::right() is the last
    // pixel inside, hence the + 1: a box at x 76 and 225 wide has right() 300, and with the button
    // at 284 the margin is 17. Without an overlap the margin is 0.
    name->setTextMargins(0, 0, qMax(0, name->geometry().right() + 1 - m_goods->button()->x()), 0);
    addMark(m_frame, 1140 + g.name + 30, g.rows[0]);
    // The pop-up under the name box; each line set of the assembly has its own place.
    if (m_style == EditorStyle::QuantityOnly) m_goods->setPopupGeometry({g.popupLeft, g.popupTop, 4755, 1575});
    else if (m_kind.lineSets.size() > 1) m_goods->setPopupGeometry({m_setIndex == 0 ? 1230 : 1260, m_setIndex == 0 ? 720 : 660, 5175, 1725});
    else m_goods->setPopupGeometry({g.popupLeft, g.popupTop, 5235, 1725});

    switch (m_style) {
    case EditorStyle::Priced: buildPriced(); break;
    case EditorStyle::QuantityOnly: buildQuantityOnly(); break;
    case EditorStyle::Count: buildCount(); break;
    }
    // The quantity-only editor has neither amount nor book quantity and the count has no
    // specification, hence the null tests here and below.
    for (QLineEdit* e : {m_dw, m_ggxh, m_hj, m_zmsl})
        if (e) setDisplayOnly(e);
    // The amount and the book quantity show their whole number, as the typed boxes do.
    for (QLineEdit* e : {m_hj, m_zmsl})
        if (e) ::ui::setNumberBox(e);

    m_ok = new QPushButton(QStringLiteral("确定(&O)"), this);
    m_ok->setObjectName(QStringLiteral("cmdedit"));
    m_ok->setGeometry(px(g.ok()), px(g.buttonTop + extra), px(g.button), px(420));
    m_exit = new QPushButton(QStringLiteral("退出(&X)"), this);
    m_exit->setObjectName(QStringLiteral("cmdtc"));
    m_exit->setGeometry(px(g.exit()), px(g.buttonTop + extra), px(g.button), px(420));

    QVector<QWidget*> order{m_goods->edit(), m_sl};
    if (m_dj) order << m_dj;
    order << m_bz << m_ok;
    if (m_kind.editorPickerBeforeExit) order << m_goods->button() << m_exit;
    else order << m_exit << m_goods->button();
    ::ui::chainTabOrder(order);
    // Qt stacks later siblings above earlier ones, so the pop-up is raised once the other controls
    // exist; otherwise they could cover it.
    m_goods->popup()->raise();

    connect(m_ok, &QPushButton::clicked, this, &LineEditorDialog::confirm);
    connect(m_exit, &QPushButton::clicked, this, &QDialog::reject);
    // Textbox changes made by code fire these connections too, so loading, clearing or setting a
    // price also recomputes the amount. Code that wants another amount in the box has to write it
    // after quantity and price.
    if (m_dj) {
        connect(m_sl, &QLineEdit::textChanged, this, &LineEditorDialog::calcLineAmount);
        connect(m_dj, &QLineEdit::textChanged, this, &LineEditorDialog::calcLineAmount);
    }
    // The name is kept before the goods row is read, so confirm() can pass it to the line check
    // even if that read finds nothing.
    connect(m_goods, &TypeAheadField::rowChosen, this, [this](qint64 id, const QString&, const QString& name) {
        m_chosenName = name;
        goodsRowChosen(id);
    });
    connect(m_goods, &TypeAheadField::picked, this, &LineEditorDialog::goodsPicked);
    m_goods->hideOnBackgroundClicks(this);
    m_goods->hideOnBackgroundClicks(m_frame);

    ::ui::TextBoxOptions opt;
    opt.escapeCloses = false;
    ::ui::installTextBoxBehaviour(this, opt);
    ::ui::setNumericField(m_sl);
    if (m_dj) ::ui::setNumericField(m_dj);
    // Enter in the unit price goes to the remark (in the quantity and remark it moves on).
    if (m_dj) ::ui::setEnterAction(m_dj, [this] { m_bz->setFocus(Qt::TabFocusReason); });
    // Qt runs the filter installed last first, so the dialog sees focus and key events ahead of
    // filters put on these boxes earlier.
    for (QLineEdit* e : {m_goods->edit(), m_sl, m_dj, m_bz})
        if (e) e->installEventFilter(this);
}

void LineEditorDialog::buildPriced() {
    const EditorGeometry& g = m_kind.editorGeometry;
    const auto [row1, row2, row3] = g.rows;
    // The right half is worked out from this column. With a right column of 5000, a specification
    // 1800 wide and a remark 2400 wide, middle is 4400, and both remark and specification end at
    // 6800.
    const int right = g.rightColumn;
    // The unit price and the remark end where the specification does.
    const int middle = right + g.spec - g.remark;
    addLabel(m_frame, QStringLiteral("单  位："), right - 840, row1);
    m_dw = textBox(m_frame, "txtdw", right, row1, g.unit, 0, Qt::AlignCenter);

    addLabel(m_frame, QStringLiteral("数    量："), 120, row2);
    m_sl = textBox(m_frame, "txtsl", 1140, row2, g.quantity, 20, kRight);
    addMark(m_frame, 1140 + g.quantity + 30, row2);
    addLabel(m_frame, QStringLiteral("单 价："), middle - 660, row2);
    m_dj = textBox(m_frame, "txtdj", middle, row2, g.price, 50, kRight);
    addMark(m_frame, middle + g.price + 30, row2);
    addLabel(m_frame, QStringLiteral("规格型号："), right - 1020, row2);
    m_ggxh = textBox(m_frame, "txtggxh", right, row2, g.spec, 0, kLeft);

    addLabel(m_frame, QStringLiteral("合    计："), 120, row3);
    m_hj = textBox(m_frame, "txthj", 1140, row3, g.amount, 0, kRight);
    addLabel(m_frame, QStringLiteral("备 注："), middle - 660, row3);
    m_bz = textBox(m_frame, "txtbz", middle, row3, g.remark, 150, kLeft);
}

// Has no price, amount or book quantity box; confirm() takes the computed amount instead. The
// remark ends flush with the specification: 1140 + 5640 and 5820 + 960 both give 6780.
void LineEditorDialog::buildQuantityOnly() {
    const auto [row1, row2, row3] = m_kind.editorGeometry.rows;
    addLabel(m_frame, QStringLiteral("单位："), 4980, row1);
    m_dw = textBox(m_frame, "txtdw", 5820, row1, 960, 0, Qt::AlignCenter);

    addLabel(m_frame, QStringLiteral("数    量："), 120, row2);
    m_sl = textBox(m_frame, "txtsl", 1140, row2, 1500, 20, kRight);
    addMark(m_frame, 2670, row2);
    addLabel(m_frame, QStringLiteral("规格型号："), 4800, row2);
    m_ggxh = textBox(m_frame, "txtggxh", 5820, row2, 960, 0, kLeft);

    addLabel(m_frame, QStringLiteral("备    注："), 120, row3);
    m_bz = textBox(m_frame, "txtbz", 1140, row3, 5640, 150, kLeft);
}

// Here m_sl is the counted quantity and bears the object name "txtpdsl" instead of "txtsl", so a
// line check that names the box to focus has to use that name in the count.
void LineEditorDialog::buildCount() {
    const auto [row1, row2, row3] = m_kind.editorGeometry.rows;
    const int row4 = row3 + kCountRow;
    addLabel(m_frame, QStringLiteral("单  位："), 4980, row1);
    m_dw = textBox(m_frame, "txtdw", 5820, row1, 960, 0, Qt::AlignCenter);

    addLabel(m_frame, QStringLiteral("库存数量："), 120, row2);
    m_zmsl = textBox(m_frame, "txtzmsl", 1140, row2, 1500, 0, kRight);
    addLabel(m_frame, QStringLiteral("盘点数量："), 2820, row2);
    m_sl = textBox(m_frame, "txtpdsl", 3840, row2, 1500, 20, kRight);
    addMark(m_frame, 5370, row2);

    addLabel(m_frame, QStringLiteral("单  价："), 120, row3);
    m_dj = textBox(m_frame, "txtdj", 1140, row3, 1500, 50, kRight);
    addLabel(m_frame, QStringLiteral("合    计："), 2820, row3);
    m_hj = textBox(m_frame, "txthj", 3840, row3, 1500, 0, kRight);

    addLabel(m_frame, QStringLiteral("备  注："), 120, row4);
    m_bz = textBox(m_frame, "txtbz", 1140, row4, 5640, 150, kLeft);

    // Shows zero until a loaded line or readBook() supplies a quantity.
    m_zmsl->setText(::ui::formatNumber(0, session::SlDecimals));
}

// Finds a box by its object name and gives null where the style has no such box, as with "txtzmsl"
// outside the count.
QLineEdit* LineEditorDialog::field(const QString& name) const {
    return findChild<QLineEdit*>(name);
}

// Fills the boxes from the line being edited. A row outside the model leaves them empty, and a
// column that the model lacks leaves its own box as it is.
void LineEditorDialog::loadCurrentLine() {
    if (m_row < 0 || m_row >= m_lines.lineCount()) return;
    const LineRow& row = m_lines.lineAt(m_row);
    const DocLine& l = row.line;
    // The boxes get the line as the grid shows it, by column key.
    auto shown = [this](const char* key) { return m_lines.keyText(m_row, QString::fromLatin1(key)); };
    auto has = [this](const char* key) { return m_lines.columnOf(QString::fromLatin1(key)) >= 0; };
    if (has("spmc")) m_goods->setText(l.spmc);
    if (has("ggxh") && m_ggxh) m_ggxh->setText(l.ggxh);
    if (has("spdw")) m_dw->setText(l.spdw);
    if (has("bz")) m_bz->setText(l.bz);
    if (m_style == EditorStyle::Count) {
        if (has("pdsl")) setReshown(m_sl, shown("pdsl"), session::SlDecimals);
        if (has("zmsl")) m_zmsl->setText(shown("zmsl"));
    } else if (has("sl")) {
        setReshown(m_sl, shown("sl"), session::SlDecimals);
    }
    if (m_dj && has("dj")) setReshown(m_dj, shown("dj"), session::JeDecimals);
    // Has to come after quantity and price: setting those recomputes the amount, which would
    // overwrite the line's stored one.
    if (m_hj && has("je")) setReshown(m_hj, shown("je"), session::JeDecimals);
    const QString spbh = has("spbh") ? l.spbh : QString();
    const std::optional<qint64> id = has("spid") ? l.spid : std::nullopt;
    // The kept goods of the line, as loaded; the name field keeps what it shows.
    m_goods->setChosen(m_goods->edit()->text(), id, spbh);
    m_chosenName = m_goods->edit()->text();
    // Gives lookupCode() the loaded goods to compare with, so that leaving the box untouched does
    // not search for them again.
    if (m_style == EditorStyle::Count) {
        m_countLine = l;
        m_countLine.spid = id;
        m_countLine.spbh = spbh;
    }
}

// Puts the focus on the goods box at each showing. In the count with a loaded line, that focus
// makes eventFilter() swap the name for the code.
void LineEditorDialog::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    m_goods->edit()->setFocus(Qt::OtherFocusReason);
}

void LineEditorDialog::setReshown(QLineEdit* box, const QString& text, int decimals) {
    box->setText(text);
    reshow(box, decimals);
}

// Rewrites a number with the given decimals. Text that is no number stays as typed, so the line
// check can judge it. Null is accepted because confirm() passes the price box even for the style
// without one.
void LineEditorDialog::reshow(QLineEdit* box, int decimals) {
    if (!box) return;
    if (const std::optional<double> v = ::ui::parseNumber(box->text().trimmed()))
        box->setText(::ui::formatNumber(*v, decimals));
}

// Recomputes the shown amount from the two boxes. In the count the book quantity is taken off
// first: counted 8, book 10 and price 5 pass -2 and 5 to lineAmount(). An empty quantity or price
// gives zero.
void LineEditorDialog::calcLineAmount() {
    if (!m_dj || !m_hj) return;
    const QString q = m_sl->text().trimmed();
    const QString p = m_dj->text().trimmed();
    if (q.isEmpty() || p.isEmpty()) {
        m_hj->setText(::ui::formatNumber(0, session::JeDecimals));
        return;
    }
    const std::optional<double> qv = ::ui::parseNumber(q);
    const std::optional<double> pv = ::ui::parseNumber(p);
    if (qv && pv) {
        // The count's amount is that of the difference against the book quantity.
        const double book = m_zmsl ? ::ui::parseNumber(m_zmsl->text().trimmed()).value_or(0.0) : 0.0;
        m_hj->setText(::ui::formatNumber(lineAmount(*qv - book, *pv, session::JeDecimals), session::JeDecimals));
        return;
    }
    // A lone minus sign is the start of a negative number, so it brings no message while the user
    // is still typing.
    if (q == QLatin1String("-") || p == QLatin1String("-")) return;
    ::ui::info(this, QStringLiteral("请正确输入信息！"));
}

void LineEditorDialog::setPrice(std::optional<double> price) {
    if (m_kind.defaultPrice == DefaultPrice::None || !m_dj) return;
    // Without a preset price the box stays empty, so that the line check asks for one; the
    // earlier item's price is never kept.
    if (price) m_dj->setText(::ui::formatNumber(*price, session::JeDecimals));
    else m_dj->clear();
}

// Reads the chosen goods afresh from the year database and fills unit, specification and price.
// m_countLine is not touched here.
void LineEditorDialog::goodsRowChosen(qint64 id) {
    std::optional<GoodsChoice> g;
    if (std::optional<db::Connection> c = session::openYearDb())
        g = TypeAheadQuery::chooseGoods(*c, m_kind, id);
    if (!g) return;  // gone meanwhile: unit, specification and price stay
    m_dw->setText(g->spdw);
    if (m_ggxh) m_ggxh->setText(g->ggxh);
    setPrice(g->price);
    // In the count, taking the focus from the goods box makes eventFilter() run lookupCode(),
    // which fills m_countLine and reads the book quantity.
    m_sl->setFocus(Qt::OtherFocusReason);
}

// Takes over the picker's choice from the session variables, then sets the price by the kind's
// rule. A kind with no default price keeps its price box as it is.
void LineEditorDialog::goodsPicked() {
    m_chosenName = session::XzSpmc;
    m_dw->setText(session::XzSpdw);
    if (m_ggxh) m_ggxh->setText(session::XzGgxh);
    // The picker hands over a missing preset price as 0: the goods row tells which it was.
    auto presetPrice = [this](double handedOver) -> std::optional<double> {
        if (const std::optional<qint64> id = m_goods->chosenId())
            if (std::optional<db::Connection> c = session::openYearDb())
                if (const std::optional<GoodsChoice> g = TypeAheadQuery::chooseGoods(*c, m_kind, *id)) return g->price;
        // Reached when no goods id is chosen, the database does not open or the row is gone; the
        // picker's own figure then stands, even if it is 0.
        return handedOver;
    };
    switch (m_kind.defaultPrice) {
    case DefaultPrice::Ysrkj: setPrice(presetPrice(session::XzYsrkj)); break;
    case DefaultPrice::Ysckj: setPrice(presetPrice(session::XzYsckj)); break;
    case DefaultPrice::CountRule: {
        // The count: the picked goods with the preset issue price, then its book quantity. The
        // field keeps the focus, so it shows the code, which its leaving looks up again.
        setPrice(session::XzYsckj);
        // Starts from a blank line so that nothing of the earlier goods remains. Taking the chosen
        // id lets lookupCode() recognise the goods as unchanged when the focus moves on below.
        m_countLine = DocLine{};
        m_countLine.spid = m_goods->chosenId();
        m_countLine.spbh = session::XzSpbh;
        m_countLine.spmc = session::XzSpmc;
        m_countLine.spdw = session::XzSpdw;
        if (m_goods->edit()->hasFocus()) m_goods->setChosen(session::XzSpbh, m_countLine.spid, session::XzSpbh);
        readBook();
        break;
    }
    case DefaultPrice::Pjjj: {
        // The average price of the goods row as it is now, 0 included.
        std::optional<GoodsChoice> g;
        // If there is no id, connection or goods row, the price box keeps what it shows; a row
        // without a price gives 0.
        if (const std::optional<qint64> id = m_goods->chosenId())
            if (std::optional<db::Connection> c = session::openYearDb()) g = TypeAheadQuery::chooseGoods(*c, m_kind, *id);
        if (g) setPrice(g->price.value_or(0.0));  // never Null
        break;
    }
    case DefaultPrice::None: break;
    }
    m_sl->setFocus(Qt::OtherFocusReason);
}

// Reads the book quantity into m_countLine and shows it. This needs both chosen goods and a book
// warehouse; if either is missing or the read fails, the box keeps its number.
void LineEditorDialog::readBook() {
    if (!m_zmsl) return;
    if (m_countLine.spid && m_bookWarehouse)
        if (std::optional<db::Connection> c = session::openYearDb())
            if (CountLines::readBook(*c, *m_bookWarehouse, m_countLine, session::SlDecimals))
                m_zmsl->setText(::ui::formatNumber(m_countLine.zmsl, session::SlDecimals));
    // Called directly because changes of the book quantity box are not connected to the
    // calculation.
    calcLineAmount();
}

// Settles the count's goods from the text in the goods box and refreshes the book quantity. It
// returns false just when the code is not found; other styles and a database that does not open
// give true, so confirm() goes on.
bool LineEditorDialog::lookupCode() {
    if (m_style != EditorStyle::Count) return true;
    std::optional<db::Connection> c = session::openYearDb();
    if (!c) return true;
    // The typed price goes into the line first, because showCountLine() writes the line's price
    // back to the box and would otherwise replace it with an older one.
    m_countLine.dj = ::ui::parseNumber(m_dj->text().trimmed()).value_or(m_countLine.dj);
    const QString text = m_goods->edit()->text();
    // The box shows the chosen goods' name when the focus left it some other way than by typing.
    const bool unchanged = m_goods->chosenId() && m_countLine.spid == m_goods->chosenId() &&
                           (text == m_countLine.spmc || text == m_countLine.spbh);
    // Unchanged goods count as found without a search, since the box may hold the name instead of
    // a code.
    const CodeLookup found = unchanged ? CodeLookup{CodeLookup::Status::Found, m_countLine.spbh, std::nullopt, {}}
                                       : CountLines::takeCode(*c, text, m_countLine, session::JeDecimals);
    if (found.status == CodeLookup::Status::NotFound) {
        ::ui::info(this, found.message);
        m_goods->setText(QString());
        // The amount is cleared after quantity and price, as clearing those sets it to zero again.
        // The specification is left out because the count has no such box.
        for (QLineEdit* e : {m_dw, m_sl, m_dj, m_hj, m_bz}) e->clear();
        m_goods->clearChosen();
        m_chosenName.clear();
        m_goods->edit()->setFocus(Qt::OtherFocusReason);
        return false;
    }
    if (found.status == CodeLookup::Status::Found) showCountLine();
    readBook();
    return true;
}

void LineEditorDialog::showCountLine() {
    m_goods->setChosen(m_countLine.spmc, m_countLine.spid, m_countLine.spbh);
    m_chosenName = m_countLine.spmc;
    m_dw->setText(m_countLine.spdw);
    // A price of 0 is not written into an empty box, so "no price entered" stays distinct from
    // zero. Where the box already holds text, 0 does replace it.
    if (m_countLine.dj != 0 || !m_dj->text().trimmed().isEmpty())
        m_dj->setText(::ui::formatNumber(m_countLine.dj, session::JeDecimals));
}

// Checks the entry, builds the line and stores it. The model is changed after both the line check
// and the hooks have let the line pass, so a refusal leaves it as it was.
void LineEditorDialog::confirm() {
    const bool count = m_style == EditorStyle::Count;
    // The count's goods box is looked up as its leaving would (the focus may never have left
    // it); this reads the book quantity of the count's own warehouse as it is now.
    if (count && !lookupCode()) return;
    // The line takes the quantity and unit price as shown, also when the focus never left them.
    reshow(m_sl, session::SlDecimals);
    reshow(m_dj, session::JeDecimals);
    LineEntry entry;
    entry.goodsText = m_goods->edit()->text();
    entry.spid = m_goods->chosenId();
    entry.chosenName = m_chosenName;
    entry.quantityText = m_sl->text();
    entry.priceText = m_dj ? m_dj->text() : QString();
    const Mode mode = m_modify ? Mode::Edit : Mode::Add;
    QVector<DocLine> others = m_lines.lines();
    // The edited row is taken out of the comparison, or the line would be checked against its own
    // earlier state.
    if (m_modify && m_row >= 0 && m_row < others.size()) others.removeAt(m_row);
    if (const std::optional<LineRefusal> r = DocValidator::checkLine(m_kind, m_setIndex, mode, entry, others)) {
        ::ui::info(this, r->message);
        // Some refusals empty the boxes for a new entry; the others keep the input and put the
        // focus on the box they name.
        if (r->clearsEntry) {
            clearForNext();
            return;
        }
        if (QWidget* f = findChild<QWidget*>(r->focusObject)) f->setFocus(Qt::OtherFocusReason);
        return;
    }
    DocLine l;
    l.spid = m_goods->chosenId();
    l.spbh = m_goods->chosenCode();
    l.spmc = m_goods->edit()->text().trimmed();
    if (m_ggxh) l.ggxh = m_ggxh->text().trimmed();
    l.spdw = m_dw->text().trimmed();
    // Dereferenced without a test, so checkLine() has to have refused a quantity that does not
    // parse. The same holds for the price below.
    const double quantity = *::ui::parseNumber(m_sl->text().trimmed());
    if (count) {
        l.pdsl = quantity;
        l.zmsl = ::ui::parseNumber(m_zmsl->text().trimmed()).value_or(0.0);
    } else {
        l.sl = quantity;
    }
    if (m_dj) l.dj = *::ui::parseNumber(m_dj->text().trimmed());
    l.bz = m_bz->text().trimmed();
    const double computed = lineAmount(m_set, l, session::JeDecimals);
    // The amount shown takes precedence over the computed one, which serves when the box is
    // missing or holds no number.
    const double je = m_hj ? ::ui::parseNumber(m_hj->text().trimmed()).value_or(computed) : computed;
    // The hooks get the row being edited, or -1 for a new line.
    if (m_hooks)
        if (const std::optional<QString> refused = m_hooks->checkLine(m_lines, m_modify ? m_row : -1, l)) {
            ::ui::info(this, *refused);
            return;
        }
    if (m_modify) {
        m_lines.replaceLine(m_row, l, je);
        emit linesChanged();
        accept();
        return;
    }
    // The line is in the model before the question is asked, so neither answering no nor leaving
    // with the exit button later takes it back.
    m_lines.appendLine(l, je);
    emit linesChanged();
    if (!::ui::askYesNo(this, kLineAddedContinue, ::ui::Icon::Information)) {
        accept();
        return;
    }
    clearForNext();
    m_lines.renumber();
    emit linesChanged();
}

void LineEditorDialog::clearForNext() {
    // In this order: emptying quantity and price computes the amount, which is emptied last.
    // The count keeps its book quantity.
    m_goods->setText(QString());
    for (QLineEdit* e : {m_dw, m_ggxh, m_sl, m_dj, m_hj, m_bz})
        if (e) e->clear();
    // Drops the goods id along with the text, so the next line cannot be stored under the previous
    // goods.
    m_goods->clearChosen();
    m_chosenName.clear();
    // A blank line without a goods id makes lookupCode() search for the next code. The book
    // quantity is carried over to match its box, which is not cleared above.
    if (m_style == EditorStyle::Count) {
        const double book = m_countLine.zmsl;
        m_countLine = DocLine{};
        m_countLine.zmsl = book;
    }
    m_goods->edit()->setFocus(Qt::OtherFocusReason);
}

// Moves the focus between the typed boxes. True means the key is used up; false leaves it to the
// box, for instance to move the cursor.
bool LineEditorDialog::arrowKey(QLineEdit* box, int key) {
    auto go = [](QLineEdit* to) {
        to->setFocus(Qt::TabFocusReason);
        return true;
    };
    const QString trimmed = box->text().trimmed();
    // With "12" fully selected, Right leaves the box but Left does not, as a selection never
    // counts as the start. In an empty box both do.
    const bool atStart = !box->hasSelectedText() && box->cursorPosition() == 0;
    // Trailing blanks are ignored: in "12" followed by two blanks, the cursor after the 2 is
    // already at the end.
    const bool atEnd = box->hasSelectedText()
                           ? box->selectionStart() == 0 && box->selectedText().trimmed() == trimmed
                           : box->cursorPosition() >= trimmed.size();
    QLineEdit* name = m_goods->edit();
    if (m_style == EditorStyle::Count) {
        // Up and Down go round goods, counted quantity, price, remark; Left and Right switch
        // between the counted quantity and the price.
        const QVector<QLineEdit*> ring{name, m_sl, m_dj, m_bz};
        // The box must be one of the four. Adding the size before the modulo keeps Up from going
        // negative: from goods, (0 + 4 - 1) % 4 is 3, the remark.
        const int at = int(ring.indexOf(box));
        if (key == Qt::Key_Down) return go(ring[(at + 1) % ring.size()]);
        if (key == Qt::Key_Up) return go(ring[(at + ring.size() - 1) % ring.size()]);
        if (box == m_sl && ((key == Qt::Key_Left && atStart) || (key == Qt::Key_Right && atEnd))) return go(m_dj);
        if (box == m_dj && ((key == Qt::Key_Left && atStart) || (key == Qt::Key_Right && atEnd))) return go(m_sl);
        return false;
    }
    // Down is not used up here and goes on to the box's other handlers.
    if (box == name) return key == Qt::Key_Up;  // Up does nothing here
    // Left and Right stay with the cursor in this style, since no two boxes are paired as quantity
    // and price are.
    if (m_style == EditorStyle::QuantityOnly) {
        if (box == m_sl) {
            if (key == Qt::Key_Up) return go(name);
            if (key == Qt::Key_Down) return go(m_bz);
            return false;
        }
        if (box == m_bz) {
            if (key == Qt::Key_Up) return go(m_sl);
            if (key == Qt::Key_Down) return go(name);
        }
        return false;
    }
    if (box == m_sl) {
        if (key == Qt::Key_Up) return go(name);
        if (key == Qt::Key_Down) return go(m_dj);
        if ((key == Qt::Key_Left && atStart) || (key == Qt::Key_Right && atEnd)) return go(m_dj);
        return false;
    }
    if (box == m_dj) {
        if (key == Qt::Key_Up) return go(m_sl);
        if (key == Qt::Key_Down) return go(m_bz);
        if ((key == Qt::Key_Left && atStart) || (key == Qt::Key_Right && atEnd)) return go(m_sl);
        return false;
    }
    if (box == m_bz) {
        if (key == Qt::Key_Up) return go(m_dj);
        if (key == Qt::Key_Down) return go(name);
    }
    return false;
}

// Handles focus and keys of the typed boxes. Focus events return false so that the box still
// processes them itself.
bool LineEditorDialog::eventFilter(QObject* watched, QEvent* event) {
    auto* box = qobject_cast<QLineEdit*>(watched);
    if (!box) return false;
    const bool countGoods = m_style == EditorStyle::Count && box == m_goods->edit();
    if (countGoods && event->type() == QEvent::FocusIn && m_goods->chosenId() && !m_countLine.spbh.isEmpty()) {
        // The count's goods field shows the code while it has the focus.
        m_goods->setChosen(m_countLine.spbh, m_goods->chosenId(), m_countLine.spbh);
        return false;
    }
    if (event->type() == QEvent::FocusOut) {
        // The result can be ignored: on failure lookupCode() has already told the user, cleared
        // the boxes and taken the focus back.
        if (countGoods) lookupCode();
        else if (box == m_sl) reshow(m_sl, session::SlDecimals);
        else if (box == m_dj) reshow(m_dj, session::JeDecimals);
        return false;
    }
    if (event->type() == QEvent::KeyPress) {
        const auto* k = static_cast<QKeyEvent*>(event);
        // Arrows with Shift, Ctrl or Alt stay with the box for selecting and word moves. The
        // keypad flag is let through because Qt sets it on keypad keys, Enter included.
        if (k->modifiers() & ~Qt::KeypadModifier) return false;
        switch (k->key()) {
        case Qt::Key_Up:
        case Qt::Key_Down:
        case Qt::Key_Left:
        case Qt::Key_Right: return arrowKey(box, k->key());
        case Qt::Key_Return:
        case Qt::Key_Enter:
            if (countGoods) {
                // Leaving the goods box triggers its lookup through the focus-out branch above; an
                // unknown code brings the focus back.
                m_sl->setFocus(Qt::TabFocusReason);
                return true;
            }
            return false;
        default: break;
        }
    }
    return false;
}

}  // namespace documents

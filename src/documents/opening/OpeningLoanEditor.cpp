/*
 * Edits one opening loan record in a dialog, as a new entry or, when m_editbz is Edit, as a change
 * to record m_id. The goods box shows the code from m_code while it has the focus and the name
 * otherwise; m_showsCode tells which. Leaving the box looks the code up and sets m_spid, the id
 * handed over with the form. Changes of quantity and price renew the total, and save() runs a
 * lookup that is still due, then the check, then the write.
 */
#include "documents/opening/OpeningLoanEditor.h"

#include <QComboBox>
#include <QFocusEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "core/ParseId.h"
#include "core/Pickers.h"
#include "core/Session.h"
#include "documents/engine/GoodsLookup.h"
#include "documents/opening/OpeningEditorParts.h"
#include "documents/opening/OpeningTexts.h"
#include "ui/ArrowNav.h"
#include "core/SessionYear.h"
#include "ui/FixedDialog.h"
#include "ui/MessageService.h"
#include "ui/NumberBox.h"
#include "ui/NumberFormat.h"
#include "ui/TextBoxBehaviour.h"

namespace documents::opening {

namespace {

const QString kEdit = QStringLiteral("Edit");

// Where the arrow keys move (Left and Right only under the caret conditions of arrowTarget).
const QVector<ui::ArrowMoves> kMoves{
    {QStringLiteral("txtspmc"), QStringLiteral("txtbz"), QStringLiteral("txtsl"), {}, {}},
    {QStringLiteral("txtsl"), QStringLiteral("txtspmc"), QStringLiteral("txtdj"), QStringLiteral("txtdj"),
     QStringLiteral("txtdj")},
    {QStringLiteral("txtdj"), QStringLiteral("txtsl"), QStringLiteral("txtbz"), QStringLiteral("txtsl"),
     QStringLiteral("txtsl")},
    {QStringLiteral("txtbz"), QStringLiteral("txtdj"), QStringLiteral("txtspmc"), {}, {}},
};

QLabel* star(QWidget* parent) {
    auto* s = new QLabel(QStringLiteral("*"), parent);
    s->setStyleSheet(QStringLiteral("color: palette(highlight);"));
    return s;
}

QLineEdit* box(const QString& name, int maxChars, QWidget* parent) {
    auto* b = new QLineEdit(parent);
    b->setObjectName(name);
    if (maxChars > 0) ui::setMaxChars(b, maxChars);
    return b;
}

// A number box's text in its format; other text stays as it is.
QString formatted(const QString& text, bool quantity) {
    const std::optional<double> v = ui::parseNumber(text);
    if (!v) return text;
    return quantity ? ui::formatQuantity(*v) : ui::formatAmount(*v);
}

}  // namespace

OpeningLoanEditor::OpeningLoanEditor(const QString& editbz, qint64 qcjhbid, QWidget* parent)
    : QDialog(parent), m_editbz(editbz), m_id(qcjhbid) {
    setObjectName(kLoanEditorForm);
    ui::fixedDialog(this);
    // load() fills the widgets and sets off the signals that build() connects, so build() has to
    // come first.
    build();
    load();
}

void OpeningLoanEditor::build() {
    auto* frame = new QGroupBox(this);
    frame->setObjectName(QStringLiteral("Frame1"));
    auto* g = new QGridLayout(frame);
    g->setHorizontalSpacing(4);
    g->setVerticalSpacing(10);

    m_goods = box(QStringLiteral("txtspmc"), 50, frame);
    m_pick = new QPushButton(QStringLiteral(">"), frame);
    m_pick->setObjectName(QStringLiteral("cmdspmc"));
    m_pick->setFixedWidth(22);
    auto* goodsRow = new QHBoxLayout;
    goodsRow->setSpacing(0);
    goodsRow->addWidget(m_goods, 1);
    goodsRow->addWidget(m_pick);
    m_unit = box(QStringLiteral("txtdw"), 0, frame);
    displayOnly(m_unit, Qt::AlignCenter, true);
    m_qty = box(QStringLiteral("txtsl"), 20, frame);
    m_price = box(QStringLiteral("txtdj"), 50, frame);
    for (QLineEdit* b : {m_qty, m_price}) {
        b->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        ui::setNumericField(b);
    }
    m_type = new QComboBox(frame);
    m_type->setObjectName(QStringLiteral("cmblx"));
    m_type->setEditable(false);
    m_total = box(QStringLiteral("txthj"), 0, frame);
    displayOnly(m_total, Qt::AlignRight | Qt::AlignVCenter, true);
    ui::setNumberBox(m_total);
    m_remark = box(QStringLiteral("txtbz"), 150, frame);

    // Three rows: label, field, mark; the marks stand after goods, quantity and price.
    g->addWidget(fieldLabel(QStringLiteral("商品名称："), frame), 0, 0);
    // The goods field spans columns 1 to 4, which puts its mark in column 5 above the price's mark
    // and the unit in column 7 above the type.
    g->addLayout(goodsRow, 0, 1, 1, 4);
    g->addWidget(star(frame), 0, 5);
    g->addWidget(fieldLabel(QStringLiteral("单  位："), frame), 0, 6);
    g->addWidget(m_unit, 0, 7);
    g->addWidget(fieldLabel(QStringLiteral("数    量："), frame), 1, 0);
    g->addWidget(m_qty, 1, 1);
    g->addWidget(star(frame), 1, 2);
    g->addWidget(fieldLabel(QStringLiteral("单 价："), frame), 1, 3);
    g->addWidget(m_price, 1, 4);
    g->addWidget(star(frame), 1, 5);
    g->addWidget(fieldLabel(QStringLiteral("类  型："), frame), 1, 6);
    g->addWidget(m_type, 1, 7);
    g->addWidget(fieldLabel(QStringLiteral("合    计："), frame), 2, 0);
    g->addWidget(m_total, 2, 1);
    g->addWidget(fieldLabel(QStringLiteral("备 注："), frame), 2, 3);
    g->addWidget(m_remark, 2, 4, 1, 4);
    for (int c : {1, 4, 7}) g->setColumnStretch(c, 1);

    const OkExitButtons buttons = layOutEditor(this, frame, 9000);
    m_ok = buttons.ok;
    m_exit = buttons.exit;
    chainTabOrder({m_goods, m_pick, m_qty, m_price, m_type, m_remark, m_ok, m_exit});

    connect(m_pick, &QPushButton::clicked, this, &OpeningLoanEditor::pickGoods);
    // A code typed over a chosen goods item drops the choice until it is looked up.
    connect(m_goods, &QLineEdit::textEdited, this, [this] { m_spid.clear(); });
    // textChanged fires for setText too, unlike the textEdited used for the goods box. So loading
    // or reformatting a number renews the total, while a name or code put into the goods box by
    // the program keeps the chosen id.
    connect(m_qty, &QLineEdit::textChanged, this, &OpeningLoanEditor::calcLineAmount);
    connect(m_price, &QLineEdit::textChanged, this, &OpeningLoanEditor::calcLineAmount);
    connect(m_ok, &QPushButton::clicked, this, &OpeningLoanEditor::save);
    ui::setEnterAction(m_goods, [this] { m_qty->setFocus(); });
    ui::setEnterAction(m_price, [this] { m_remark->setFocus(); });  // the type list is passed over

    // Installed before the shared behaviour, so that its focus colour and selection come first.
    for (QLineEdit* b : {m_goods, m_qty, m_price, m_remark}) b->installEventFilter(this);
    ui::TextBoxOptions keys;
    keys.escapeCloses = false;
    ui::installTextBoxBehaviour(this, keys);
}

void OpeningLoanEditor::load() {
    // An archive is never written.
    if (session::closedYearSession()) m_ok->setEnabled(false);
    m_code.clear();
    m_type->addItems({kLent, kBorrowed});
    m_type->setCurrentIndex(0);
    m_qty->setText(ui::formatQuantity(0));
    // A new entry stops here with quantity 0 and the first type, kLent.
    if (m_editbz != kEdit) return;
    const std::optional<Row> r = readYearRow([this](db::Connection& c) { return OpeningLoanQuery::entry(c, m_id); });
    // A missing record and a database that cannot be read both end here, and the dialog stays open
    // with its defaults.
    if (!r) {
        ui::info(this, kOperationWrong);
        return;
    }
    const auto get = [&r](const char* f) { return r->value(QString::fromLatin1(f)); };
    const auto set = [&](QLineEdit* b, const char* f, auto fmt) {
        // A Null column leaves the box as it was, so a Null quantity still shows the 0 set above.
        if (!get(f).isNull()) b->setText(fmt(get(f)));
    };
    const auto text = [](const QVariant& v) { return v.toString(); };
    // m_spid is the id that gets saved, while m_code is only the text the goods box takes on when
    // it receives the focus.
    if (!get("spid").isNull()) m_spid = get("spid").toString();
    if (!get("spbh").isNull()) m_code = get("spbh").toString();
    set(m_goods, "spmc", text);
    set(m_unit, "spdw", text);
    set(m_qty, "sl", [](const QVariant& v) { return ui::formatQuantity(v.toDouble()); });
    set(m_price, "dj", [](const QVariant& v) { return ui::formatAmount(v.toDouble()); });
    const std::optional<double> q = ui::parseNumber(m_qty->text());
    const std::optional<double> p = ui::parseNumber(m_price->text());
    if (q && p) m_total->setText(ui::formatAmount(*q * *p));
    set(m_remark, "bz", text);
    // An lx of 0 selects kBorrowed and any other number kLent; a Null keeps the default kLent.
    if (!get("lx").isNull()) m_type->setCurrentText(get("lx").toInt() == 0 ? kBorrowed : kLent);
}

bool OpeningLoanEditor::lookupSpbh() {
    // Whatever the outcome, the box shows no code afterwards: it holds a goods name or is blank.
    m_showsCode = false;
    const QString code = m_goods->text().trimmed();
    // A blank box is not refused here: true lets save() go on to the check, which receives the
    // empty text.
    if (code.isEmpty()) {
        m_code.clear();
        return true;
    }
    CodeLookup found;
    // Preset so that a database that does not open ends like an unknown code.
    found.status = CodeLookup::Status::NotFound;
    if (std::optional<db::Connection> c = session::openYearDb()) found = GoodsLookup::byCode(*c, code);
    if (!found.found()) {
        ui::info(this, kNoSuchGoodsCode);
        m_goods->clear();
        m_unit->clear();
        // Must be emptied before the focus returns, because the FocusIn handler copies m_code into
        // the box and would bring back the former code.
        m_code.clear();
        m_goods->setFocus();
        return false;
    }
    m_code = found.code;
    m_goods->setText(found.goods->spmc);
    m_spid = QString::number(found.goods->id);
    if (found.goods->spdw) m_unit->setText(*found.goods->spdw);
    return true;
}

void OpeningLoanEditor::pickGoods() {
    // The picker leaves its choice in the session's Xz values; a cancel or an empty name leaves
    // the editor as it was.
    if (!core::runPicker(QStringLiteral("frmxz_sp"), this) || session::XzSpmc.isEmpty()) return;
    m_goods->setText(session::XzSpmc);
    // The box now holds a name, so the next FocusIn has to swap in the code.
    m_showsCode = false;
    const std::optional<qint64> id = core::parseId(session::XzSpId);
    m_spid = id ? QString::number(*id) : QString();
    m_unit->setText(session::XzSpdw);
    m_code = session::XzSpbh;
}

void OpeningLoanEditor::calcLineAmount() { showLineAmount(this, *m_qty, *m_price, m_total); }

bool OpeningLoanEditor::eventFilter(QObject* watched, QEvent* event) {
    auto* b = qobject_cast<QLineEdit*>(watched);
    if (!b) return false;
    switch (event->type()) {
    case QEvent::FocusIn:
        // The swap is made once per visit. When a message box or another window takes the
        // activation, FocusOut returns early with the flag still set, so the FocusIn on the way
        // back does not overwrite a half-typed code with the old m_code.
        if (b == m_goods && !m_showsCode) {
            m_goods->setText(m_code);
            m_showsCode = true;
        }
        return false;
    case QEvent::FocusOut: {
        // Not when the window only loses the activation (a message box, another window).
        const Qt::FocusReason why = static_cast<QFocusEvent*>(event)->reason();
        if (why == Qt::ActiveWindowFocusReason || why == Qt::PopupFocusReason) return false;
        if (b == m_goods) lookupSpbh();
        else if (b == m_qty || b == m_price) b->setText(formatted(b->text(), b == m_qty));
        return false;
    }
    case QEvent::KeyPress: {
        auto* k = static_cast<QKeyEvent*>(event);
        // Arrows pressed with Shift or Ctrl keep their editing use, such as selecting text.
        if (k->modifiers() != Qt::NoModifier) return false;
        const ui::ArrowMoves* moves = ui::arrowMovesOf(kMoves, b->objectName());
        const QString target = moves ? ui::arrowTarget(*moves, k->key(), *b) : QString();
        if (target.isEmpty()) return false;
        if (auto* w = findChild<QWidget*>(target)) w->setFocus();
        // The key is consumed, so the box does not move its caret as well.
        return true;
    }
    default:
        return false;
    }
}

void OpeningLoanEditor::save() {
    if (session::closedYearSession()) return;
    // A code typed into the goods box is looked up as leaving the box would.
    if (m_showsCode && m_goods->hasFocus() && !lookupSpbh()) return;
    // Read only after the lookup, which replaces the code by the goods name and sets m_spid.
    const OpeningLoanForm form{m_goods->text(), m_spid, m_qty->text(), m_price->text(), m_type->currentText(),
                               m_remark->text()};
    OpeningLoanEntry e;
    core::IdOutcome out = OpeningLoanService::check(form, &e);
    const bool edit = m_editbz == kEdit;
    // On a failed check or write, writeChecked has already done the reporting, so the dialog just
    // stays open with its entries.
    if (!writeChecked(this, out, [&](db::Transaction& tx) {
            return edit ? OpeningLoanService::update(tx, m_id, e) : OpeningLoanService::add(tx, e);
        }))
        return;
    // Sent before the question below, so a receiver can react to the new record while the editor
    // stays open for the next one.
    emit saved();
    if (edit) {
        accept();
        return;
    }
    if (!ui::askYesNo(this, kAddedAskAnother, ui::Icon::Information)) {
        accept();
        return;
    }
    m_goods->clear();
    m_showsCode = false;
    // clear() does not emit textEdited, so the id has to be dropped by hand; otherwise the next
    // entry would start with the former goods' id. The type is kept as chosen.
    m_spid.clear();
    m_code.clear();
    m_qty->clear();
    m_price->clear();
    m_remark->clear();
    m_total->setText(ui::formatAmount(0));
}

}  // namespace documents::opening

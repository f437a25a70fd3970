#include "documents/ui/LineEditorDialog.h"

#include <QFocusEvent>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "core/Session.h"
#include "documents/engine/TypeAheadQuery.h"
#include "documents/ui/DocHooks.h"
#include "documents/ui/DocUi.h"
#include "documents/ui/LineGridModel.h"
#include "documents/ui/TypeAheadField.h"
#include "masterdata/SessionYear.h"
#include "ui/Grid.h"
#include "ui/MessageService.h"
#include "ui/NumberFormat.h"
#include "ui/TextBoxBehaviour.h"
#include "ui/Twips.h"

namespace documents {

namespace {
using ::ui::px;

// Client area and places, in twips.
constexpr int kWidth = 7140;
constexpr int kHeight = 2490;
constexpr int kRow1 = 300, kRow2 = 720, kRow3 = 1140;

TypeAheadSource goodsSource(const DjKind& kind) {
    TypeAheadSource s;
    s.search = [](const QString& t) { return TypeAheadQuery::goods(t); };
    s.all = [] { return TypeAheadQuery::goodsAll(); };
    s.headers = [](db::Connection& c) { return TypeAheadQuery::goodsHeaders(c); };
    s.codeField = QStringLiteral("spbh");
    s.nameField = QStringLiteral("spmc");
    s.codeWidth = 1500;
    s.nameWidth = 2400;
    s.picker = QStringLiteral("frmxz_sp");
    s.pickerResult = []() -> std::optional<PickedRecord> {
        if (session::XzSpmc.isEmpty()) return std::nullopt;
        bool ok = false;
        const qint64 id = session::XzSpId.trimmed().toLongLong(&ok);
        return PickedRecord{ok ? id : 0, session::XzSpmc, session::XzSpbh};
    };
    (void)kind;
    return s;
}

bool numberText(const QString& t) { return ::ui::parseNumber(t.trimmed()).has_value(); }

}  // namespace

LineEditorDialog::LineEditorDialog(const DjKind& kind, const QString& editbz, LineGridModel& lines,
                                   const DocHooks* hooks, QWidget* parent)
    : QDialog(parent), m_kind(kind), m_hooks(hooks), m_lines(lines), m_editbz(editbz),
      m_modify(editbz == QLatin1String("Edit")) {
    setObjectName(kind.lines().editorForm);
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint |
                   Qt::MSWindowsFixedSizeDialogHint);
    setFixedSize(px(kWidth), px(kHeight));
    build();
    m_goods->setUp();
    if (m_modify) {
        m_row = m_lines.current();
        loadCurrentLine();
    }
    m_goods->hidePopup();
}

void LineEditorDialog::build() {
    m_frame = new QGroupBox(this);
    m_frame->setObjectName(QStringLiteral("Frame1"));
    m_frame->setGeometry(px(120), px(60), px(6900), px(1620));

    auto text = [this](const char* name, int x, int y, int w, int maxLength, Qt::Alignment a) {
        auto* e = new QLineEdit(m_frame);
        e->setObjectName(QString::fromLatin1(name));
        e->setGeometry(px(x), px(y), px(w), px(300));
        if (maxLength > 0) e->setMaxLength(maxLength);
        e->setAlignment(a);
        return e;
    };
    const Qt::Alignment left = Qt::AlignLeft | Qt::AlignVCenter;
    const Qt::Alignment right = Qt::AlignRight | Qt::AlignVCenter;

    addLabel(m_frame, QStringLiteral("货品名称："), 120, kRow1);
    m_goods = new TypeAheadField(goodsSource(m_kind), m_frame, this, QStringLiteral("txtspmc"),
                                 QStringLiteral("cmdspmc"), QStringLiteral("VSFlexGrid1"));
    m_goods->edit()->setGeometry(px(1140), px(kRow1), px(3405), px(300));
    m_goods->button()->setGeometry(px(4560), px(kRow1), px(255), px(300));
    m_goods->setPopupGeometry({1200, 720, 5235, 1725});
    addMark(m_frame, 4845, kRow1);
    addLabel(m_frame, QStringLiteral("单  位："), 4980, kRow1);
    m_dw = text("txtdw", 5820, kRow1, 960, 0, Qt::AlignCenter);

    addLabel(m_frame, QStringLiteral("数    量："), 120, kRow2);
    m_sl = text("txtsl", 1140, kRow2, 1500, 20, right);
    addMark(m_frame, 2670, kRow2);
    addLabel(m_frame, QStringLiteral("单 价："), 2820, kRow2);
    m_dj = text("txtdj", 3480, kRow2, 1065, 50, right);
    addMark(m_frame, 4575, kRow2);
    addLabel(m_frame, QStringLiteral("规格型号："), 4800, kRow2);
    m_ggxh = text("txtggxh", 5820, kRow2, 960, 0, left);

    addLabel(m_frame, QStringLiteral("合    计："), 120, kRow3);
    m_hj = text("txthj", 1140, kRow3, 1500, 0, right);
    addLabel(m_frame, QStringLiteral("备 注："), 2820, kRow3);
    m_bz = text("txtbz", 3480, kRow3, 3300, 150, left);

    for (QLineEdit* e : {m_dw, m_ggxh, m_hj}) setDisplayOnly(e);

    m_ok = new QPushButton(QStringLiteral("确定(&O)"), this);
    m_ok->setObjectName(QStringLiteral("cmdedit"));
    m_ok->setGeometry(px(4425), px(1830), px(1215), px(420));
    m_exit = new QPushButton(QStringLiteral("退出(&X)"), this);
    m_exit->setObjectName(QStringLiteral("cmdtc"));
    m_exit->setGeometry(px(5805), px(1830), px(1215), px(420));

    setTabOrder(m_goods->edit(), m_sl);
    setTabOrder(m_sl, m_dj);
    setTabOrder(m_dj, m_bz);
    setTabOrder(m_bz, m_ok);
    setTabOrder(m_ok, m_exit);
    setTabOrder(m_exit, m_goods->button());
    m_goods->popup()->raise();

    connect(m_ok, &QPushButton::clicked, this, &LineEditorDialog::confirm);
    connect(m_exit, &QPushButton::clicked, this, &QDialog::reject);
    connect(m_sl, &QLineEdit::textChanged, this, &LineEditorDialog::calcLineAmount);
    connect(m_dj, &QLineEdit::textChanged, this, &LineEditorDialog::calcLineAmount);
    connect(m_goods, &TypeAheadField::rowChosen, this, [this](qint64 id) { goodsRowChosen(id); });
    connect(m_goods, &TypeAheadField::picked, this, &LineEditorDialog::goodsPicked);
    m_goods->hideOnBackgroundClicks(this);
    m_goods->hideOnBackgroundClicks(m_frame);

    ::ui::TextBoxOptions opt;
    opt.escapeCloses = false;
    ::ui::installTextBoxBehaviour(this, opt);
    ::ui::setNumericField(m_sl);
    ::ui::setNumericField(m_dj);
    // Enter in the unit price goes to the remark (in the quantity and remark it moves on).
    ::ui::setEnterAction(m_dj, [this] { m_bz->setFocus(Qt::TabFocusReason); });
    for (QLineEdit* e : {m_goods->edit(), m_sl, m_dj, m_bz}) e->installEventFilter(this);
}

QLineEdit* LineEditorDialog::field(const QString& name) const {
    return findChild<QLineEdit*>(name);
}

void LineEditorDialog::loadCurrentLine() {
    if (m_row < 0 || m_row >= m_lines.lineCount()) return;
    QString spid, spbh;
    for (int c = 0; c < m_lines.columnCount(); ++c) {
        const QString key = m_lines.columns()[c].key;
        const QString cell = m_lines.cellText(m_row, c);
        if (key == QLatin1String("spid")) spid = cell;
        else if (key == QLatin1String("spbh")) spbh = cell;
        else if (key == QLatin1String("spmc")) m_goods->setText(cell);
        else if (key == QLatin1String("ggxh")) m_ggxh->setText(cell);
        else if (key == QLatin1String("spdw")) m_dw->setText(cell);
        else if (key == QLatin1String("bz")) m_bz->setText(cell);
        else if (key == QLatin1String("sl")) setReshown(m_sl, cell, session::SlDecimals);
        else if (key == QLatin1String("dj")) setReshown(m_dj, cell, session::JeDecimals);
        else if (key == QLatin1String("je")) setReshown(m_hj, cell, session::JeDecimals);
    }
    bool ok = false;
    const qint64 id = spid.toLongLong(&ok);
    // The kept goods of the line, as loaded; the name field keeps what it shows.
    if (ok) m_goods->setChosen(m_goods->edit()->text(), id, spbh);
    else m_goods->setChosen(m_goods->edit()->text(), std::nullopt, spbh);
}

void LineEditorDialog::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    m_goods->edit()->setFocus(Qt::OtherFocusReason);
}

void LineEditorDialog::setReshown(QLineEdit* box, const QString& text, int decimals) {
    box->setText(text);
    reshow(box, decimals);
}

void LineEditorDialog::reshow(QLineEdit* box, int decimals) {
    if (const std::optional<double> v = ::ui::parseNumber(box->text().trimmed()))
        box->setText(::ui::formatNumber(*v, decimals));
}

void LineEditorDialog::calcLineAmount() {
    const QString q = m_sl->text().trimmed();
    const QString p = m_dj->text().trimmed();
    if (q.isEmpty() || p.isEmpty()) {
        m_hj->setText(::ui::formatNumber(0, session::JeDecimals));
        return;
    }
    const std::optional<double> qv = ::ui::parseNumber(q);
    const std::optional<double> pv = ::ui::parseNumber(p);
    if (qv && pv) {
        m_hj->setText(::ui::formatNumber(*qv * *pv, session::JeDecimals));
        return;
    }
    if (q == QLatin1String("-") || p == QLatin1String("-")) return;
    ::ui::info(this, QStringLiteral("请正确输入信息！"));
}

void LineEditorDialog::setPrice(double price) {
    if (m_kind.defaultPrice == DefaultPrice::None) return;
    m_dj->setText(::ui::formatNumber(price, session::JeDecimals));
}

void LineEditorDialog::goodsRowChosen(qint64 id) {
    std::optional<GoodsChoice> g;
    if (std::optional<db::Connection> c = masterdata::openYearDb())
        g = TypeAheadQuery::chooseGoods(*c, m_kind, id);
    if (!g) return;  // gone meanwhile: unit, specification and price stay
    m_dw->setText(g->spdw);
    m_ggxh->setText(g->ggxh);
    // R20: an item without a preset price hands over 0, not the previous item's price.
    setPrice(g->price.value_or(0.0));
    m_sl->setFocus(Qt::OtherFocusReason);
}

void LineEditorDialog::goodsPicked() {
    m_dw->setText(session::XzSpdw);
    m_ggxh->setText(session::XzGgxh);
    switch (m_kind.defaultPrice) {
    case DefaultPrice::Ysrkj: setPrice(session::XzYsrkj); break;
    case DefaultPrice::Ysckj:
    case DefaultPrice::CountRule: setPrice(session::XzYsckj); break;
    case DefaultPrice::Pjjj:
    case DefaultPrice::None: break;
    }
    m_sl->setFocus(Qt::OtherFocusReason);
}

void LineEditorDialog::confirm() {
    // The line takes the quantity and unit price as shown, also when the focus never left them.
    reshow(m_sl, session::SlDecimals);
    reshow(m_dj, session::JeDecimals);
    if (m_goods->edit()->text().trimmed().isEmpty()) {
        ::ui::info(this, QStringLiteral("请选择货品！"));
        m_goods->edit()->setFocus(Qt::OtherFocusReason);
        return;
    }
    if (!numberText(m_sl->text())) {
        ::ui::info(this, QStringLiteral("请正确填写数量！"));
        m_sl->setFocus(Qt::OtherFocusReason);
        return;
    }
    if (!numberText(m_dj->text())) {
        ::ui::info(this, QStringLiteral("请正确填写单价！"));
        m_dj->setFocus(Qt::OtherFocusReason);
        return;
    }
    DocLine l;
    l.spid = m_goods->chosenId();
    l.spbh = m_goods->chosenCode();
    l.spmc = m_goods->edit()->text().trimmed();
    l.ggxh = m_ggxh->text().trimmed();
    l.spdw = m_dw->text().trimmed();
    l.sl = *::ui::parseNumber(m_sl->text().trimmed());
    l.dj = *::ui::parseNumber(m_dj->text().trimmed());
    l.bz = m_bz->text().trimmed();
    const double je = ::ui::parseNumber(m_hj->text().trimmed())
                          .value_or(lineAmount(l.sl, l.dj, session::JeDecimals));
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
    m_goods->setText(QString());
    m_dw->clear();
    m_ggxh->clear();
    m_sl->clear();
    m_dj->clear();
    m_hj->clear();
    m_bz->clear();
    m_goods->clearChosen();
    m_goods->edit()->setFocus(Qt::OtherFocusReason);
}

bool LineEditorDialog::arrowKey(QLineEdit* box, int key) {
    auto go = [](QLineEdit* to) {
        to->setFocus(Qt::TabFocusReason);
        return true;
    };
    const QString trimmed = box->text().trimmed();
    const bool atStart = !box->hasSelectedText() && box->cursorPosition() == 0;
    const bool atEnd = box->hasSelectedText()
                           ? box->selectionStart() == 0 && box->selectedText().trimmed() == trimmed
                           : box->cursorPosition() >= trimmed.size();
    if (box == m_goods->edit()) return key == Qt::Key_Up;  // Up does nothing here
    if (box == m_sl) {
        if (key == Qt::Key_Up) return go(m_goods->edit());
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
        if (key == Qt::Key_Down) return go(m_goods->edit());
    }
    return false;
}

bool LineEditorDialog::eventFilter(QObject* watched, QEvent* event) {
    auto* box = qobject_cast<QLineEdit*>(watched);
    if (!box) return false;
    if (event->type() == QEvent::FocusOut) {
        if (box == m_sl) reshow(m_sl, session::SlDecimals);
        else if (box == m_dj) reshow(m_dj, session::JeDecimals);
        return false;
    }
    if (event->type() == QEvent::KeyPress) {
        const auto* k = static_cast<QKeyEvent*>(event);
        if (k->modifiers() & ~Qt::KeypadModifier) return false;
        switch (k->key()) {
        case Qt::Key_Up:
        case Qt::Key_Down:
        case Qt::Key_Left:
        case Qt::Key_Right: return arrowKey(box, k->key());
        default: break;
        }
    }
    return false;
}

}  // namespace documents

#include "admin/SettingsDialog.h"

#include <QFocusEvent>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QToolButton>
#include <QVBoxLayout>

#include "admin/DialogParts.h"
#include "admin/FieldRing.h"
#include "admin/PaperForm.h"
#include "admin/SettingsStore.h"
#include "admin/AdminCheck.h"
#include "core/Session.h"
#include "core/Write.h"
#include "db/Connection.h"
#include "db/DbError.h"
#include "ui/MessageService.h"
#include "ui/NumberFormat.h"
#include "ui/TextBoxBehaviour.h"
#include "ui/Twips.h"

namespace admin {

namespace {
using ui::px;

std::optional<int> wholeNumber(const QString& text) {
    bool ok = false;
    const int v = text.trimmed().toInt(&ok);
    return ok ? std::optional<int>(v) : std::nullopt;
}
}  // namespace

UpDown::UpDown(QWidget* parent) : QWidget(parent) {
    auto* up = new QToolButton(this);
    up->setObjectName(QStringLiteral("up"));
    up->setArrowType(Qt::UpArrow);
    auto* down = new QToolButton(this);
    down->setObjectName(QStringLiteral("down"));
    down->setArrowType(Qt::DownArrow);
    for (QToolButton* b : {up, down}) {
        b->setFixedSize(px(255), px(165));
        b->setAutoRepeat(true);
        b->setFocusPolicy(Qt::NoFocus);
    }
    connect(up, &QToolButton::clicked, this, &UpDown::stepUp);
    connect(down, &QToolButton::clicked, this, &UpDown::stepDown);
    auto* l = new QVBoxLayout(this);
    l->setContentsMargins(0, 0, 0, 0);
    l->setSpacing(0);
    l->addWidget(up);
    l->addWidget(down);
}

void UpDown::setValue(int v) {
    v = qBound(kMin, v, kMax);
    if (v == m_value) return;
    m_value = v;
    emit valueChanged(v);
}

SettingsDialog::SettingsDialog(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("frmxtgl_xtsz"));
    setWindowTitle(QStringLiteral("系统设置"));

    m_tabs = new QTabWidget(this);
    m_tabs->setObjectName(QStringLiteral("SSTab1"));
    const auto lineEdit = [](QWidget* parent, const char* name, int maxLength) {
        auto* b = new QLineEdit(parent);
        b->setObjectName(QLatin1String(name));
        b->setMaxLength(maxLength);
        return b;
    };

    // 小数位: read-only boxes changed by their arrows only.
    auto* decimals = new QWidget;
    auto* places = new QGroupBox(QStringLiteral("小数位数"), decimals);
    auto* pg = new QGridLayout(places);
    const struct {
        const char* caption;
        const char* box;
        const char* arrows;
    } rows[] = {{"数量：", "txtsl", "UpDownsl"}, {"金额：", "txtje", "UpDownje"}};
    int r = 0;
    for (const auto& row : rows) {
        QLineEdit* b = lineEdit(places, row.box, 2);
        b->setReadOnly(true);
        b->setFixedWidth(px(900));
        auto* arrows = new UpDown(places);
        arrows->setObjectName(QLatin1String(row.arrows));
        connect(arrows, &UpDown::valueChanged, b, [b](int v) { b->setText(QString::number(v)); });
        auto* h = new QHBoxLayout;
        h->setSpacing(0);
        h->addWidget(b);
        h->addWidget(arrows);
        h->addStretch(1);
        pg->addWidget(new QLabel(QString::fromUtf8(row.caption), places), r, 0);
        pg->addLayout(h, r, 1);
        ++r;
    }
    auto* dl = new QVBoxLayout(decimals);
    dl->addWidget(places);
    dl->addStretch(1);
    m_tabs->addTab(decimals, QStringLiteral("小数位"));

    // 库存核算: nothing to choose.
    auto* valuation = new QWidget;
    auto* method = new QGroupBox(QStringLiteral("库存核算方法"), valuation);
    auto* ml = new QVBoxLayout(method);
    ml->addWidget(new QLabel(QStringLiteral("库存核算方法:移动加权平均法"), method));
    auto* vl = new QVBoxLayout(valuation);
    vl->addWidget(method);
    vl->addStretch(1);
    m_tabs->addTab(valuation, QStringLiteral("库存核算"));

    // 单位信息.
    auto* company = new QWidget;
    auto* details = new QGroupBox(QStringLiteral("单位信息"), company);
    auto* cf = new QFormLayout(details);
    QLineEdit* dwmc = lineEdit(details, "txtdwmc", 50);
    QLineEdit* dwdz = lineEdit(details, "txtdwdz", 250);
    QLineEdit* lxr = lineEdit(details, "txtlxr", 50);
    QLineEdit* lxdh = lineEdit(details, "txtlxdh", 50);
    cf->addRow(QStringLiteral("单位名称："), dwmc);
    cf->addRow(QStringLiteral("单位地址："), dwdz);
    cf->addRow(QStringLiteral("联 系 人："), lxr);
    cf->addRow(QStringLiteral("联系电话："), lxdh);
    auto* cl = new QVBoxLayout(company);
    cl->addWidget(details);
    cl->addStretch(1);
    m_tabs->addTab(company, QStringLiteral("单位信息"));

    // 打印设置: the custom paper size.
    auto* paper = new QWidget;
    auto* form = new QGroupBox(paper);
    auto* fg = new QGridLayout(form);
    QLineEdit* name = lineEdit(form, "Text1", 50);
    name->setText(kPaperName);
    name->setEnabled(false);
    QLineEdit* width = lineEdit(form, "txtprintwidth", 20);
    width->setText(kDefaultPaperWidth);
    QLineEdit* height = lineEdit(form, "txtprintheight", 20);
    height->setText(kDefaultPaperHeight);
    fg->addWidget(new QLabel(QStringLiteral("名称："), form), 0, 0);
    fg->addWidget(name, 0, 1);
    fg->addWidget(new QLabel(QStringLiteral("宽度："), form), 1, 0);
    fg->addWidget(width, 1, 1);
    fg->addWidget(new QLabel(QStringLiteral("CM"), form), 1, 2);
    fg->addWidget(new QLabel(QStringLiteral("高度："), form), 2, 0);
    fg->addWidget(height, 2, 1);
    fg->addWidget(new QLabel(QStringLiteral("CM"), form), 2, 2);
    fg->setColumnStretch(1, 1);
    auto* ppl = new QVBoxLayout(paper);
    ppl->addWidget(form);
    ppl->addStretch(1);
    m_tabs->addTab(paper, QStringLiteral("打印设置"));

    const ButtonRow buttons = buttonRow(this, QStringLiteral("确定(&O)"), "cmdqd", true);
    QPushButton* ok = buttons.run;
    connect(ok, &QPushButton::clicked, this, &SettingsDialog::save);
    stackDialog(this, m_tabs, 1, buttons.row, {6300, 4200});

    ui::installTextBoxBehaviour(this);
    ui::setNumericField(width);
    ui::setNumericField(height);
    width->installEventFilter(this);
    height->installEventFilter(this);
    new FieldRing({dwmc, dwdz, lxr, lxdh}, true, this);
    // A closed year's archive is never written.
    if (session::OpenYearFlag == 0) ok->setEnabled(false);
    load();
}

QLineEdit* SettingsDialog::box(const char* name) const { return findChild<QLineEdit*>(QLatin1String(name)); }
UpDown* SettingsDialog::upDown(const char* name) const { return findChild<UpDown*>(QLatin1String(name)); }

void SettingsDialog::load() {
    if (const std::optional<PaperForm> p = storedPaperForm()) {
        box("txtprintwidth")->setText(micronsToCmText(p->width));
        box("txtprintheight")->setText(micronsToCmText(p->height));
    }
    std::optional<SettingsRow> row;
    try {
        db::Connection c = db::Connection::open(session::yearDbPath());
        row = readSettings(c);
    } catch (const db::DbError&) {
    }
    if (row) {
        const auto put = [this](const char* name, const QVariant& v) {
            if (!v.isNull()) box(name)->setText(v.toString());
        };
        put("txtsl", row->xsws);
        put("txtje", row->jews);
        put("txtdwmc", row->dwmc);
        put("txtdwdz", row->dwdz);
        put("txtlxr", row->lxr);
        put("txtlxdh", row->lxrdh);
    }
    // The arrows start at the boxes' numbers, without writing into the boxes.
    for (const auto& [b, a] : {std::pair{"txtsl", "UpDownsl"}, std::pair{"txtje", "UpDownje"}}) {
        if (const std::optional<int> n = wholeNumber(box(b)->text())) {
            QSignalBlocker quiet(upDown(a));
            upDown(a)->setValue(*n);
        }
    }
    m_tabs->setCurrentIndex(0);
}

bool SettingsDialog::eventFilter(QObject* watched, QEvent* event) {
    // Leaving a paper box that holds no number sends the focus back.
    if (event->type() == QEvent::FocusOut && !m_checking) {
        const auto reason = static_cast<QFocusEvent*>(event)->reason();
        auto* b = qobject_cast<QLineEdit*>(watched);
        if (b && reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason &&
            !b->text().trimmed().isEmpty() && !ui::parseNumber(b->text())) {
            m_checking = true;
            ui::info(this, texts::kPaperFormat);
            b->setFocus();
            m_checking = false;
        }
    }
    return QDialog::eventFilter(watched, event);
}

bool SettingsDialog::checkPaper() {
    QLineEdit* w = box("txtprintwidth");
    QLineEdit* h = box("txtprintheight");
    const auto stop = [this](QLineEdit* b, const QString& message, bool selectAll) {
        m_checking = true;
        m_tabs->setCurrentIndex(3);
        ui::info(this, message);
        b->setFocus();
        if (selectAll) b->selectAll();
        m_checking = false;
        return false;
    };
    if (w->text().trimmed().isEmpty()) return stop(w, texts::kPaperWidthEmpty, true);
    if (h->text().trimmed().isEmpty()) return stop(h, texts::kPaperHeightEmpty, true);
    if (!ui::parseNumber(w->text())) return stop(w, texts::kPaperWidthNotNumber, false);
    if (!ui::parseNumber(h->text())) return stop(h, texts::kPaperHeightNotNumber, false);
    return true;
}

void SettingsDialog::save() {
    if (!admin::AdminCheck(this)) return;
    if (session::OpenYearFlag == 0) return;
    if (!checkPaper()) return;
    for (const PaperMessage& m : replacePaperForm(box("Text1")->text(), *ui::parseNumber(box("txtprintwidth")->text()),
                                                  *ui::parseNumber(box("txtprintheight")->text())))
        ui::messageTitled(this, m.title, m.text, m.icon);

    const std::optional<int> sl = wholeNumber(box("txtsl")->text());
    const std::optional<int> je = wholeNumber(box("txtje")->text());
    const core::Outcome r = core::writeInTransaction(session::yearDbPath(), [&](db::Transaction& tx) {
        saveSettings(tx, sl, je, box("txtdwmc")->text(), box("txtdwdz")->text(), box("txtlxr")->text(),
                     box("txtlxdh")->text());
        return core::Outcome::done();
    });
    if (!r.ok()) {
        ui::info(this, r.message);
        return;
    }
    // Every number shown from now on takes the new places.
    if (sl) session::SlDecimals = short(*sl);
    if (je) session::JeDecimals = short(*je);
    accept();
}

}  // namespace admin

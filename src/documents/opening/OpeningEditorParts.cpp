/*
 * Gives the opening editors and lists their shared widgets, line amount and access to the year's
 * database. An editor runs its check first and hands the result to writeChecked, which takes
 * failures of the check and of the write down the same path of message and focus. Messages wait
 * until the transaction call has returned.
 */
#include "documents/opening/OpeningEditorParts.h"

#include <QDialog>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "core/Session.h"
#include "core/Write.h"
#include "documents/opening/OpeningTexts.h"
#include "core/SessionYear.h"
#include "ui/MessageService.h"
#include "ui/NumberFormat.h"
#include "ui/Twips.h"

namespace documents::opening {

using ui::px;

QLabel* fieldLabel(const QString& text, QWidget* parent, const QString& name) {
    auto* l = new QLabel(text, parent);
    if (!name.isEmpty()) l->setObjectName(name);
    l->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    return l;
}

void displayOnly(QLineEdit* box, Qt::Alignment alignment, bool noFocus) {
    box->setEnabled(false);
    box->setAlignment(alignment);
    if (noFocus) box->setFocusPolicy(Qt::NoFocus);
    QPalette pal = box->palette();
    // The box is disabled, so Qt paints it from the Disabled colour group, and only that group
    // needs the new background.
    pal.setColor(QPalette::Disabled, QPalette::Base, pal.color(QPalette::ToolTipBase));
    box->setPalette(pal);
}

OkExitButtons layOutEditor(QDialog* dialog, QWidget* frame, int widthTwips) {
    OkExitButtons b;
    b.ok = new QPushButton(QStringLiteral("确定(&O)"), dialog);
    b.ok->setObjectName(QStringLiteral("cmdqd"));
    b.exit = new QPushButton(QStringLiteral("退出(&X)"), dialog);
    b.exit->setObjectName(QStringLiteral("cmdtc"));
    for (QPushButton* p : {b.ok, b.exit}) p->setFixedSize(px(1155), px(420));
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(b.ok);
    buttons->addWidget(b.exit);
    auto* v = new QVBoxLayout(dialog);
    v->setContentsMargins(8, 8, 8, 8);
    v->addWidget(frame);
    v->addLayout(buttons);
    dialog->setFixedSize(px(widthTwips), px(2800));
    // Only the exit button is wired here; the caller connects the ok button to its own save.
    QObject::connect(b.exit, &QPushButton::clicked, dialog, &QDialog::reject);
    return b;
}

void showLineAmount(QWidget* dialog, const QLineEdit& qty, const QLineEdit& price, QLineEdit* amount) {
    const QString q = qty.text().trimmed();
    const QString p = price.text().trimmed();
    if (q.isEmpty() || p.isEmpty()) {
        amount->setText(ui::formatAmount(0));
        return;
    }
    const std::optional<double> qn = ui::parseNumber(q);
    const std::optional<double> pn = ui::parseNumber(p);
    // Both texts are readable numbers: 3 and 2.5 give 7.5, shown in the amount format.
    if (qn && pn) {
        amount->setText(ui::formatAmount(*qn * *pn));
        return;
    }
    // A lone minus is the start of a negative number, so the last amount stays and no message
    // interrupts the typing.
    if (q == QLatin1String("-") || p == QLatin1String("-")) return;
    ui::info(dialog, kBadInput);
}

std::optional<Row> readYearRow(const std::function<std::optional<Row>(db::Connection&)>& read) {
    if (std::optional<db::Connection> c = session::openYearDb()) {
        try {
            // A DbError from the read ends in the same nullopt as a database that did not open, so
            // callers cannot tell the two apart.
            return read(*c);
        } catch (const db::DbError&) {
        }
    }
    return std::nullopt;
}

bool writeChecked(QWidget* dialog, core::IdOutcome& out,
                  const std::function<core::IdOutcome(db::Transaction&)>& write) {
    // The outcome comes in holding the result of the check; a failed check skips the write and
    // goes straight to its message.
    if (out.ok()) out = core::writeInTransaction<core::IdOutcome>(session::yearDbPath(), write);
    if (out.ok()) return true;
    if (!out.message.isEmpty()) ui::info(dialog, out.message);
    // The box is found by its object name, so the names given in an outcome must match those set
    // on the editor's widgets.
    if (QWidget* w = out.focus.isEmpty() ? nullptr : dialog->findChild<QWidget*>(out.focus)) w->setFocus();
    return false;
}

bool writeRemoval(QWidget* list, const std::function<core::IdOutcome(db::Transaction&)>& remove) {
    const core::IdOutcome out = core::writeInTransaction<core::IdOutcome>(session::yearDbPath(), remove);
    if (!out.ok() && !out.message.isEmpty()) ui::info(list, out.message);
    return out.ok();
}

}  // namespace documents::opening

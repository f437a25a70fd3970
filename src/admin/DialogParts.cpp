#include "admin/DialogParts.h"

#include <QDialog>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPalette>
#include <QPushButton>
#include <QVBoxLayout>

#include "ui/Twips.h"
#include "ui/FixedDialog.h"

namespace admin {

QLineEdit* makePathBox(QWidget* parent) {
    auto* box = new QLineEdit(parent);
    box->setObjectName(QStringLiteral("txtpath"));
    box->setEnabled(false);
    box->setReadOnly(true);
    QPalette white = box->palette();
    white.setColor(QPalette::Disabled, QPalette::Base, Qt::white);
    white.setColor(QPalette::Disabled, QPalette::Text, white.color(QPalette::Active, QPalette::Text));
    box->setPalette(white);
    return box;
}

QHBoxLayout* runAndExitRow(QDialog* dialog, const QString& caption, const char* name, QPushButton** run) {
    const ButtonRow b = buttonRow(dialog, caption, name);
    *run = b.run;
    return b.row;
}

ButtonRow buttonRow(QDialog* dialog, const QString& caption, const char* name, bool autoDefault) {
    ButtonRow r;
    r.run = new QPushButton(caption, dialog);
    r.run->setObjectName(QString::fromLatin1(name));
    r.exit = new QPushButton(QStringLiteral("退出(&X)"), dialog);
    r.exit->setObjectName(QStringLiteral("cmdtc"));
    for (QPushButton* b : {r.run, r.exit}) {
        if (!autoDefault) b->setAutoDefault(false);
        b->setFixedSize(ui::px(1155), ui::px(420));
    }
    QObject::connect(r.exit, &QPushButton::clicked, dialog, &QDialog::reject);
    r.row = new QHBoxLayout;
    r.row->addStretch(1);
    r.row->addWidget(r.run);
    r.row->addWidget(r.exit);
    return r;
}

void stackDialog(QDialog* dialog, QWidget* body, int stretch, QHBoxLayout* row, QSize sizeTwips) {
    auto* v = new QVBoxLayout(dialog);
    v->addWidget(body, stretch);
    v->addLayout(row);
    ui::fixedDialog(dialog, sizeTwips);
}

}  // namespace admin

#include "admin/DialogParts.h"

#include <QDialog>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPalette>
#include <QPushButton>

#include "ui/Twips.h"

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
    *run = new QPushButton(caption, dialog);
    (*run)->setObjectName(QString::fromLatin1(name));
    auto* exit = new QPushButton(QStringLiteral("退出(&X)"), dialog);
    exit->setObjectName(QStringLiteral("cmdtc"));
    for (QPushButton* b : {*run, exit}) {
        b->setAutoDefault(false);
        b->setFixedSize(ui::px(1155), ui::px(420));
    }
    QObject::connect(exit, &QPushButton::clicked, dialog, &QDialog::reject);
    auto* row = new QHBoxLayout;
    row->addStretch(1);
    row->addWidget(*run);
    row->addWidget(exit);
    return row;
}

}  // namespace admin

/*
 * Creates a search dialog's controls and hands them back as plain pointers. Each widget gets the
 * frame or the dialog as its parent, so Qt deletes them with the dialog and the caller must not.
 * The exit button is connected here; the query button is left for the caller to connect.
 */
#include "ui/SearchDialogParts.h"

#include <QComboBox>
#include <QDialog>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "ui/Twips.h"
#include "ui/FixedDialog.h"

namespace ui {

SearchDialogParts buildSearchDialog(QDialog* dialog, QSize sizeTwips, QPoint frameAt, QPoint queryAt) {
    fixedDialog(dialog, sizeTwips);

    SearchDialogParts s;
    s.frame = new QGroupBox(QStringLiteral("选择查询条件"), dialog);
    s.frame->setObjectName(QStringLiteral("Frame1"));
    // The style rule selects by object name, so renaming the frame loses the blue title.
    s.frame->setStyleSheet(QStringLiteral("QGroupBox#Frame1 { color: blue; }"));
    s.frame->setGeometry(px(frameAt.x()), px(frameAt.y()), px(4785), px(915));

    s.condition = new QComboBox(s.frame);
    s.condition->setObjectName(QStringLiteral("cmbcxtj"));
    s.condition->setEditable(false);
    // Positions in the frame count from its own corner, so these controls follow frameAt.
    s.condition->setGeometry(px(180), px(330), px(1455), px(300));

    s.keyword = new QLineEdit(s.frame);
    s.keyword->setObjectName(QStringLiteral("txtgjz"));
    s.keyword->setGeometry(px(1680), px(330), px(2805), px(300));

    s.mark = new QLabel(QStringLiteral("*"), s.frame);
    s.mark->setObjectName(QStringLiteral("Label1"));
    s.mark->move(px(4590), px(390));

    s.query = new QPushButton(QStringLiteral("查询(&Q)"), dialog);
    s.query->setObjectName(QStringLiteral("cmdcx"));
    s.query->setGeometry(px(queryAt.x()), px(queryAt.y()), px(1215), px(420));
    s.exit = new QPushButton(QStringLiteral("退出(&X)"), dialog);
    s.exit->setObjectName(QStringLiteral("cmdtc"));
    // 1260 is the query button's width of 1215 plus a gap of 45.
    s.exit->setGeometry(px(queryAt.x() + 1260), px(queryAt.y()), px(1215), px(420));
    QObject::connect(s.exit, &QPushButton::clicked, dialog, &QDialog::reject);
    return s;
}

}  // namespace ui

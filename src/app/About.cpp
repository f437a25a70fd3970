/*
 * Shows the about box with the product name, the edition and the maker's details. The constructor
 * builds the whole window once at fixed positions, without a layout, so labels are sized as they
 * are made and later ones are placed by the width of earlier ones. The edition comes from the
 * account database through readEdition, and the rest comes from the settings read by makerInfo.
 */
#include "app/About.h"

#include <QFrame>
#include <QLabel>
#include <QPushButton>

#include "core/Session.h"
#include "app/Shell.h"
#include "db/Connection.h"
#include "db/DbError.h"
#include "ui/Twips.h"
#include "ui/FixedDialog.h"

namespace app {

QString readEdition(const QString& accountDbPath, const QString& fallback) {
    try {
        db::Connection c = db::Connection::open(accountDbPath);
        // Only a missing row or a NULL leads to the fallback; an empty text in the row is returned
        // as it is.
        const QVariant v = c.scalar(QStringLiteral("SELECT EditionNo FROM edition ORDER BY rowid LIMIT 1"));
        if (v.isValid() && !v.isNull()) return v.toString();
    } catch (const db::DbError&) {
    }
    return fallback;
}

namespace {
using ui::px;

// Sizes the label to its text at once, because callers use its width() to place the next label on
// the same row.
QLabel* label(QWidget* parent, const char* name, const QString& text, int x, int y) {
    auto* l = new QLabel(text, parent);
    l->setObjectName(QString::fromLatin1(name));
    l->adjustSize();
    l->move(x, y);
    return l;
}
}  // namespace

AboutDialog::AboutDialog(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("frmbz_about"));
    setWindowTitle(QStringLiteral("关于软件"));
    ui::fixedDialog(this, {6315, 3645});

    const MakerInfo maker = makerInfo();
    auto* image = new QLabel(this);
    image->setObjectName(QStringLiteral("Image1"));
    image->setPixmap(productPicture(64));
    image->setGeometry(18, 18, 64, 64);

    const int x = 100;
    QLabel* name = label(this, "Label1", productName(), x, 16);
    QFont big = name->font();
    big.setPointSizeF(big.pointSizeF() + 5);
    big.setBold(true);
    name->setFont(big);
    // label() sized it for the normal font; without a second adjustSize the larger bold text would
    // be cut off.
    name->adjustSize();

    QLabel* l2 = label(this, "Label2", QStringLiteral("软件版本："), x, 52);
    auto* edition = label(this, "lbledition", QStringLiteral("v2.1.01"), x + l2->width(), 52);
    edition->setText(readEdition(session::accountDbPath()));
    // The edition replaced the text that label() had measured, so the size is taken again.
    edition->adjustSize();

    auto line = [this](int index, int y) {
        auto* f = new QFrame(this);
        f->setObjectName(QStringLiteral("Line1_%1").arg(index));
        f->setFrameShape(QFrame::HLine);
        f->setFrameShadow(QFrame::Sunken);
        // Leaves 14 pixels free on both sides. width() is read here, so the dialog must have its
        // size already.
        f->setGeometry(14, y, width() - 28, 2);
    };
    line(0, 92);

    const QString phone = maker.telephone.isEmpty() ? QStringLiteral("—") : maker.telephone;
    const QString fax = maker.fax.isEmpty() ? QStringLiteral("—") : maker.fax;
    label(this, "Label3", QStringLiteral("服务电话：%1    传真：%2").arg(phone, fax), 24, 104);
    label(this, "Label4", QStringLiteral("本软件版权归%1所有").arg(maker.company), 24, 128);
    QLabel* l5 = label(this, "Label5", QStringLiteral("公司主页："), 24, 152);
    auto* web = label(this, "Label6", maker.webAddress, 24 + l5->width(), 152);
    web->setStyleSheet(QStringLiteral("color: rgb(0, 0, 192);"));
    label(this, "Label7", QStringLiteral("服务热线：%1").arg(maker.hotline.isEmpty() ? QStringLiteral("—") : maker.hotline),
          24, 176);
    line(1, 200);

    auto* ok = new QPushButton(QStringLiteral("确定(&O)"), this);
    ok->setObjectName(QStringLiteral("cmdqd"));
    ok->setGeometry(width() - 100, height() - 36, 84, 26);
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);
}

}  // namespace app

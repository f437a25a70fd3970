#include "admin/RestoreDialog.h"

#include <QApplication>
#include <QFileDialog>
#include <QFrame>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStyle>
#include <QVBoxLayout>

#include "admin/Backup.h"
#include "admin/DialogParts.h"
#include "admin/Restore.h"
#include "admin/AdminCheck.h"
#include "ui/MessageService.h"
#include "ui/Twips.h"
#include "ui/FixedDialog.h"

namespace admin {

namespace {
using ui::px;
}

RestoreDialog::RestoreDialog(QString dataDir, QWidget* parent) : QDialog(parent), m_dataDir(std::move(dataDir)) {
    setObjectName(QStringLiteral("frmxtgl_sjhf"));
    setWindowTitle(QStringLiteral("数据恢复"));

    auto* banner = new QFrame(this);
    banner->setObjectName(QStringLiteral("Picture1"));
    banner->setAutoFillBackground(true);
    QPalette bp = banner->palette();
    bp.setColor(QPalette::Window, Qt::white);
    banner->setPalette(bp);
    auto* icon = new QLabel(banner);
    icon->setPixmap(style()->standardIcon(QStyle::SP_MessageBoxWarning).pixmap(32, 32));
    auto* warning = new QLabel(texts::kRestoreWarning, banner);
    warning->setObjectName(QStringLiteral("Label1"));
    warning->setWordWrap(true);
    auto* bl = new QHBoxLayout(banner);
    bl->addWidget(icon);
    bl->addWidget(warning, 1);

    auto* frame = new QGroupBox(QStringLiteral("备份位置"), this);
    frame->setObjectName(QStringLiteral("Frame1"));
    auto* label = new QLabel(QStringLiteral("路 径"), frame);
    m_path = makePathBox(frame);
    auto* pick = new QPushButton(QStringLiteral(">"), frame);
    pick->setObjectName(QStringLiteral("cmdpath"));
    pick->setAutoDefault(false);
    pick->setFixedWidth(px(400));
    auto* fl = new QHBoxLayout(frame);
    fl->addWidget(label);
    fl->addWidget(m_path, 1);
    fl->addWidget(pick);

    QPushButton* run = nullptr;
    QHBoxLayout* buttons = runAndExitRow(this, QStringLiteral("恢复(&H)"), "cmdhf", &run);
    connect(pick, &QPushButton::clicked, this, &RestoreDialog::choose);
    connect(run, &QPushButton::clicked, this, &RestoreDialog::restore);
    auto* v = new QVBoxLayout(this);
    v->addWidget(banner);
    v->addWidget(frame);
    v->addLayout(buttons);
    ui::fixedDialog(this, {6600, 3300});
}

void RestoreDialog::choose() {
    QFileDialog dialog(this, QStringLiteral("选择备份文件"), defaultBackupFolder(),
                       QStringLiteral("启衡软件备份文件(*.bak *.BAK)"));
    dialog.setObjectName(QStringLiteral("CommonDialog1"));
    dialog.setFileMode(QFileDialog::ExistingFile);
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    if (ui::execDialog(dialog) != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return;
    m_path->setText(dialog.selectedFiles().first());
    m_path->setCursorPosition(0);
}

void RestoreDialog::restore() {
    if (!admin::AdminCheck(this)) return;
    const RestoreResult r = Restore(m_dataDir).run(m_path->text());
    if (!r.message.isEmpty()) ui::info(this, r.message);
    if (r.done()) m_restored = true;
    if (r.done() || r.endsProgram) {
        m_endsProgram = true;
        accept();
    }
}

}  // namespace admin

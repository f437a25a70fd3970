#include "admin/BackupDialog.h"

#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QFileSystemModel>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLineEdit>
#include <QPushButton>
#include <QStorageInfo>
#include <QTreeView>
#include <QVBoxLayout>

#include "admin/DialogParts.h"
#include "core/Session.h"
#include "ui/MessageService.h"

namespace admin {

namespace {

// The folder itself when it exists, else the nearest folder above it that does.
QString existingFolder(const QString& folder) {
    QDir d(folder);
    while (!d.exists() && !d.isRoot() && d.cdUp()) {}
    return d.absolutePath();
}

QString volumeOf(const QString& folder) {
    const QString root = QStorageInfo(existingFolder(folder)).rootPath();
    return root.isEmpty() ? QDir::rootPath() : root;
}
}  // namespace

BackupDialog::BackupDialog(QString dataDir, QWidget* parent, const QString& folder, const QTime& opened)
    : QDialog(parent), m_dataDir(std::move(dataDir)), m_home(QDir::homePath()) {
    setObjectName(QStringLiteral("frmxtgl_sjbf"));
    setWindowTitle(QStringLiteral("数据备份"));
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint |
                   Qt::MSWindowsFixedSizeDialogHint);

    auto* frame = new QGroupBox(QStringLiteral("备份路径"), this);
    frame->setObjectName(QStringLiteral("Frame1"));
    m_path = makePathBox(frame);

    m_model = new QFileSystemModel(this);
    m_model->setFilter(QDir::AllDirs | QDir::NoDotAndDotDot);
    m_folders = new QTreeView(frame);
    m_folders->setObjectName(QStringLiteral("Dir_bf"));
    m_folders->setModel(m_model);
    for (int c = 1; c < m_model->columnCount(); ++c) m_folders->hideColumn(c);
    m_folders->header()->hide();
    m_volumes = new QComboBox(frame);
    m_volumes->setObjectName(QStringLiteral("Drive_bf"));
    for (const QStorageInfo& v : QStorageInfo::mountedVolumes())
        if (v.isValid() && v.isReady() && m_volumes->findText(v.rootPath()) < 0) m_volumes->addItem(v.rootPath());

    auto* fl = new QVBoxLayout(frame);
    fl->addWidget(m_path);
    fl->addWidget(m_folders, 1);
    fl->addWidget(m_volumes);

    QPushButton* run = nullptr;
    QHBoxLayout* buttons = runAndExitRow(this, QStringLiteral("备份(&B)"), "cmdbf", &run);
    connect(run, &QPushButton::clicked, this, &BackupDialog::backup);
    stackDialog(this, frame, 1, buttons, {6000, 6300});

    // Opening: the folder shown first, the stamp, the lists. A folder that does not exist yet
    // (the default one before the first backup) is made by the backup that writes into it.
    const QString start = folder;
    m_stamp = backupStamp(session::LoginYwrq, opened);
    connect(m_folders->selectionModel(), &QItemSelectionModel::currentChanged, this,
            [this](const QModelIndex& i) {
                if (i.isValid()) setFolder(m_model->filePath(i));
            });
    connect(m_volumes, &QComboBox::activated, this, [this](int i) { chooseVolume(m_volumes->itemText(i)); });
    showVolume(volumeOf(start));
    setFolder(QFileInfo(start).absoluteFilePath());
}

void BackupDialog::showVolume(const QString& root) {
    int i = m_volumes->findText(root);
    if (i < 0) {
        m_volumes->addItem(root);
        i = m_volumes->count() - 1;
    }
    m_volumes->setCurrentIndex(i);
    m_model->setRootPath(root);
    m_folders->setRootIndex(m_model->index(root));
}

void BackupDialog::setFolder(const QString& folder) {
    m_folder = folder;
    m_path->setText(joinBackupPath(folder, backupFileName(m_stamp)));
    m_path->setCursorPosition(0);
    const QModelIndex i = m_model->index(folder);
    if (i.isValid() && m_folders->currentIndex() != i) {
        m_folders->setCurrentIndex(i);
        m_folders->scrollTo(i);
    } else if (!i.isValid()) {
        // Not made yet: the tree opens where it will be, on the folder above it.
        const QModelIndex above = m_model->index(existingFolder(folder));
        m_folders->expand(above);
        m_folders->scrollTo(above, QAbstractItemView::PositionAtTop);
    }
}

void BackupDialog::chooseVolume(const QString& root) {
    if (!QFileInfo(root).isDir() || !QFileInfo(root).isReadable()) {
        ui::messageTitled(this, QStringLiteral("警告"),
                          root + QStringLiteral(" 无法读取") + QStringLiteral("或磁盘损坏！请重新选择！"));
        showVolume(volumeOf(m_home));
        setFolder(m_home);
        return;
    }
    showVolume(root);
    setFolder(root);
}

QString BackupDialog::pathText() const { return m_path->text(); }

void BackupDialog::backup() {
    const QString target = m_path->text().trimmed();
    if (QFileInfo(target).isFile() && !ui::askYesNo(this, texts::kBackupOverwrite, ui::Icon::Question)) return;
    const QString into = QFileInfo(target).absolutePath();
    if (!target.isEmpty() && !QFileInfo(into).isDir()) {
        if (!QDir().mkpath(into)) {
            ui::messageTitled(this, texts::kBackupFailedTitle, QStringLiteral("无法创建目录: ") + into);
            return;
        }
        setFolder(m_folder);  // the tree opens on the folder just made
    }
    const BackupResult r = Backup(m_dataDir).run(target);
    if (!r.ok) {
        ui::messageTitled(this, texts::kBackupFailedTitle, r.reason);
        return;
    }
    ui::info(this, texts::kBackupDone);
}

}  // namespace admin

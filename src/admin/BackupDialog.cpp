#include "admin/BackupDialog.h"

#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QFileSystemModel>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QScrollBar>
#include <QStorageInfo>
#include <QTreeView>
#include <QVBoxLayout>
#include <functional>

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

// The folder list Dir_bf. It tells the folders the user picks, by mouse or keys, and no current
// folder that the view takes by itself (its first folder when it gets the focus) or that the
// dialog sets; a click on the current folder picks it too. The folders load after the list is
// told to stand on one, and come in unsorted and sorted later: until the user moves the list, it
// brings that folder back into sight after every load, sort and resize.
class FolderList : public QTreeView {
public:
    FolderList(QFileSystemModel* model, QWidget* parent) : QTreeView(parent) {
        setModel(model);
        connect(model, &QFileSystemModel::directoryLoaded, this, &FolderList::keepInSight);
        connect(model, &QAbstractItemModel::rowsInserted, this, &FolderList::keepInSight);
        connect(model, &QAbstractItemModel::layoutChanged, this, &FolderList::keepInSight);
        connect(verticalScrollBar(), &QAbstractSlider::actionTriggered, this, [this] { m_follow = false; });
    }
    std::function<void(const QModelIndex&)> picked;

    void standOn(const QModelIndex& i) {
        if (currentIndex() != i) setCurrentIndex(i);
        if (m_byUser) return;  // the user's own pick is in sight, under the mouse
        m_follow = true;
        keepInSight();
    }

protected:
    void showEvent(QShowEvent* e) override {
        QTreeView::showEvent(e);
        keepInSight();
    }
    void resizeEvent(QResizeEvent* e) override {
        QTreeView::resizeEvent(e);
        keepInSight();
    }
    void mousePressEvent(QMouseEvent* e) override {
        byUser([&] { QTreeView::mousePressEvent(e); });
    }
    void mouseMoveEvent(QMouseEvent* e) override {
        // The pointer passing over the list moves nothing; a drag does.
        if (e->buttons() == Qt::NoButton) QTreeView::mouseMoveEvent(e);
        else byUser([&] { QTreeView::mouseMoveEvent(e); });
    }
    void mouseReleaseEvent(QMouseEvent* e) override {
        byUser([&] {
            const QModelIndex at = indexAt(e->position().toPoint());
            const bool onCurrent = e->button() == Qt::LeftButton && at.isValid() && at == currentIndex();
            QTreeView::mouseReleaseEvent(e);
            if (onCurrent && picked) picked(at);
        });
    }
    void keyPressEvent(QKeyEvent* e) override {
        byUser([&] { QTreeView::keyPressEvent(e); });
    }
    void wheelEvent(QWheelEvent* e) override {
        m_follow = false;
        QTreeView::wheelEvent(e);
    }
    void currentChanged(const QModelIndex& current, const QModelIndex& previous) override {
        QTreeView::currentChanged(current, previous);
        if (m_byUser && current.isValid() && picked) picked(current);
    }

private:
    // The view's own handlers of a model change run first, and scrollTo lays the view out anew.
    void keepInSight() {
        if (m_follow && currentIndex().isValid()) scrollTo(currentIndex(), PositionAtCenter);
    }
    template <class F>
    void byUser(F&& handle) {
        const bool was = m_byUser;
        m_byUser = true;
        m_follow = false;
        handle();
        m_byUser = was;
    }
    bool m_byUser = false;
    bool m_follow = false;
};

BackupDialog::BackupDialog(QString dataDir, QWidget* parent, const QString& folder, const QTime& opened)
    : QDialog(parent), m_dataDir(std::move(dataDir)), m_home(QDir::homePath()) {
    setObjectName(QStringLiteral("frmxtgl_sjbf"));
    setWindowTitle(QStringLiteral("数据备份"));

    auto* frame = new QGroupBox(QStringLiteral("备份路径"), this);
    frame->setObjectName(QStringLiteral("Frame1"));
    m_path = makePathBox(frame);

    m_model = new QFileSystemModel(this);
    m_model->setFilter(QDir::AllDirs | QDir::NoDotAndDotDot);
    m_folders = new FolderList(m_model, frame);
    m_folders->picked = [this](const QModelIndex& i) { setFolder(m_model->filePath(i)); };
    m_folders->setObjectName(QStringLiteral("Dir_bf"));
    for (int c = 1; c < m_model->columnCount(); ++c) m_folders->hideColumn(c);
    m_folders->header()->hide();
    m_volumes = new QComboBox(frame);
    m_volumes->setObjectName(QStringLiteral("Drive_bf"));
    m_volumes->addItems(backupVolumes(mountedVolumes(), m_home));

    auto* fl = new QVBoxLayout(frame);
    fl->addWidget(m_path);
    fl->addWidget(m_folders, 1);
    fl->addWidget(m_volumes);

    QPushButton* run = nullptr;
    QHBoxLayout* buttons = runAndExitRow(this, QStringLiteral("备份(&B)"), "cmdbf", &run);
    connect(run, &QPushButton::clicked, this, &BackupDialog::backup);
    stackDialog(this, frame, 1, buttons, {6000, 6300});

    // Opening: the stamp, the lists, and the path text on the folder shown first. A folder that
    // does not exist yet (the default one before the first backup) is made by the backup that
    // writes into it.
    m_stamp = backupStamp(session::LoginYwrq, opened);
    connect(m_volumes, &QComboBox::activated, this, [this](int i) { chooseVolume(m_volumes->itemText(i)); });
    showVolume(volumeOf(folder));
    setFolder(QFileInfo(folder).absoluteFilePath());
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
    // The tree stands on the folder, or on the folder above it while it is not made yet.
    const QModelIndex i = m_model->index(existingFolder(folder));
    if (!i.isValid()) return;
    if (!QFileInfo(folder).isDir()) m_folders->expand(i);
    m_folders->standOn(i);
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

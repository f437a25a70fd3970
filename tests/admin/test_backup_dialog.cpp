// The backup window as a user opens it from the menu: the path text on the home folder's sybak,
// the folder list's own moves and the user's picks; and the volumes the volume list offers.
#include <QComboBox>
#include <QDialog>
#include <QFileSystemModel>
#include <QLineEdit>
#include <QRegularExpression>
#include <QStorageInfo>
#include <QTest>
#include <QTreeView>

#include "admin/Backup.h"
#include "admin/BackupDialog.h"
#include "core/Commands.h"
#include "support/TestEnv.h"

namespace {

TEST(BackupVolumes, OfferTheVolumesAUserCanWriteTo) {
    using admin::MountedVolume;
    const struct {
        const char* what;
        const char* home;
        QList<MountedVolume> mounts;
        QStringList offered;
    } cases[] = {
        {"a desktop with snaps, removable media and a share",
         "/home/u",
         {{"/", "ext4", "/dev/nvme0n1p2"},
          {"/proc", "proc", "proc"},
          {"/sys", "sysfs", "sysfs"},
          {"/sys/fs/cgroup", "cgroup2", "cgroup2"},
          {"/dev", "devtmpfs", "udev"},
          {"/dev/pts", "devpts", "devpts"},
          {"/dev/shm", "tmpfs", "tmpfs"},
          {"/run", "tmpfs", "tmpfs"},
          {"/run/user/1000", "tmpfs", "tmpfs"},
          {"/run/user/1000/doc", "fuse.portal", "portal"},
          {"/run/user/1000/gvfs", "fuse.gvfsd-fuse", "gvfsd-fuse"},
          {"/snap/core22/1380", "squashfs", "/dev/loop3", true},
          {"/boot/efi", "vfat", "/dev/nvme0n1p1"},
          {"/home", "ext4", "/dev/nvme0n1p3"},
          {"/var/lib/docker/overlay2/4f1c/merged", "overlay", "overlay"},
          {"/tmp", "tmpfs", "tmpfs"},
          {"/media/u/STICK", "vfat", "/dev/sdb1"},
          {"/media/u/CDROM", "iso9660", "/dev/sr0", true},
          {"/mnt/nas", "nfs4", "nas:/backup"},
          {"/run/media/u/disk", "exfat", "/dev/sdc1"}},
         {"/", "/home", "/media/u/STICK", "/mnt/nas", "/run/media/u/disk"}},
        // The root and the home folder's volume are offered whatever file system they are.
        {"a container whose root and home are runtime file systems",
         "/root",
         {{"/", "overlay", "overlay"},
          {"/proc", "proc", "proc"},
          {"/etc/hosts", "ext4", "/dev/vda"},
          {"/root", "tmpfs", "tmpfs"},
          {"/work", "ext4", "/dev/vda"}},
         {"/", "/root", "/work"}},
        // The home volume comes second wherever it is mounted; a folder mounted over again
        // counts as its last mount, and an automount point with nothing on it is no volume.
        {"a home on a data disk and automounted folders",
         "/data/home/u",
         {{"/", "btrfs", "/dev/sda2"},
          {"/mnt/backup", "autofs", "systemd-1"},
          {"/mnt/backup", "ext4", "/dev/sdd1"},
          {"/mnt/old", "autofs", "systemd-1"},
          {"/data", "xfs", "/dev/sdb1"},
          {"/datastore", "xfs", "/dev/sde1"}},
         {"/", "/data", "/mnt/backup", "/datastore"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(admin::backupVolumes(c.mounts, c.home), c.offered);
    }
}

// The folder list's loading, followed from before the window shows: the folders whose listing
// ended, whether folders came in after the model's last sort (it adds a listing's folders
// unsorted and sorts them a moment later), and each moment after the loading had ended at which
// the list's current folder was out of sight. It looks after the list itself has handled each
// change.
class Loading {
public:
    explicit Loading(QTreeView* tree) : m_tree(tree), m_model(qobject_cast<QFileSystemModel*>(tree->model())) {
        QObject::connect(m_model, &QFileSystemModel::directoryLoaded, &m_context, [this](const QString& dir) {
            m_loaded << QDir::cleanPath(dir);
            look();
        });
        QObject::connect(m_model, &QAbstractItemModel::rowsInserted, &m_context, [this] {
            m_unsorted = true;
            look();
        });
        QObject::connect(m_model, &QAbstractItemModel::layoutChanged, &m_context, [this] {
            m_unsorted = false;
            look();
        });
    }
    // Every folder above the current one is listed, and sorted since the last folders came in.
    bool ended() const {
        if (m_unsorted) return false;
        for (QModelIndex i = m_tree->currentIndex().parent(); i.isValid(); i = i.parent())
            if (!m_loaded.contains(QDir::cleanPath(m_model->filePath(i)))) return false;
        return true;
    }
    bool currentInSight() const {
        return m_tree->viewport()->rect().contains(m_tree->visualRect(m_tree->currentIndex()));
    }
    const QStringList& outOfSight() const { return m_outOfSight; }

private:
    void look() {
        if (ended() && !currentInSight()) m_outOfSight << m_model->filePath(m_tree->currentIndex());
    }
    QObject m_context;
    QTreeView* m_tree;
    QFileSystemModel* m_model;
    QStringList m_loaded;
    bool m_unsorted = false;
    QStringList m_outOfSight;
};

class BackupDialogTest : public testenv::DataFolderTest {
protected:
    void SetUp() override {
        DataFolderTest::SetUp();  // which puts HOME back at the end
        loginAsSystem(QDate(2024, 1, 5));
        // A home folder below many others, which the folder list must scroll down to.
        home = programDir() + "/users/zz";
        for (int i = 0; i < 60; ++i) ASSERT_TRUE(QDir().mkpath(programDir() + QString("/users/u%1").arg(i, 2, 10, QChar('0'))));
        ASSERT_TRUE(QDir().mkpath(home + "/alpha"));
        qputenv("HOME", QFile::encodeName(home));
    }

    // Clicks the row of the folder in the folder list; the list stands on that row alone, still
    // under the mouse.
    static void clickFolder(QTreeView* tree, const QString& folder) {
        auto* model = qobject_cast<QFileSystemModel*>(tree->model());
        const QModelIndex i = model->index(folder);
        ASSERT_TRUE(QTest::qWaitFor([&] { return tree->visualRect(i).isValid(); })) << folder.toStdString();
        tree->scrollTo(i);
        const QPoint at = tree->visualRect(i).center();
        QTest::mouseClick(tree->viewport(), Qt::LeftButton, {}, at);
        EXPECT_EQ(model->filePath(tree->indexAt(at)), folder);
        EXPECT_EQ(model->filePath(tree->currentIndex()), folder);
        const QModelIndexList selected = tree->selectionModel()->selectedRows();
        ASSERT_EQ(selected.size(), 1);
        EXPECT_EQ(model->filePath(selected[0]), folder);
    }

    // Opens the window from the menu's command and drives it; `loading` follows its folder list
    // from before the window shows.
    void open(const std::function<void(QDialog&, const Loading& loading)>& drive) {
        int opened = 0;
        ui::DialogInterceptor shown([&](QDialog& d) {
            ++opened;
            const Loading loading(d.findChild<QTreeView*>("Dir_bf"));
            d.show();
            d.activateWindow();
            ASSERT_TRUE(QTest::qWaitForWindowActive(&d));
            drive(d, loading);
        });
        ASSERT_TRUE(core::runCommand("xtgl_sjbf", nullptr));
        EXPECT_EQ(opened, 1);
    }

    QString home;
};

TEST_F(BackupDialogTest, OpensOnTheHomeFoldersSybakAndOnlyTheUsersPickMovesThePath) {
    for (const bool made : {false, true}) {
        SCOPED_TRACE(made ? "sybak made" : "sybak not made yet");
        if (made) {
            ASSERT_TRUE(QDir().mkpath(home + "/sybak"));
        }
        open([&](QDialog& d, const Loading& loading) {
            auto* tree = d.findChild<QTreeView*>("Dir_bf");
            auto* model = qobject_cast<QFileSystemModel*>(tree->model());
            auto* path = d.findChild<QLineEdit*>("txtpath");
            const QString opening = path->text();
            const QString name = QFileInfo(opening).fileName();
            EXPECT_TRUE(QRegularExpression("^qh_ckgl20240105\\d{6}\\.BAK$").match(name).hasMatch()) << name.toStdString();
            EXPECT_EQ(opening, home + "/sybak/" + name);
            EXPECT_EQ(d.findChild<QComboBox*>("Drive_bf")->currentText(), QStorageInfo(home).rootPath());

            // The folder list has the focus and stands on sybak, or the folder above it while it
            // is not made. Once every folder above it is listed and sorted, that folder is
            // selected and whole in sight; neither that nor the folders it loads move the path.
            EXPECT_TRUE(tree->hasFocus());
            EXPECT_EQ(model->filePath(tree->currentIndex()), made ? home + "/sybak" : home);
            ASSERT_TRUE(QTest::qWaitFor([&] { return loading.ended(); }));
            EXPECT_EQ(model->rowCount(model->index(programDir() + "/users")), 61);
            EXPECT_EQ(model->filePath(tree->currentIndex()), made ? home + "/sybak" : home);
            EXPECT_TRUE(loading.currentInSight());
            EXPECT_TRUE(loading.outOfSight().isEmpty()) << loading.outOfSight().join(", ").toStdString();
            const QModelIndexList selected = tree->selectionModel()->selectedRows();
            ASSERT_EQ(selected.size(), 1);
            EXPECT_EQ(selected[0], tree->currentIndex());
            EXPECT_EQ(path->text(), opening);

            // A click on the folder it stands on picks that folder.
            clickFolder(tree, model->filePath(tree->currentIndex()));
            EXPECT_EQ(path->text(), made ? opening : home + "/" + name);
            // A click on another folder picks it, and so do the keys.
            clickFolder(tree, home + "/alpha");
            EXPECT_EQ(path->text(), home + "/alpha/" + name);
            QTest::keyClick(tree, Qt::Key_Left);
            EXPECT_EQ(model->filePath(tree->currentIndex()), home);
            EXPECT_EQ(path->text(), home + "/" + name);
        });
    }
}

}  // namespace

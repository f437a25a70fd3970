#pragma once
#include <QDateTime>
#include <QDialog>

#include "admin/Backup.h"

class QComboBox;
class QFileSystemModel;
class QLineEdit;

namespace admin {

class FolderList;

// The backup window frmxtgl_sjbf ("数据备份"): a volume list (Drive_bf) and its folder tree
// (Dir_bf) choose the folder; the path text shows the backup file's full path.
class BackupDialog : public QDialog {
    Q_OBJECT
public:
    // `folder`: the folder shown first (made by the first backup into it when missing);
    // `opened`: the clock time of the default name.
    BackupDialog(QString dataDir, QWidget* parent = nullptr, const QString& folder = defaultBackupFolder(),
                 const QTime& opened = QTime::currentTime());

    QString pathText() const;
    QString folder() const { return m_folder; }
    // The folder list moved to a folder (by the user or because the volume changed).
    void setFolder(const QString& folder);
    // The volume list moved to the volume of that root folder.
    void chooseVolume(const QString& root);
    // "备份(&B)".
    void backup();

private:
    void showVolume(const QString& root);

    QString m_dataDir;
    QString m_stamp;
    QString m_folder;
    QString m_home;
    QLineEdit* m_path = nullptr;
    QComboBox* m_volumes = nullptr;
    FolderList* m_folders = nullptr;
    QFileSystemModel* m_model = nullptr;
};

}  // namespace admin

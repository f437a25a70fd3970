#pragma once
#include <QList>
#include <QPair>
#include <QString>

// A data folder that this process cannot write while the object lives: the folder and its
// files lose their write permissions. A process of the superuser, which writes whatever the
// permissions say, takes another user's identity for file access meanwhile (the folders above
// are opened for that user to pass through). Pooled connections are closed before and after.
namespace testenv {

class ReadOnlyFolder {
public:
    explicit ReadOnlyFolder(const QString& folder);
    ~ReadOnlyFolder();
    ReadOnlyFolder(const ReadOnlyFolder&) = delete;
    ReadOnlyFolder& operator=(const ReadOnlyFolder&) = delete;

private:
    QList<QPair<QString, unsigned>> m_modes;  // every path changed, with its mode before
    bool m_switchedUser = false;
    unsigned m_uid = 0;  // the identity before
    unsigned m_gid = 0;
};

}  // namespace testenv

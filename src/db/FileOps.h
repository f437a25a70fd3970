#pragma once
#include <QString>

// File operations on database files. Each throws db::DbError with the reason on failure.
namespace db {
class Connection;
}

namespace db::files {

bool exists(const QString& path);
// Copies src to dst; dst must not exist unless overwrite is set (then it is replaced by rename).
void copy(const QString& src, const QString& dst, bool overwrite = false);
// Replaces dst by src through rename (src is gone afterwards). Pooled connections of both
// files are closed first.
void replace(const QString& src, const QString& dst);
void remove(const QString& path);
// A fresh, unused file name in the folder (nothing is created).
QString tempName(const QString& folder, const QString& stem = QStringLiteral("tmp"));
// Rewrites the database into a fresh file through sqlcipher_export and replaces the file by it.
void compact(const QString& path);
// Writes a compacted copy of the database under dst (which must not exist).
void exportCopy(const QString& src, const QString& dst);
// The same from an open connection (its own transaction; none may be open on it).
void exportInto(Connection& c, const QString& dst);

}  // namespace db::files

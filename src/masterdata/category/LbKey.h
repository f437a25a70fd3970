#pragma once
#include <QString>

// The category key: the root "key" and four digits more per level, at most 30 characters, so
// that parent, level, sub-tree and display order follow from the key alone.
namespace masterdata::lbkey {

inline const QString kRoot = QStringLiteral("key");
inline const QString kFindNode = QStringLiteral("keycz");
inline constexpr int kMaxLength = 30;
inline constexpr int kSegment = 4;
inline constexpr int kMaxChildNumber = 9999;

bool isRoot(const QString& key);
bool isFindNode(const QString& key);

// The key less its last four characters, surrounding blanks removed.
QString parentOf(const QString& key);
// Levels below the root: (length - 3) / 4.
int levelOf(const QString& key);
// The parent's key followed by n with at least four digits.
QString child(const QString& parent, int n);
// True when `key` is `ancestor` itself or lies below it (begins with it, letter case ignored).
bool isSelfOrBelow(const QString& key, const QString& ancestor);
// True when `key` lies strictly below `ancestor`.
bool isBelow(const QString& key, const QString& ancestor);
// A key of the moved sub-tree under its new place: newPrefix followed by the rest after oldPrefix.
QString moved(const QString& key, const QString& oldPrefix, const QString& newPrefix);
// Whether a sub-tree whose root has `draggedKey` and whose longest key has `deepestLength`
// characters fits under `targetKey` without passing the limit.
bool fitsUnder(const QString& targetKey, const QString& draggedKey, int deepestLength);

// A LIKE pattern for the keys that begin with `prefix` (use with ESCAPE '\').
QString likePrefix(const QString& prefix);

}  // namespace masterdata::lbkey

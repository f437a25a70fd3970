/*
 * Works out parent, level, sub-tree membership and moved keys from a key's text and length alone,
 * without state or database.
 */
#include "masterdata/category/LbKey.h"

namespace masterdata::lbkey {

bool isRoot(const QString& key) { return key == kRoot; }
bool isFindNode(const QString& key) { return key == kFindNode; }

QString parentOf(const QString& key) {
    return key.size() > kSegment ? key.left(key.size() - kSegment).trimmed() : QString();
}

int levelOf(const QString& key) { return (int(key.size()) - 3) / kSegment; }

QString child(const QString& parent, int n) {
    return parent + QString::number(n).rightJustified(kSegment, QLatin1Char('0'));
}

bool isSelfOrBelow(const QString& key, const QString& ancestor) {
    return !ancestor.isEmpty() && key.startsWith(ancestor, Qt::CaseInsensitive);
}

bool isBelow(const QString& key, const QString& ancestor) {
    return key.size() > ancestor.size() && isSelfOrBelow(key, ancestor);
}

// Only the length of oldPrefix is used, so the caller must pass keys that really begin with it.
QString moved(const QString& key, const QString& oldPrefix, const QString& newPrefix) {
    return newPrefix + key.mid(oldPrefix.size());
}

// Example: a target of 7 characters, a dragged key of 11 and a deepest key of 15 give 7 + 4 + 15 -
// 11 = 15, which fits.
bool fitsUnder(const QString& targetKey, const QString& draggedKey, int deepestLength) {
    return targetKey.size() + kSegment + deepestLength - draggedKey.size() <= kMaxLength;
}

// Wildcards in the prefix are escaped to match literally: "a_b" becomes "a\_b%".
QString likePrefix(const QString& prefix) {
    QString p;
    p.reserve(prefix.size() + 1);
    for (QChar c : prefix) {
        if (c == QLatin1Char('\\') || c == QLatin1Char('%') || c == QLatin1Char('_'))
            p += QLatin1Char('\\');
        p += c;
    }
    return p + QLatin1Char('%');
}

}  // namespace masterdata::lbkey

#pragma once
#include <QString>
#include <QStringList>
#include <optional>

namespace db {
class Connection;
}

namespace masterdata {

// The first code made of the prefix and a number of at least six digits ("000001", ...; past
// 999999 the number simply grows) that none of `codes` carries. Codes are compared as the
// database compares text (ASCII letters without regard to case), so a proposal is never a code
// the save's uniqueness check would refuse among these codes.
QString firstFreeGoodsCode(const QString& prefix, const QStringList& codes);

// ProposeSpbh: the category's prefix and the first free number among the goods filed in
// exactly that category. nullopt when the category row is not found (no category, the root,
// the find node, a deleted category) or cannot be read. A Null prefix counts as empty; when
// the goods cannot be read the proposal is the prefix and "000001".
std::optional<QString> proposeGoodsCode(db::Connection& c, const QString& categoryKey);

}  // namespace masterdata

#pragma once
#include <QString>
#include <QStringList>
#include <optional>

namespace db {
class Connection;
}

namespace masterdata {

struct CategoryKind;

// The first code made of the prefix and a number of at least six digits ("000001", ...; past
// 999999 the number simply grows) that none of `codes` carries. Codes are compared as the
// database compares text (ASCII letters without regard to case), so a proposal is never a code
// the save's uniqueness check would refuse among these codes.
QString firstFreeGoodsCode(const QString& prefix, const QStringList& codes);

// The proposal of an item's code (the goods' and the partners'): the prefix of the category of
// `kind` and the first free number among the items filed in exactly that category. nullopt
// when no category of the kind has the key (or it cannot be read); a Null prefix counts as
// empty; when the items cannot be read the proposal is the prefix and "000001".
std::optional<QString> proposeItemCode(db::Connection& c, const CategoryKind& kind, const QString& codeColumn,
                                       const QString& categoryKey);

// ProposeSpbh: the category's prefix and the first free number among the goods filed in
// exactly that category. nullopt when the category row is not found (no category, the root,
// the find node, a deleted category) or cannot be read. A Null prefix counts as empty; when
// the goods cannot be read the proposal is the prefix and "000001".
std::optional<QString> proposeGoodsCode(db::Connection& c, const QString& categoryKey);

}  // namespace masterdata

#pragma once
#include <QString>

namespace db {

// The amount in Chinese capital numerals (大写), e.g. 1005.07 -> "壹仟零伍元零柒分",
// -120.5 -> "负壹佰贰拾元伍角整". Decimals beyond the second are dropped, not rounded.
// 0, and any amount below 0.01 in magnitude, gives "零"; amounts of 1,000,000,000 and more in
// magnitude (and non-finite values) give "0".
QString AmountToDx(double amount);

}  // namespace db

#pragma once

// The decimal places taken when the year database holds no settings row (or cannot be read):
// the login's session values and every later reading of the settings (a save's own, inside its
// transaction) fall back to the same two.
namespace core {

inline constexpr short kDefaultAmountDecimals = 4;    // prices and amounts (jews)
inline constexpr short kDefaultQuantityDecimals = 2;  // quantities (xsws)

}  // namespace core

// Whole numbers from real ones the way the old release stores them in its integer fields:
// rounded to the nearest, halves to the even neighbour (2.5 gives 2, 3.5 gives 4).
#pragma once

#include <cmath>
#include <cstdint>
#include <limits>
#include <optional>

namespace ver4conv {

inline double RoundHalfEven(double value) { return std::nearbyint(value); }

// Nothing when the rounded value does not fit the integer type.
template <typename Int>
std::optional<Int> RoundToInteger(double value) {
  double rounded = RoundHalfEven(value);
  if (!(rounded >= std::numeric_limits<Int>::min() && rounded <= std::numeric_limits<Int>::max()))
    return std::nullopt;
  return static_cast<Int>(rounded);
}

}  // namespace ver4conv

#pragma once
// The one rounding rule of the library: a real becomes the nearest integer, halves go to the
// even neighbour (the FPU's default mode), saturated to the 32-bit range.
#include <cmath>
#include <cstdint>
#include <limits>

namespace lu {

inline std::int32_t RoundHalfEven(double v) {
  if (std::isnan(v)) return 0;
  double r = std::nearbyint(v);
  if (r >= 2147483647.0) return std::numeric_limits<std::int32_t>::max();
  if (r <= -2147483648.0) return std::numeric_limits<std::int32_t>::min();
  return static_cast<std::int32_t>(r);
}

}  // namespace lu

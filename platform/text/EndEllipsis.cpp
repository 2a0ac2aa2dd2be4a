#include "platform/text/EndEllipsis.hpp"

#include <algorithm>
#include <limits>

namespace lu {

std::size_t EndEllipsisKeep(std::span<const std::int32_t> Advances, std::int32_t Limit, std::int64_t After) {
  // 2^31 advances of at most 2^31 each stay far inside 64 bits, and so does After, which callers
  // measure as a saturated 32-bit width.
  std::int64_t width = After;
  for (std::int32_t advance : Advances) width += advance;
  const auto fits = [Limit](std::int64_t w) {
    return std::clamp<std::int64_t>(w, std::numeric_limits<std::int32_t>::min(),
                                    std::numeric_limits<std::int32_t>::max()) <= Limit;
  };
  std::size_t keep = Advances.size();
  while (keep > 0 && !fits(width)) width -= Advances[--keep];
  return keep;
}

}  // namespace lu

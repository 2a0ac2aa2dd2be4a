/*
 * Turns a region's rectangles into the list the X Shape extension takes, keeping their order.
 * Clipping and dropping come first, and the ordering is then judged on the finished list, so
 * dropped rectangles have no say in it. One neighbouring pair out of place makes the whole list
 * Unsorted.
 */
#include "platform/backends/x11/X11ShapeRects.hpp"

#include <X11/extensions/shape.h>

#include <algorithm>
#include <cstdint>
#include <limits>

namespace lu {
namespace {

constexpr std::int64_t KMinCoord = std::numeric_limits<short>::min();
constexpr std::int64_t KMaxCoord = std::numeric_limits<short>::max();

// The sums are done in int, so a right edge such as 32767 + 65535 does not wrap.
bool FollowsInBands(const XRectangle& A, const XRectangle& B) {
  if (B.y == A.y) return B.height == A.height && B.x >= A.x + A.width;
  return B.y >= A.y + A.height;
}

}  // namespace

TShapeRectangles ToShapeRectangles(const std::vector<TRect>& Rects) {
  TShapeRectangles out;
  out.Rects.reserve(Rects.size());
  for (const TRect& r : Rects) {
    // 64-bit: the clip bounds are far inside, and Right - Left of a wide rectangle cannot overflow.
    const std::int64_t left = std::clamp<std::int64_t>(r.Left, KMinCoord, KMaxCoord);
    const std::int64_t top = std::clamp<std::int64_t>(r.Top, KMinCoord, KMaxCoord);
    const std::int64_t right = std::clamp<std::int64_t>(r.Right, KMinCoord, KMaxCoord);
    const std::int64_t bottom = std::clamp<std::int64_t>(r.Bottom, KMinCoord, KMaxCoord);
    if (right <= left || bottom <= top) continue;
    XRectangle x;
    x.x = static_cast<short>(left);
    x.y = static_cast<short>(top);
    // At most 32767 + 32768 = 65535, which just fits an unsigned short.
    x.width = static_cast<unsigned short>(right - left);
    x.height = static_cast<unsigned short>(bottom - top);
    out.Rects.push_back(x);
  }
  out.Ordering = YXBanded;
  // An empty list or a single rectangle never enters the loop and stays YXBanded.
  for (std::size_t i = 1; i < out.Rects.size(); ++i) {
    if (!FollowsInBands(out.Rects[i - 1], out.Rects[i])) {
      out.Ordering = Unsorted;
      break;
    }
  }
  return out;
}

}  // namespace lu

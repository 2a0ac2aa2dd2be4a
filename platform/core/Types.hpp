#pragma once
// Plain geometry records shared by every layer: points, sizes and rectangles with the
// half-open convention of the window system (Right and Bottom are one past the last pixel).
#include <algorithm>
#include <cstdint>

namespace lu {

// The widest and tallest a control or a window can be. Window systems keep coordinates in 16 bits
// (X11 positions are signed 16-bit, sizes at most 65535), and with extents bounded so, a place
// plus an extent is at most 2^31 - 1 + 32767 before saturation below.
constexpr std::int32_t kMaxExtent = 32767;

// A 64-bit result brought back into 32 bits by saturation: geometry that passes the end of the
// coordinate space stays at its edge instead of wrapping around.
constexpr std::int32_t SaturateToInt32(std::int64_t v) {
  return static_cast<std::int32_t>(std::clamp<std::int64_t>(v, INT32_MIN, INT32_MAX));
}

struct TPoint {
  std::int32_t X = 0;
  std::int32_t Y = 0;
  friend bool operator==(const TPoint&, const TPoint&) = default;
};

struct TSize {
  std::int32_t cx = 0;
  std::int32_t cy = 0;
  friend bool operator==(const TSize&, const TSize&) = default;
};

struct TRect {
  std::int32_t Left = 0;
  std::int32_t Top = 0;
  std::int32_t Right = 0;
  std::int32_t Bottom = 0;

  constexpr std::int32_t Width() const { return SaturateToInt32(std::int64_t{Right} - Left); }
  constexpr std::int32_t Height() const { return SaturateToInt32(std::int64_t{Bottom} - Top); }
  constexpr bool IsEmpty() const { return Right <= Left || Bottom <= Top; }
  constexpr bool Contains(TPoint p) const {
    return p.X >= Left && p.X < Right && p.Y >= Top && p.Y < Bottom;
  }
  friend bool operator==(const TRect&, const TRect&) = default;
};

constexpr TPoint Point(std::int32_t x, std::int32_t y) { return TPoint{x, y}; }
constexpr TRect Rect(std::int32_t l, std::int32_t t, std::int32_t r, std::int32_t b) {
  return TRect{l, t, r, b};
}
constexpr TRect Bounds(std::int32_t l, std::int32_t t, std::int32_t w, std::int32_t h) {
  return TRect{l, t, SaturateToInt32(std::int64_t{l} + w), SaturateToInt32(std::int64_t{t} + h)};
}

// The intersection of two rectangles; an empty result is normalised to all zeros.
constexpr TRect IntersectRects(const TRect& a, const TRect& b) {
  TRect r{std::max(a.Left, b.Left), std::max(a.Top, b.Top), std::min(a.Right, b.Right),
          std::min(a.Bottom, b.Bottom)};
  if (r.IsEmpty()) return TRect{};
  return r;
}

// Offsets are taken in 64 bits, so a sum of several 32-bit positions may be passed whole.
constexpr TRect OffsetRect(const TRect& r, std::int64_t dx, std::int64_t dy) {
  return TRect{SaturateToInt32(std::int64_t{r.Left} + dx), SaturateToInt32(std::int64_t{r.Top} + dy),
               SaturateToInt32(std::int64_t{r.Right} + dx), SaturateToInt32(std::int64_t{r.Bottom} + dy)};
}

// R in the coordinates of a space whose origin lies at Origin (R offset by minus Origin, where
// minus -2^31 would not fit 32 bits).
constexpr TRect RelativeTo(const TRect& r, TPoint Origin) {
  return TRect{SaturateToInt32(std::int64_t{r.Left} - Origin.X), SaturateToInt32(std::int64_t{r.Top} - Origin.Y),
               SaturateToInt32(std::int64_t{r.Right} - Origin.X), SaturateToInt32(std::int64_t{r.Bottom} - Origin.Y)};
}

}  // namespace lu

#pragma once
// Plain pixel grids to check regions against: what a region should cover is worked out here one
// pixel at a time, with none of the band logic of the code under test.
#include <algorithm>
#include <cstdint>
#include <random>
#include <utility>
#include <vector>

#include "platform/core/Types.hpp"
#include "platform/gdi/Region.hpp"

namespace lu::regiontest {

// Pixels of the W x H grid whose top-left pixel is (X0, Y0).
struct TMask {
  std::int32_t X0 = 0;
  std::int32_t Y0 = 0;
  std::int32_t W = 0;
  std::int32_t H = 0;
  std::vector<std::uint8_t> Bits = std::vector<std::uint8_t>(static_cast<std::size_t>(W * H));

  bool At(std::int32_t X, std::int32_t Y) const {
    return Bits[static_cast<std::size_t>((Y - Y0) * W + (X - X0))] != 0;
  }
  void Set(std::int32_t X, std::int32_t Y, bool On) {
    Bits[static_cast<std::size_t>((Y - Y0) * W + (X - X0))] = On ? 1 : 0;
  }
  friend bool operator==(const TMask&, const TMask&) = default;
};

inline bool Apply(int Mode, bool A, bool B) {
  switch (Mode) {
    case RGN_AND: return A && B;
    case RGN_OR: return A || B;
    case RGN_XOR: return A != B;
    case RGN_DIFF: return A && !B;
    case RGN_COPY: return A;
    default: return false;
  }
}

inline TMask CombineMasks(const TMask& A, const TMask& B, int Mode) {
  TMask out = A;
  for (std::size_t i = 0; i < out.Bits.size(); ++i) out.Bits[i] = Apply(Mode, A.Bits[i] != 0, B.Bits[i] != 0) ? 1 : 0;
  return out;
}

inline void PaintRect(TMask& M, const TRect& R, int Mode) {
  for (std::int32_t y = R.Top; y < R.Bottom; ++y) {
    for (std::int32_t x = R.Left; x < R.Right; ++x) M.Set(x, y, Apply(Mode, M.At(x, y), true));
  }
}

// The pixels of the grid a region covers, asked one point at a time.
inline TMask MaskOf(const TRegion& R, const TMask& Frame) {
  TMask out = Frame;
  for (std::int32_t y = Frame.Y0; y < Frame.Y0 + Frame.H; ++y) {
    for (std::int32_t x = Frame.X0; x < Frame.X0 + Frame.W; ++x) out.Set(x, y, R.Contains(TPoint{x, y}));
  }
  return out;
}

// The pixels covered by painting every rectangle of a list.
inline TMask MaskOfRects(const std::vector<TRect>& Rects, const TMask& Frame) {
  TMask out = Frame;
  std::fill(out.Bits.begin(), out.Bits.end(), 0);
  for (const TRect& r : Rects) PaintRect(out, r, RGN_OR);
  return out;
}

// Maximal runs of set pixels in row Y, as [left, right) pairs.
inline std::vector<std::pair<std::int32_t, std::int32_t>> RowRuns(const TMask& M, std::int32_t Y) {
  std::vector<std::pair<std::int32_t, std::int32_t>> runs;
  for (std::int32_t x = M.X0; x < M.X0 + M.W; ++x) {
    if (!M.At(x, Y)) continue;
    const std::int32_t start = x;
    while (x < M.X0 + M.W && M.At(x, Y)) ++x;
    runs.emplace_back(start, x);
  }
  return runs;
}

// The one banded list the pixels allow: the runs of each row, with neighbouring rows of the same
// runs taken together.
inline std::vector<TRect> CanonicalRects(const TMask& M) {
  std::vector<TRect> rects;
  for (std::int32_t y = M.Y0; y < M.Y0 + M.H;) {
    const auto runs = RowRuns(M, y);
    std::int32_t bottom = y + 1;
    while (bottom < M.Y0 + M.H && RowRuns(M, bottom) == runs) ++bottom;
    for (const auto& [left, right] : runs) rects.push_back(TRect{left, y, right, bottom});
    y = bottom;
  }
  return rects;
}

inline int KindOfRects(const std::vector<TRect>& Rects) {
  return Rects.empty() ? NULLREGION : Rects.size() == 1 ? SIMPLEREGION : COMPLEXREGION;
}

// A random rectangle inside the grid, sometimes empty or with swapped corners.
inline TRect RandomRect(std::mt19937& Rng, const TMask& Frame) {
  std::uniform_int_distribution<std::int32_t> xs(Frame.X0, Frame.X0 + Frame.W);
  std::uniform_int_distribution<std::int32_t> ys(Frame.Y0, Frame.Y0 + Frame.H);
  return TRect{xs(Rng), ys(Rng), xs(Rng), ys(Rng)};
}

inline TRect Normalized(const TRect& R) {
  return TRect{std::min(R.Left, R.Right), std::min(R.Top, R.Bottom), std::max(R.Left, R.Right),
               std::max(R.Top, R.Bottom)};
}

// A region handle and its expected pixels, made by OR-ing and XOR-ing a few random rectangles
// through the handle calls in no particular order.
struct TRandomRegion {
  HRGN Handle = nullptr;
  TMask Pixels;
};

inline TRandomRegion RandomRegion(std::mt19937& Rng, const TMask& Frame) {
  TRandomRegion out{CreateRectRgn(0, 0, 0, 0), Frame};
  std::fill(out.Pixels.Bits.begin(), out.Pixels.Bits.end(), 0);
  const int count = std::uniform_int_distribution<int>(0, 6)(Rng);
  for (int i = 0; i < count; ++i) {
    const TRect r = RandomRect(Rng, Frame);
    const int mode = std::bernoulli_distribution(0.7)(Rng) ? RGN_OR : RGN_XOR;
    HRGN piece = CreateRectRgn(r.Left, r.Top, r.Right, r.Bottom);
    CombineRgn(out.Handle, out.Handle, piece, mode);
    DeleteObject(piece);
    PaintRect(out.Pixels, Normalized(r), mode);
  }
  return out;
}

}  // namespace lu::regiontest

// Block transfers: BitBlt, StretchBlt, TransparentBlt and PatBlt.
//
// Every transfer is first reduced to two axis maps: for each destination column (row) inside the
// destination's clip, the source column (row) it takes its pixel from, or -1 where that lies
// outside the source surface (such pixels are left alone); on the fast path an unscaled,
// unmirrored axis is kept as just the interval whose source lies inside. Scaling picks the source
// pixel under the centre of each destination pixel; a mirror reverses the map. The reference
// kernel gathers the whole source block before it writes, which gives a self-overlapping transfer
// the result of a move; the fast kernels must produce the same bytes (tests compare them).
#include <algorithm>
#include <cstddef>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <optional>
#include <vector>

#include "platform/gdi/Blit_p.hpp"
#include "platform/core/PlainPaths.hpp"
#include "platform/gdi/Raster_p.hpp"
#include "platform/graphics/Bitmap.hpp"

namespace lu {
namespace blit {
namespace {

using raster::TInt128;

constexpr std::uint8_t kSrcCopyIndex = 0xCC;

std::uint8_t RopIndex(std::uint32_t Rop) { return static_cast<std::uint8_t>((Rop >> 16) & 0xFF); }
bool UsesSource(std::uint8_t Index) { return ((Index >> 2) & 0x33) != (Index & 0x33); }
bool UsesPattern(std::uint8_t Index) { return (Index >> 4) != (Index & 0x0F); }

struct TAxis {
  std::int64_t First = 0;  // first painted destination coordinate (device)
  std::int64_t Size = 0;   // painted coordinates
  bool Identity = false;   // unscaled and unmirrored: source of i = First + i + Offset
  std::int64_t Offset = 0;
  // Where the fast path mapped an identity axis it keeps no map, only the painted indices whose
  // source is inside the source (a blit then allocates nothing for its axes).
  bool ValidKnown = false;
  std::int64_t ValidBegin = 0, ValidEnd = 0;
  std::vector<std::int64_t> Map;  // otherwise, per painted coordinate: source coordinate or -1

  std::int64_t Count() const { return Size; }
  std::int64_t SourceAt(std::int64_t I) const {
    if (ValidKnown) return I >= ValidBegin && I < ValidEnd ? First + Offset + I : -1;
    return Map[static_cast<std::size_t>(I)];
  }
};

// The source coordinate under the centre of destination pixel I, exactly: (2I + 1) * SrcSize can
// pass 64 bits for sizes near 2^31, hence the wide product in the reference.
std::int64_t CentreSource(std::int64_t I, std::int64_t SrcSize, std::int64_t DestSize) {
  return static_cast<std::int64_t>((TInt128(2 * I + 1) * SrcSize) / (TInt128(2) * DestSize));
}

// Fills Axis, a freshly made TAxis: the transfer's own, so no map is moved into place.
void MapAxis(TAxis& Axis, TBlitPath Path, std::int64_t DestStart, std::int64_t DestSize, std::int64_t SrcStart,
             std::int64_t SrcSize, std::int64_t ClipLo, std::int64_t ClipHi, std::int64_t SrcLimit) {
  bool mirror = false;
  if (DestSize < 0) {
    DestStart += DestSize;
    DestSize = -DestSize;
    mirror = !mirror;
  }
  if (SrcSize < 0) {
    SrcStart += SrcSize;
    SrcSize = -SrcSize;
    mirror = !mirror;
  }
  const std::int64_t lo = std::max(DestStart, ClipLo), hi = std::min(DestStart + DestSize, ClipHi);
  Axis.First = lo;
  Axis.Identity = !mirror && SrcSize == DestSize;
  Axis.Offset = SrcStart - DestStart;
  if (hi <= lo) return;
  Axis.Size = hi - lo;
  // Fast: an unscaled axis maps I to I (the centre formula gives exactly that), and below 2^31 on
  // both sides the product fits 64 bits, so neither needs the 128-bit division per pixel.
  const bool unscaled = Path == TBlitPath::Fast && SrcSize == DestSize;
  if (unscaled && !mirror) {
    // Source k is base + k: inside the source for one interval of k, found without a test per
    // pixel. Every operand comes from 32-bit arguments, origins and clips, so base and n stay far
    // inside 64 bits; only SrcLimit may be the largest 64-bit value, and SrcLimit - base is formed
    // only once it is known to be below n + base (so it cannot overflow).
    const std::int64_t n = hi - lo, base = lo + Axis.Offset;
    const std::int64_t begin = std::clamp<std::int64_t>(-base, 0, n);
    const std::int64_t upTo = SrcLimit - n >= base ? n : std::max<std::int64_t>(SrcLimit - base, 0);
    const std::int64_t end = std::max(begin, upTo);
    Axis.ValidKnown = true;
    Axis.ValidBegin = begin;
    Axis.ValidEnd = end;
    return;
  }
  Axis.Map.reserve(static_cast<std::size_t>(hi - lo));
  constexpr std::int64_t kNarrow = std::int64_t(1) << 31;
  const bool narrow = Path == TBlitPath::Fast && SrcSize < kNarrow && DestSize < kNarrow;
  for (std::int64_t d = lo; d < hi; ++d) {
    const std::int64_t i = d - DestStart;
    std::int64_t j = unscaled ? i : narrow ? ((2 * i + 1) * SrcSize) / (2 * DestSize) : CentreSource(i, SrcSize, DestSize);
    if (mirror) j = SrcSize - 1 - j;
    const std::int64_t s = SrcStart + j;
    Axis.Map.push_back(s >= 0 && s < SrcLimit ? s : -1);
  }
}

struct TTransfer {
  TBitmap* Dest = nullptr;
  const TBitmap* Source = nullptr;  // null for operations that do not read a source
  TAxis Cols, Rows;
  std::uint8_t Index = kSrcCopyIndex;
  std::uint8_t Pattern[3] = {0, 0, 0};  // B, G, R of the brush
  std::optional<TColorRef> Key;         // source colour left out (TransparentBlt)

  std::uint8_t* DestPixel(std::int64_t Col, std::int64_t Row) const {
    return Dest->Bits() + (Rows.First + Row) * Dest->Stride() + (Cols.First + Col) * Dest->BytesPerPixel();
  }
  const std::uint8_t* SourcePixel(std::int64_t SrcX, std::int64_t SrcY) const {
    return Source->Bits() + SrcY * Source->Stride() + SrcX * Source->BytesPerPixel();
  }
  bool IsKey(const std::uint8_t* S) const { return Key && RGB(S[2], S[1], S[0]) == *Key; }
};

// A plain copy between two 32-bit surfaces moves whole pixels, the fourth byte with the colour
// (what a same-format row copy does anyway); every other transfer leaves the destination opaque.
bool CarriesFourthByte(const TTransfer& T) {
  return T.Index == kSrcCopyIndex && T.Source != nullptr && T.Source->BytesPerPixel() == 4 &&
         T.Dest->BytesPerPixel() == 4;
}

void ReferenceKernel(const TTransfer& T) {
  const std::int64_t w = T.Cols.Count(), h = T.Rows.Count();
  // B, G, R, the fourth byte and "paint this pixel" per destination pixel, gathered before
  // anything is written.
  std::vector<std::uint8_t> block(static_cast<std::size_t>(w * h * 5), 0);
  const bool carry = CarriesFourthByte(T);
  for (std::int64_t r = 0; r < h; ++r) {
    for (std::int64_t c = 0; c < w; ++c) {
      std::uint8_t* b = &block[static_cast<std::size_t>((r * w + c) * 5)];
      if (T.Source == nullptr) {
        b[3] = 0xFF;
        b[4] = 1;
        continue;
      }
      const std::int64_t sx = T.Cols.SourceAt(c);
      const std::int64_t sy = T.Rows.SourceAt(r);
      if (sx < 0 || sy < 0) continue;
      const std::uint8_t* s = T.SourcePixel(sx, sy);
      if (T.IsKey(s)) continue;
      b[0] = s[0];
      b[1] = s[1];
      b[2] = s[2];
      b[3] = carry ? s[3] : 0xFF;
      b[4] = 1;
    }
  }
  const bool alpha = T.Dest->BytesPerPixel() == 4;
  for (std::int64_t r = 0; r < h; ++r) {
    for (std::int64_t c = 0; c < w; ++c) {
      const std::uint8_t* b = &block[static_cast<std::size_t>((r * w + c) * 5)];
      if (b[4] == 0) continue;
      std::uint8_t* d = T.DestPixel(c, r);
      for (int ch = 0; ch < 3; ++ch) d[ch] = Rop3(T.Index, T.Pattern[ch], b[ch], d[ch]);
      if (alpha) d[3] = b[3];
    }
  }
}

// The painted range of an identity axis: where the source coordinate is inside the source.
struct TRange {
  std::int64_t Begin = 0, End = 0;
};
TRange ValidRange(const TAxis& A) {
  if (A.ValidKnown) return TRange{A.ValidBegin, A.ValidEnd};
  auto first = std::find_if(A.Map.begin(), A.Map.end(), [](std::int64_t s) { return s >= 0; });
  auto last = std::find_if(first, A.Map.end(), [](std::int64_t s) { return s < 0; });
  return TRange{first - A.Map.begin(), last - A.Map.begin()};
}

bool FitsCopyRows(const TTransfer& T) {
  return T.Index == kSrcCopyIndex && !T.Key && T.Cols.Identity && T.Rows.Identity &&
         T.Source->BytesPerPixel() == T.Dest->BytesPerPixel();
}

// Moves a row of 16 to 64 bytes by whole 16-byte pieces, the last ones ending on the row's end:
// small pictures (a check box's box) have rows that short, where a call per row costs more than
// the bytes. Every piece is read before any is written, so a row moving within itself stays a
// move.
void MoveShortRow(std::uint8_t* Dst, const std::uint8_t* Src, std::size_t Bytes) {
  std::uint8_t a[16], b[16], c[16], d[16];
  std::memcpy(a, Src, 16);
  std::memcpy(d, Src + Bytes - 16, 16);
  if (Bytes > 32) {
    std::memcpy(b, Src + 16, 16);
    std::memcpy(c, Src + Bytes - 32, 16);
    std::memcpy(Dst + 16, b, 16);
    std::memcpy(Dst + Bytes - 32, c, 16);
  }
  std::memcpy(Dst, a, 16);
  std::memcpy(Dst + Bytes - 16, d, 16);
}

// Same format, unscaled: one memmove per row, rows taken in the order that keeps a move within
// one bitmap from reading rows it has already written.
void CopyRowsKernel(const TTransfer& T) {
  const TRange cols = ValidRange(T.Cols), rows = ValidRange(T.Rows);
  if (cols.Begin >= cols.End || rows.Begin >= rows.End) return;
  const std::size_t bytes = static_cast<std::size_t>(cols.End - cols.Begin) * std::size_t(T.Dest->BytesPerPixel());
  const std::int64_t sx = T.Cols.SourceAt(cols.Begin);
  // Whole rows of two surfaces of one width lie back to back, padding included (zero in both):
  // one call then moves the block. Besides saving calls, this keeps row-by-row copies clear of
  // the store-to-load aliasing a source and destination 4 KiB apart (plus a little) suffer.
  const bool wholeRows = sx == 0 && cols.Begin == 0 && T.Cols.First == 0 && T.Dest->Width() == cols.End &&
                         T.Source->Width() == cols.End && T.Source->Stride() == T.Dest->Stride();
  if (wholeRows) {
    const std::size_t all = std::size_t(T.Dest->Stride()) * std::size_t(rows.End - rows.Begin);
    std::memmove(T.DestPixel(0, rows.Begin), T.SourcePixel(0, T.Rows.SourceAt(rows.Begin)), all);
    return;
  }
  // An identity row axis takes consecutive source rows, so both row pointers just step by their
  // strides. They are worked out once: the copy may alias anything as far as the compiler knows,
  // which would otherwise reload the transfer and both bitmaps for every row.
  const std::int64_t count = rows.End - rows.Begin;
  const bool upwards = T.Source == T.Dest && T.Rows.Offset < 0;
  const std::int64_t first = upwards ? rows.End - 1 : rows.Begin;
  std::uint8_t* const d = T.DestPixel(cols.Begin, first);
  const std::uint8_t* const s = T.SourcePixel(sx, T.Rows.SourceAt(first));
  const std::ptrdiff_t dStep = upwards ? -std::ptrdiff_t(T.Dest->Stride()) : std::ptrdiff_t(T.Dest->Stride());
  const std::ptrdiff_t sStep = upwards ? -std::ptrdiff_t(T.Source->Stride()) : std::ptrdiff_t(T.Source->Stride());
  if (bytes >= 16 && bytes <= 64) {
    for (std::int64_t i = 0; i < count; ++i) MoveShortRow(d + i * dStep, s + i * sStep, bytes);
    return;
  }
  for (std::int64_t i = 0; i < count; ++i) std::memmove(d + i * dStep, s + i * sStep, bytes);
}

bool FitsConvertRows(const TTransfer& T) {
  return T.Index == kSrcCopyIndex && !T.Key && T.Cols.Identity && T.Rows.Identity &&
         T.Source->BytesPerPixel() != T.Dest->BytesPerPixel();
}

// Unscaled between 24 and 32 bits (necessarily two bitmaps): tight per-row loops, alpha opaque.
void ConvertRowsKernel(const TTransfer& T) {
  const TRange cols = ValidRange(T.Cols), rows = ValidRange(T.Rows);
  if (cols.Begin >= cols.End || rows.Begin >= rows.End) return;
  const std::int64_t n = cols.End - cols.Begin;
  const std::int64_t sx = T.Cols.SourceAt(cols.Begin);
  const bool widen = T.Dest->BytesPerPixel() == 4;
  for (std::int64_t r = rows.Begin; r < rows.End; ++r) {
    const std::uint8_t* s = T.SourcePixel(sx, T.Rows.SourceAt(r));
    std::uint8_t* d = T.DestPixel(cols.Begin, r);
    if (widen) {
      for (std::int64_t i = 0; i < n; ++i, s += 3, d += 4) {
        d[0] = s[0];
        d[1] = s[1];
        d[2] = s[2];
        d[3] = 0xFF;
      }
    } else {
      for (std::int64_t i = 0; i < n; ++i, s += 4, d += 3) {
        d[0] = s[0];
        d[1] = s[1];
        d[2] = s[2];
      }
    }
  }
}

bool FitsScaledCopy(const TTransfer& T) { return T.Index == kSrcCopyIndex && T.Source != T.Dest; }

// Any scaling, mirror, format pair or key, between two different bitmaps: nothing can overlap,
// so pixels go straight across through the axis maps.
void ScaledCopyKernel(const TTransfer& T) {
  const std::int64_t w = T.Cols.Count(), h = T.Rows.Count();
  const bool alpha = T.Dest->BytesPerPixel() == 4;
  const bool carry = CarriesFourthByte(T);
  for (std::int64_t r = 0; r < h; ++r) {
    const std::int64_t sy = T.Rows.SourceAt(r);
    if (sy < 0) continue;
    std::uint8_t* d = T.DestPixel(0, r);
    for (std::int64_t c = 0; c < w; ++c, d += T.Dest->BytesPerPixel()) {
      const std::int64_t sx = T.Cols.SourceAt(c);
      if (sx < 0) continue;
      const std::uint8_t* s = T.SourcePixel(sx, sy);
      if (T.IsKey(s)) continue;
      d[0] = s[0];
      d[1] = s[1];
      d[2] = s[2];
      if (alpha) d[3] = carry ? s[3] : 0xFF;
    }
  }
}

struct TKernel {
  bool (*Fits)(const TTransfer&);
  void (*Run)(const TTransfer&);
};

// Tried in order; the first that fits runs. Only transfers with a source get here.
constexpr TKernel kFastKernels[] = {
    {FitsCopyRows, CopyRowsKernel},
    {FitsConvertRows, ConvertRowsKernel},
    {FitsScaledCopy, ScaledCopyKernel},
};

void Run(TBlitPath Path, const TTransfer& T) {
  if (T.Cols.Count() == 0 || T.Rows.Count() == 0) return;
  if (Path == TBlitPath::Fast && T.Source != nullptr) {
    for (const TKernel& k : kFastKernels) {
      if (k.Fits(T)) {
        k.Run(T);
        return;
      }
    }
  }
  ReferenceKernel(T);
}

enum class TOutcome : std::uint8_t { Draw, NothingToDo, Failure };

// Validates the call and builds the transfer. Src is ignored for operations that read no source.
TOutcome Prepare(TBlitPath Path, HDC Dest, std::int32_t X, std::int32_t Y, std::int32_t W, std::int32_t H, HDC Src,
                 std::int32_t XSrc, std::int32_t YSrc, std::int32_t WSrc, std::int32_t HSrc, std::uint32_t Rop,
                 TTransfer& Out) {
  if (Dest == nullptr || (Rop & 0xFF000000u) != 0) return TOutcome::Failure;
  Out.Index = RopIndex(Rop);
  const bool needsSource = UsesSource(Out.Index);
  if (needsSource && (Src == nullptr || Src->Target() == nullptr)) return TOutcome::Failure;
  if (W == 0 || H == 0) return TOutcome::NothingToDo;
  if (needsSource && (WSrc == 0 || HSrc == 0)) return TOutcome::Failure;
  if (UsesPattern(Out.Index)) {
    const std::optional<raster::TInk> brush = raster::BrushInk(Dest, pmCopy);
    if (!brush) return TOutcome::NothingToDo;  // a null brush has no pattern to combine
    Out.Pattern[0] = brush->B;
    Out.Pattern[1] = brush->G;
    Out.Pattern[2] = brush->R;
  }
  Out.Dest = Dest->Target();
  const TRect clip = Dest->DeviceClip();
  if (Out.Dest == nullptr || clip.IsEmpty()) return TOutcome::NothingToDo;
  const std::int64_t dx = std::int64_t(X) + Dest->Origin.X, dy = std::int64_t(Y) + Dest->Origin.Y;
  if (needsSource) {
    Out.Source = Src->Target();
    MapAxis(Out.Cols, Path, dx, W, std::int64_t(XSrc) + Src->Origin.X, WSrc, clip.Left, clip.Right, Out.Source->Width());
    MapAxis(Out.Rows, Path, dy, H, std::int64_t(YSrc) + Src->Origin.Y, HSrc, clip.Top, clip.Bottom, Out.Source->Height());
  } else {
    constexpr std::int64_t kUnbounded = std::numeric_limits<std::int64_t>::max();
    MapAxis(Out.Cols, Path, dx, W, dx, W, clip.Left, clip.Right, kUnbounded);
    MapAxis(Out.Rows, Path, dy, H, dy, H, clip.Top, clip.Bottom, kUnbounded);
  }
  return TOutcome::Draw;
}

}  // namespace

std::uint8_t Rop3(std::uint8_t Index, std::uint8_t P, std::uint8_t S, std::uint8_t D) {
  unsigned r = 0;
  for (unsigned k = 0; k < 8; ++k) {
    if (((Index >> k) & 1u) == 0) continue;
    r |= ((k & 4u) ? P : ~unsigned(P)) & ((k & 2u) ? S : ~unsigned(S)) & ((k & 1u) ? D : ~unsigned(D));
  }
  return static_cast<std::uint8_t>(r);
}

TBlitPath ChosenBlitPath() {
  static const TBlitPath chosen = PlainPathsRequested() ? TBlitPath::Reference : TBlitPath::Fast;
  return chosen;
}

bool StretchBltWith(TBlitPath Path, HDC Dest, std::int32_t X, std::int32_t Y, std::int32_t W, std::int32_t H,
                    HDC Src, std::int32_t XSrc, std::int32_t YSrc, std::int32_t WSrc, std::int32_t HSrc,
                    std::uint32_t Rop) {
  TTransfer t;
  switch (Prepare(Path, Dest, X, Y, W, H, Src, XSrc, YSrc, WSrc, HSrc, Rop, t)) {
    case TOutcome::Failure: return false;
    case TOutcome::NothingToDo: return true;
    case TOutcome::Draw: break;
  }
  Run(Path, t);
  return true;
}

bool TransparentBltWith(TBlitPath Path, HDC Dest, std::int32_t X, std::int32_t Y, std::int32_t W, std::int32_t H,
                        HDC Src, std::int32_t XSrc, std::int32_t YSrc, std::int32_t WSrc, std::int32_t HSrc,
                        TColorRef Key) {
  TTransfer t;
  switch (Prepare(Path, Dest, X, Y, W, H, Src, XSrc, YSrc, WSrc, HSrc, SRCCOPY, t)) {
    case TOutcome::Failure: return false;
    case TOutcome::NothingToDo: return true;
    case TOutcome::Draw: break;
  }
  t.Key = Key & 0x00FFFFFFu;
  Run(Path, t);
  return true;
}

}  // namespace blit

bool BitBlt(HDC Dest, std::int32_t X, std::int32_t Y, std::int32_t W, std::int32_t H, HDC Src, std::int32_t XSrc,
            std::int32_t YSrc, std::uint32_t Rop) {
  return blit::StretchBltWith(blit::ChosenBlitPath(), Dest, X, Y, W, H, Src, XSrc, YSrc, W, H, Rop);
}

bool StretchBlt(HDC Dest, std::int32_t X, std::int32_t Y, std::int32_t W, std::int32_t H, HDC Src, std::int32_t XSrc,
                std::int32_t YSrc, std::int32_t WSrc, std::int32_t HSrc, std::uint32_t Rop) {
  return blit::StretchBltWith(blit::ChosenBlitPath(), Dest, X, Y, W, H, Src, XSrc, YSrc, WSrc, HSrc, Rop);
}

bool TransparentBlt(HDC Dest, std::int32_t X, std::int32_t Y, std::int32_t W, std::int32_t H, HDC Src,
                    std::int32_t XSrc, std::int32_t YSrc, std::int32_t WSrc, std::int32_t HSrc, TColorRef Key) {
  return blit::TransparentBltWith(blit::ChosenBlitPath(), Dest, X, Y, W, H, Src, XSrc, YSrc, WSrc, HSrc, Key);
}

bool PatBlt(HDC Dest, std::int32_t X, std::int32_t Y, std::int32_t W, std::int32_t H, std::uint32_t Rop) {
  if (blit::UsesSource(static_cast<std::uint8_t>((Rop >> 16) & 0xFF))) return false;
  return blit::StretchBltWith(blit::ChosenBlitPath(), Dest, X, Y, W, H, nullptr, 0, 0, W, H, Rop);
}

}  // namespace lu

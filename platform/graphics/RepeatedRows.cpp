#include "platform/graphics/RepeatedRows.hpp"

#include <algorithm>
#include <cstring>

namespace lu {

namespace {

// How much of each row's repeated start a copy reads: a whole number of periods up to this many
// bytes. The row starts of a full-screen tile then take about half a megabyte, which stays in cache
// from frame to frame where the whole tile (6 MB) does not; at 1920x1080, 512 measured better than
// 640 or 768 and clearly better than 1024, 2 KB or 4 KB, whose longer copies do not make up for it.
constexpr std::int64_t kWindowBytes = 512;

// Row bytes [Begin, End) of a row that repeats every period up to End at least, read from its
// first Window bytes only (a whole number of periods): the byte at a equals the one at a mod Window.
void CopyThroughWindow(std::uint8_t* Dest, const std::uint8_t* Row, std::int64_t Begin, std::int64_t End,
                       std::int64_t Window) {
  for (std::int64_t at = Begin; at < End;) {
    const std::int64_t from = at % Window;
    const std::int64_t n = std::min(End - at, Window - from);
    std::memcpy(Dest + (at - Begin), Row + from, static_cast<std::size_t>(n));
    at += n;
  }
}

}  // namespace

void CopyRepeatedRows(TBitmap& Target, std::int32_t DstX, std::int32_t DstY, const TBitmap& Source,
                      std::int32_t SrcX, std::int32_t SrcY, std::int32_t Width, std::int32_t Height,
                      const TRowPeriod& Period) {
  if (Width <= 0 || Height <= 0) return;
  const std::int64_t bpp = Source.BytesPerPixel();
  const std::int64_t begin = std::int64_t{SrcX} * bpp;
  const std::int64_t end = begin + std::int64_t{Width} * bpp;
  // The part of each row the period covers, and what lies past it.
  const std::int64_t repeatedBytes = std::int64_t{Period.Columns} * bpp;
  const std::int64_t repeatedEnd = std::clamp<std::int64_t>(repeatedBytes, begin, end);
  const std::int64_t periodBytes = std::int64_t{Period.Period} * bpp;
  const std::int64_t window =
      periodBytes > 0 ? std::min(kWindowBytes, repeatedBytes) / periodBytes * periodBytes : std::int64_t{0};
  const std::int64_t targetStride = Target.Stride();
  const std::int64_t sourceStride = Source.Stride();
  std::uint8_t* dest = Target.Bits() + std::int64_t{DstY} * targetStride + std::int64_t{DstX} * bpp;
  const std::uint8_t* source = Source.Bits() + std::int64_t{SrcY} * sourceStride;
  for (std::int32_t y = 0; y < Height; ++y, dest += targetStride, source += sourceStride) {
    const bool repeats = Period.Known() && window > 0 && SrcY + y < Period.Rows;
    const std::int64_t plainFrom = repeats ? repeatedEnd : begin;
    if (plainFrom > begin) CopyThroughWindow(dest, source, begin, plainFrom, window);
    if (end > plainFrom)
      std::memcpy(dest + (plainFrom - begin), source + plainFrom, static_cast<std::size_t>(end - plainFrom));
  }
}

}  // namespace lu

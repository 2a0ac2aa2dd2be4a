#pragma once
// Device-independent bitmap data: the info header, colour masks, colour table and pixel rows that
// a BMP file carries after its file header and an ICO file carries for each of its images.
#include <array>
#include <climits>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <vector>

#include "platform/graphics/Bitmap.hpp"
#include "platform/graphics/codecs/ByteOrder.hpp"

namespace lu {

enum : std::uint32_t {
  BI_RGB = 0,
  BI_RLE8 = 1,
  BI_RLE4 = 2,
  BI_BITFIELDS = 3,
  BI_ALPHABITFIELDS = 6,
};

// Largest decoded image the codecs accept, the same limit TBitmap has for its buffer. Fuzz
// builds use less: an RLE file of a few bytes may rightly declare a huge, mostly empty image,
// and allocating those would slow the fuzzer to a crawl without reaching new code.
#ifdef FUZZING_BUILD_MODE_UNSAFE_FOR_PRODUCTION
constexpr std::int64_t kMaxDecodedImageBytes = std::int64_t{1} << 24;
#else
constexpr std::int64_t kMaxDecodedImageBytes = std::int64_t{1} << 30;
#endif

struct TPaletteEntry {
  std::uint8_t B = 0, G = 0, R = 0;
};

struct TDibHeader {
  std::uint32_t HeaderSize = 0;
  std::int32_t Width = 0;
  std::int32_t Height = 0;  // always positive; TopDown tells the row order
  bool TopDown = false;
  std::uint16_t BitCount = 0;
  std::uint32_t Compression = BI_RGB;
  std::uint32_t SizeImage = 0;
  // Red, green, blue, alpha; meaningful for 16 and 32 bits (defaults filled in for BI_RGB).
  std::array<std::uint32_t, 4> Masks{};
  std::vector<TPaletteEntry> Palette;
  // Offset of the first byte after header, masks and colour table, from the start of the header.
  std::size_t EndOfTables = 0;

  // Bytes of one stored row of uncompressed pixels (rows are padded to 4 bytes).
  std::int64_t RowBytes() const { return ((std::int64_t(Width) * BitCount + 31) / 32) * 4; }
  // Saturates at INT64_MAX: a lying header can claim rows times height beyond 64 bits.
  std::int64_t UncompressedBytes() const { return SaturatingProduct(RowBytes(), Height); }

  static std::int64_t SaturatingProduct(std::int64_t a, std::int64_t b) {
    if (a != 0 && b > INT64_MAX / a) return INT64_MAX;
    return a * b;
  }
  bool IsRle() const { return Compression == BI_RLE8 || Compression == BI_RLE4; }
};

// Parses the info header (12-byte core, 40-byte info, 52/56-byte extensions, V4, V5), the colour
// masks and the colour table at the reader's position. PixelOffset, when known (a BMP file's
// bfOffBits, counted from the start of the header), bounds the colour table: a table cut short by
// it keeps the entries that fit. Halved height for icon images is the caller's business.
TDibHeader ReadDibHeader(TByteReader& Reader, std::optional<std::int64_t> PixelOffset);

// Checks the decoded size against kMaxDecodedImageBytes for the given output format.
void CheckDecodedSize(const TDibHeader& Header, TPixelFormat Format, const char* FileFormat);

// Decodes the pixel data of Header (Rows rows of it, which is Header.Height for a BMP and half
// the stored height for an icon) into Bitmap, sized Width x Rows in Format. pf32bit takes alpha
// from 32-bit data (the byte beyond the colour for BI_RGB, the alpha mask for bit fields) and is
// opaque for everything else. Pixels an RLE stream skips stay black.
void DecodeDibPixels(const TDibHeader& Header, std::int32_t Rows, const std::uint8_t* Data, std::size_t Size,
                     TBitmap& Bitmap, TPixelFormat Format, const char* FileFormat);

}  // namespace lu

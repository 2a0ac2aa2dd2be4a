/*
 * Checks CopyRepeatedRows against a plain BitBlt of the same block. Each case builds a random tile
 * that repeats only where its TRowPeriod says, copies one block onto two bitmaps with identical
 * random contents, one by each routine, and compares the whole buffers. A wrong phase, a read
 * through the period beyond the repeat or a write outside the block then shows as differing bytes.
 */
#include "platform/graphics/RepeatedRows.hpp"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <memory>
#include <random>

#include "platform/gdi/Gdi.hpp"
#include "platform/graphics/Canvas.hpp"

namespace lu::test {
namespace {

// Writes pixel bytes only; the padding at the end of each row stays as the bitmap's constructor
// left it.
void FillRandom(TBitmap& Bitmap, std::mt19937& Random) {
  for (std::int32_t y = 0; y < Bitmap.Height(); ++y) {
    std::uint8_t* row = Bitmap.ScanLine(y);
    for (std::int32_t i = 0; i < Bitmap.Width() * Bitmap.BytesPerPixel(); ++i)
      row[i] = static_cast<std::uint8_t>(Random());
  }
}

// A Width x Height tile whose first Rows rows repeat a random Period-wide picture up to column
// Columns; the rest of it is random, so reading it through the period where it does not repeat
// shows.
std::unique_ptr<TBitmap> RepeatingTile(std::int32_t Width, std::int32_t Height, TPixelFormat Format,
                                       const TRowPeriod& Period, std::mt19937& Random) {
  auto tile = std::make_unique<TBitmap>(Width, Height, Format);
  FillRandom(*tile, Random);
  const std::int32_t bpp = tile->BytesPerPixel();
  for (std::int32_t y = 0; y < Period.Rows; ++y) {
    std::uint8_t* row = tile->ScanLine(y);
    // The source column lies in the first Period columns, which keep their random bytes: with a
    // period of 16, column 37 is copied from column 5. A 10-column tile with that period never
    // enters this loop.
    for (std::int32_t x = Period.Period; x < Period.Columns; ++x)
      std::memcpy(row + x * bpp, row + (x % Period.Period) * bpp, static_cast<std::size_t>(bpp));
  }
  return tile;
}

// Every byte, padding included, against a SRCCOPY BitBlt of the same block onto the same random
// target.
TEST(RepeatedRows, CopiesWhatABlockTransferCopies) {
  struct TCase {
    const char* Name;
    TPixelFormat Format;
    std::int32_t TileWidth, TileHeight;
    TRowPeriod Period;
    std::int32_t SrcX, SrcY, Width, Height, DstX, DstY;
  };
  // Where the repeat ends inside the block, the rest must come from the tile itself. With 96 of 97
  // columns repeating, column 96 read through a period of 16 would wrongly give column 0.
  const TCase cases[] = {
      {"whole tile, period 16", pf24bit, 1920, 6, {16, 1920, 6}, 0, 0, 1920, 6, 0, 0},
      {"starts inside a period", pf24bit, 700, 5, {16, 700, 5}, 37, 1, 600, 3, 5, 2},
      {"narrower than a period", pf24bit, 100, 4, {16, 100, 4}, 21, 0, 9, 4, 3, 1},
      {"exactly one period from its phase", pf24bit, 100, 4, {7, 100, 4}, 3, 0, 7, 4, 0, 0},
      {"odd period", pf24bit, 900, 4, {17, 900, 4}, 5, 0, 880, 4, 11, 0},
      {"period of two pixels", pf24bit, 2500, 3, {2, 2500, 3}, 1, 0, 2499, 3, 0, 0},
      {"last column left out of the repeat", pf24bit, 97, 4, {16, 96, 4}, 0, 0, 97, 4, 0, 0},
      {"copy begins past the repeat", pf24bit, 97, 4, {16, 60, 4}, 70, 0, 20, 4, 0, 0},
      {"rows below the repeat", pf24bit, 300, 8, {10, 300, 5}, 4, 2, 290, 6, 1, 1},
      {"period unknown", pf24bit, 300, 4, {}, 4, 0, 290, 4, 1, 0},
      {"tile narrower than its period", pf24bit, 10, 4, {16, 10, 4}, 2, 0, 8, 4, 0, 0},
      {"repeat shorter than the window", pf24bit, 900, 4, {40, 120, 4}, 30, 0, 850, 4, 0, 0},
  };
  std::mt19937 random(20261224);
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Name);
    const auto tile = RepeatingTile(c.TileWidth, c.TileHeight, c.Format, c.Period, random);
    TBitmap fast(c.TileWidth + 16, c.TileHeight + 4, c.Format);
    FillRandom(fast, random);
    TBitmap plain(fast.Width(), fast.Height(), c.Format);
    // Must precede the copy: both targets need the same starting bytes, or bytes outside the block
    // would differ.
    plain.Assign(&fast);
    CopyRepeatedRows(fast, c.DstX, c.DstY, *tile, c.SrcX, c.SrcY, c.Width, c.Height, c.Period);
    TDeviceContext source(tile.get());
    BitBlt(plain.Canvas()->Handle(), c.DstX, c.DstY, c.Width, c.Height, &source, c.SrcX, c.SrcY, SRCCOPY);
    const std::size_t bytes = static_cast<std::size_t>(fast.Stride()) * static_cast<std::size_t>(fast.Height());
    EXPECT_EQ(std::memcmp(fast.Bits(), plain.Bits(), bytes), 0);
  }
}

}  // namespace
}  // namespace lu::test

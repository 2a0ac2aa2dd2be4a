/*
 * Checks how TileBackImage and TileFrontImage repeat a small picture over a tile bitmap. Each case
 * builds a source of known colours with ColumnImage, tiles it and compares pixels with the
 * expected period. A copy that would start on the last column or row is left out, yet a one-column
 * back still fills the whole width.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "bars/ImageBarSupport.hpp"
#include "bars/LuBarTiles.hpp"
#include "support/PixelAssert.hpp"

namespace lu::test {
namespace {

TEST(BarTiles, WideBackSkipsATileThatWouldStartOnTheLastColumn) {
  const std::vector<TColor> back{clRed, clLime, clBlue, clYellow};
  const auto image = ColumnImage(back, 3);
  struct {
    std::int32_t Width;
    bool LastCovered;
  } const cases[] = {{150, true}, {149, false}, {5, false}, {6, true}};
  for (const auto& c : cases) {
    TBitmap tile;
    tile.SetPixelFormat(pf24bit);
    TileBackImage(tile, *image, c.Width);
    ASSERT_EQ(tile.Width(), c.Width);
    ASSERT_EQ(tile.Height(), 3);
    EXPECT_TRUE(PixelsAre(tile, Rect(0, 2, c.Width - 1, 3), RowColours(0, c.Width - 1, back))) << c.Width;
    // Width 150 ends on column 149, and 149 % 4 = 1, so the copy begun at 148 covers it. Width 149
    // ends on column 148, where a copy would start, so red is not expected there.
    const TColorRef last = ColorToRGB(back[static_cast<std::size_t>((c.Width - 1) % 4)]);
    EXPECT_EQ(tile.GetPixel(c.Width - 1, 1) == last, c.LastCovered) << c.Width;
  }
}

TEST(BarTiles, OneColumnBackCoversEveryColumnAndAnEmptyOneNone) {
  TBitmap tile;
  tile.SetPixelFormat(pf24bit);
  TileBackImage(tile, *ColumnImage({clLime}, 4), 7);
  EXPECT_TRUE(RegionIs(tile, Rect(0, 0, 7, 4), clLime));
  TBitmap empty;
  // The tile still has 4 rows from the call above, so a height of 0 shows that an empty source
  // resets it.
  TileBackImage(tile, empty, 7);
  EXPECT_EQ(tile.Height(), 0);
}

TEST(BarTiles, VerticalFrontRepeatsDownTheTile) {
  auto image = ColumnImage({clRed, clLime}, 2);
  image->SetPixel(0, 1, clBlue);
  image->SetPixel(1, 1, clBlue);
  TBitmap tile;
  tile.SetPixelFormat(pf24bit);
  TileFrontImage(tile, *image, 4, 7, eaVertical, 7);
  ASSERT_EQ(tile.Width(), 4);
  ASSERT_EQ(tile.Height(), 7);
  // Copies start at rows 0, 2, 4 (6 is the last row, left out); only columns 0 and 1 have image.
  for (std::int32_t y : {0, 2, 4}) EXPECT_TRUE(PixelsAre(tile, Rect(0, y, 2, y + 2), {clRed, clLime, clBlue, clBlue}));
}

}  // namespace
}  // namespace lu::test

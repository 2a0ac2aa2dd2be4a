// Window shapes cut from a key colour, checked pixel by pixel against the skin drawn as text, and
// the grey conversion against values worked out by hand.
#include "forms/LuUtil.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "forms/SkinPictures.hpp"
#include "support/HeadlessFixture.hpp"

namespace lu::test {
namespace {

class LuUtilTest : public HeadlessFixture {
 protected:
  // Every pixel of the W x H window area against Expected(x, y); names the first that differs.
  template <class F>
  ::testing::AssertionResult ShapeIs(std::int32_t W, std::int32_t H, F Expected) {
    HRGN shape = Form().WindowRegion();
    if (shape == nullptr) return ::testing::AssertionFailure() << "the form has no window region";
    for (std::int32_t y = 0; y < H; ++y)
      for (std::int32_t x = 0; x < W; ++x)
        if (PtInRegion(shape, x, y) != Expected(x, y))
          return ::testing::AssertionFailure() << "pixel (" << x << ", " << y << ") is "
                                               << (Expected(x, y) ? "outside" : "inside") << " the shape";
    return ::testing::AssertionSuccess();
  }
};

struct TShapeCase {
  const char* Name;
  TSkinRows Rows;
  TColorRef KeyPixel;  // what '.' is painted with
  TColor Key;          // the key colour passed
  bool KeyMatches;     // whether '.' pixels are left out
  std::int32_t Width;  // the form's width afterwards
  TPixelFormat Format = pf24bit;
  TColorRef SkinPixel = kSkinColor;  // what '#' is painted with
};

class ShapeFormCases : public LuUtilTest, public ::testing::WithParamInterface<TShapeCase> {};

TEST_P(ShapeFormCases, ShapeIsTheUnkeyedPixelsAndTheFormTakesTheirExtent) {
  const TShapeCase& c = GetParam();
  auto bmp = SkinBitmap(c.Rows, c.SkinPixel, c.KeyPixel, c.Format);
  const std::size_t handles = LiveRegionHandleCount();

  EXPECT_TRUE(ShapeForm(Form(), *bmp, c.Key));

  const auto h = static_cast<std::int32_t>(c.Rows.size());
  const auto w = static_cast<std::int32_t>(c.Rows[0].size());
  EXPECT_TRUE(ShapeIs(w + 2, h + 2, [&](std::int32_t x, std::int32_t y) {
    if (x >= w || y >= h) return false;
    return c.Rows[y][x] == '#' || !c.KeyMatches;
  }));
  EXPECT_EQ(Form().Width(), c.Width);
  EXPECT_EQ(Form().Height(), h);
  // Only the region the window now owns is left: every rectangle was freed on the way.
  EXPECT_EQ(LiveRegionHandleCount(), handles + 1);
  const auto* window = Backend().Window(Form().WindowId());
  ASSERT_NE(window, nullptr);
  EXPECT_TRUE(window->Shaped);
}

INSTANTIATE_TEST_SUITE_P(
    Skins, ShapeFormCases,
    ::testing::Values(
        TShapeCase{"RunsHolesAndEmptyRow", {"..##...", "#.#.#..", ".......", "###...."}, kKeyColor, clFuchsia, true, 5},
        TShapeCase{"SinglePixel", {".....", ".....", "...#.", "....."}, kKeyColor, clFuchsia, true, 4},
        TShapeCase{"EveryPixelKeyed", {"....", "...."}, kKeyColor, clFuchsia, true, 0},
        TShapeCase{"NoPixelKeyed", {"####", "####", "####"}, kKeyColor, clFuchsia, true, 4},
        TShapeCase{"RowsEndingInSkin", {".#.#", "...#", "#..#"}, kKeyColor, clFuchsia, true, 4},
        // Blue 0x30, green 0x20, red 0x10 is the colour 0x302010; the same bytes reversed are skin.
        TShapeCase{"KeyComparedAsBlueGreenRed", {"#..#", "..##"}, 0x00302010, ColorOf(0x302010), true, 4, pf24bit,
                   0x00102030},
        // The low bytes of clBtnFace: a key compared without its high byte would match them.
        TShapeCase{"SystemColourKeyMatchesNothing", {"#..#", "...."}, 0x0000000F, clBtnFace, false, 4},
        TShapeCase{"NoColourKeyMatchesNothing", {"....", "#..."}, 0x00FFFFFF, clNone, false, 4},
        TShapeCase{"ThirtyTwoBitRowsReadByTheirPixelSize", {"..##.", "#...."}, kKeyColor, clFuchsia, true, 4,
                   pf32bit}),
    [](const ::testing::TestParamInfo<TShapeCase>& Case) { return std::string(Case.param.Name); });

TEST_F(LuUtilTest, BorderedFormKeepsItsFrameAndPlacesTheSkinAtTheClientArea) {
  // Headless frames are 8 px left, right and bottom and 31 px on top.
  Form().SetBorderStyle(bsSingle);
  Form().SetBounds(100, 50, 200, 150);
  const TSkinRows rows = {"#.#", ".##"};
  auto bmp = SkinBitmap(rows);

  EXPECT_TRUE(ShapeForm(Form(), *bmp, clFuchsia));

  EXPECT_TRUE(ShapeIs(200, 150, [&](std::int32_t x, std::int32_t y) {
    const bool client = x >= 8 && x < 192 && y >= 31 && y < 142;
    return !client || SkinCovers(rows, 8, 31, x, y);
  }));
  EXPECT_EQ(Form().Width(), 3);
  EXPECT_EQ(Form().Height(), 2);
}

// The shape built the way the rule reads: the frame's region, and each run added to it with its
// own rectangle region as the run ends.
HRGN ShapeRunByRun(TCustomForm& Form, const TBitmap& Bitmap, TColorRef Key) {
  const TPoint o = Form.GetClientOrigin();
  const std::int32_t dx = o.X - Form.Left(), dy = o.Y - Form.Top();
  HRGN shape = NonClientRgn(Form);
  auto add = [&](std::int32_t l, std::int32_t t, std::int32_t r, std::int32_t b) {
    HRGN rect = CreateRectRgn(l, t, r, b);
    CombineRgn(shape, shape, rect, RGN_OR);
    DeleteObject(rect);
  };
  for (std::int32_t y = 0; y < Bitmap.Height(); ++y) {
    std::int32_t start = -1;
    for (std::int32_t x = 0; x < Bitmap.Width(); ++x) {
      if (Bitmap.GetPixel(x, y) != Key) {
        if (start < 0) start = x;
      } else if (start >= 0) {
        add(dx + start, dy + y, dx + x, dy + y + 1);
        start = -1;
      }
    }
    if (start >= 0) add(dx + start, dy + y, dx + Bitmap.Width(), dy + y + 1);
  }
  return shape;
}

// Noisy skins (every tenth pixel keyed, and runs of keyed pixels), with and without a frame: the
// window gets exactly the rectangles of the run-by-run construction.
TEST_F(LuUtilTest, ShapeHasTheSameRectanglesAsAddingEveryRunToTheFrame) {
  const TColorRef key = RGB(255, 0, 255);
  for (TFormBorderStyle style : {bsNone, bsSingle}) {
    // 96 pixels make rows without padding: the last pixel is the bitmap's last byte.
    for (int keyedInTen : {1, 5, 9}) {
      Form().SetBorderStyle(style);
      Form().SetBounds(100, 50, 200, 150);
      TBitmap skin(keyedInTen == 5 ? 96 : 97, 61, pf24bit);
      std::uint32_t seed = 12345u + std::uint32_t(keyedInTen);
      for (std::int32_t y = 0; y < skin.Height(); ++y)
        for (std::int32_t x = 0; x < skin.Width(); ++x) {
          seed = seed * 1103515245u + 12345u;
          skin.SetPixel(x, y, (seed >> 16) % 10 < std::uint32_t(keyedInTen) ? key : RGB(x, y, 7));
        }
      HRGN expected = ShapeRunByRun(Form(), skin, key);
      ASSERT_TRUE(ShapeForm(Form(), skin, ColorOf(key)));
      EXPECT_EQ(GetRegionRects(Form().WindowRegion()), GetRegionRects(expected))
          << (style == bsNone ? "no frame" : "frame") << ", " << keyedInTen << " in ten keyed";
      DeleteObject(expected);
    }
  }
}

TEST_F(LuUtilTest, EmptyBitmapLeavesTheFrameOnlyAndSizesTheFormToNothing) {
  TBitmap empty;
  EXPECT_TRUE(ShapeForm(Form(), empty, clFuchsia));
  EXPECT_TRUE(ShapeIs(200, 150, [](std::int32_t, std::int32_t) { return false; }));
  EXPECT_EQ(Form().Width(), 0);
  EXPECT_EQ(Form().Height(), 0);
}

TEST_F(LuUtilTest, ReshapingReplacesTheWindowsRegion) {
  auto first = SkinBitmap({"##", "##"});
  auto second = SkinBitmap({".#", "#."});
  const std::size_t handles = LiveRegionHandleCount();
  ShapeForm(Form(), *first, clFuchsia);
  ShapeForm(Form(), *second, clFuchsia);
  EXPECT_EQ(LiveRegionHandleCount(), handles + 1);
  EXPECT_TRUE(ShapeIs(3, 3, [](std::int32_t x, std::int32_t y) { return (x == 1 && y == 0) || (x == 0 && y == 1); }));
}

TEST_F(LuUtilTest, NonClientRegionIsTheFrameAndBelongsToTheCaller) {
  const std::size_t handles = LiveRegionHandleCount();

  HRGN none = NonClientRgn(Form());
  ASSERT_NE(none, nullptr);
  TRect box;
  EXPECT_EQ(GetRgnBox(none, &box), NULLREGION) << "a form without border or caption has no frame";
  EXPECT_TRUE(DeleteObject(none));

  Form().SetBorderStyle(bsSingle);
  Form().SetBounds(100, 50, 40, 60);
  HRGN frame = NonClientRgn(Form());
  ASSERT_NE(frame, nullptr);
  for (std::int32_t y = -1; y <= 60; ++y)
    for (std::int32_t x = -1; x <= 40; ++x) {
      const bool window = x >= 0 && x < 40 && y >= 0 && y < 60;
      const bool client = x >= 8 && x < 32 && y >= 31 && y < 52;
      ASSERT_EQ(PtInRegion(frame, x, y), window && !client) << "at (" << x << ", " << y << ")";
    }
  EXPECT_EQ(LiveRegionHandleCount(), handles + 1);
  EXPECT_TRUE(DeleteObject(frame));
  EXPECT_EQ(LiveRegionHandleCount(), handles);
}

TEST(ConvertToBlackNWhiteTest, GreyIsThreeRedTwoGreenFourBlueOverNineRoundedDown) {
  struct TCase {
    TColorRef In;  // 0x00BBGGRR
    std::uint8_t Grey;
  };
  // (3R + 2G + 4B) div 9, worked out by hand.
  const std::vector<TCase> cases = {
      {0x000A141E, 18},   // B 10, G 20, R 30: (90 + 40 + 40) / 9
      {0x00FFFFFF, 255},  // white
      {0x00FF0000, 113},  // blue: 1020 / 9
      {0x000000FF, 85},   // red: 765 / 9
      {0x0000FF00, 56},   // green: 510 / 9
      {0x00000000, 0},
  };
  // Three pixels a row, so each row is padded and the second row starts past the padding.
  TBitmap source(3, 2, pf24bit);
  for (std::size_t i = 0; i < cases.size(); ++i)
    source.SetPixel(static_cast<std::int32_t>(i % 3), static_cast<std::int32_t>(i / 3), cases[i].In);

  auto grey = ConvertToBlackNWhite(source);

  ASSERT_NE(grey, nullptr);
  EXPECT_EQ(grey->Width(), 3);
  EXPECT_EQ(grey->Height(), 2);
  EXPECT_EQ(grey->PixelFormat(), pf24bit);
  for (std::size_t i = 0; i < cases.size(); ++i) {
    const auto x = static_cast<std::int32_t>(i % 3);
    const auto y = static_cast<std::int32_t>(i / 3);
    const std::uint8_t* p = grey->ScanLine(y) + 3 * x;
    EXPECT_EQ(p[0], cases[i].Grey) << "pixel " << i;
    EXPECT_EQ(p[1], cases[i].Grey) << "pixel " << i;
    EXPECT_EQ(p[2], cases[i].Grey) << "pixel " << i;
    EXPECT_EQ(source.GetPixel(x, y), cases[i].In) << "the argument is left as it was";
  }
}

TEST(ConvertToBlackNWhiteTest, EmptyBitmapGivesAnEmptyResult) {
  TBitmap empty;
  auto grey = ConvertToBlackNWhite(empty);
  ASSERT_NE(grey, nullptr);
  EXPECT_TRUE(grey->Empty());
}

}  // namespace
}  // namespace lu::test

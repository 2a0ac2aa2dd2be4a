/*
 * Checks the bar border pixel by pixel. Most tests paint a border object straight onto a small
 * lime bitmap and compare the result with a mask of letters, one letter per pixel, which the
 * legend turns into colours. The last test works on the bar itself and counts its paints as the
 * border setters are called.
 */
#include "bars/LuBarBorder.hpp"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "bars/BarTestSupport.hpp"
#include "platform/graphics/Canvas.hpp"
#include "support/HeadlessFixture.hpp"
#include "support/PixelAssert.hpp"

namespace lu::test {
namespace {

// '.' has to stay the colour Surface fills with, and '#' the single colour that Painted passes to
// the border; otherwise the masks no longer describe what is drawn.
const std::map<char, TColor> kLegend = {{'.', clLime},          {'#', clRed},       {'S', clBtnShadow},
                                        {'H', clBtnHighlight}, {'F', clBtnFace},   {'D', cl3DDkShadow}};

class BarBorderTest : public HeadlessFixture {
 protected:
  void SetUp() override {
    HeadlessFixture::SetUp();
    Host = new CountingBar(&Form());
  }

  // A bitmap the border is drawn onto, filled first with the legend's '.' colour.
  static std::unique_ptr<TBitmap> Surface(std::int32_t W, std::int32_t H) {
    auto bmp = std::make_unique<TBitmap>();
    bmp->SetPixelFormat(pf24bit);
    bmp->SetSize(W, H);
    bmp->Canvas()->Brush()->SetColor(clLime);
    bmp->Canvas()->FillRect(Rect(0, 0, W, H));
    return bmp;
  }

  // The size is passed to PaintBorder explicitly, so the host bar's own bounds need not match the
  // bitmap.
  std::unique_ptr<TBitmap> Painted(TLuBorders Style, std::int32_t Inner, std::int32_t W, std::int32_t H) {
    TLuBarBorder border(*Host, Style, clRed);
    border.SetInnerBorderSize(Inner);
    auto bmp = Surface(W, H);
    border.PaintBorder(*bmp, W, H);
    return bmp;
  }

  CountingBar* Host = nullptr;
};

struct StyleCase {
  TLuBorders Style;
  std::int32_t Inner;
  std::vector<std::string> Mask;
};

TEST_F(BarBorderTest, EachStyleDrawsItsRingsOnASmallBar) {
  // The inner border is ignored for ebNone, even at 3. For ebRound it starts one pixel in, and
  // PaintBorder leaves the outermost ring untouched; the round outline has its own method and
  // test.
  const StyleCase cases[] = {
      {ebNone, 3, {"......", "......", "......", "......", "......"}},
      {ebRound, 0, {"......", "......", "......", "......", "......"}},
      {ebRound, 1, {"......", ".####.", ".#..#.", ".####.", "......"}},
      {ebSingle, 0, {"######", "#....#", "#....#", "#....#", "######"}},
      {ebSunken, 0, {"SSSSSS", "S....H", "S....H", "S....H", "SHHHHH"}},
      {ebRaised, 0, {"HHHHHH", "H....S", "H....S", "H....S", "HSSSSS"}},
      {ebDeepSunken, 0, {"SSSSSS", "SDDDDH", "SD..FH", "SDFFFH", "SHHHHH"}},
      {ebFatRaised, 0, {"HHHHHH", "HFFFFS", "HF..DS", "HFDDDS", "HSSSSS"}},
  };
  for (const StyleCase& c : cases) {
    SCOPED_TRACE(testing::Message() << "style " << static_cast<int>(c.Style) << ", inner " << c.Inner);
    auto bmp = Painted(c.Style, c.Inner, 6, 5);
    EXPECT_TRUE(MatchesMask(*bmp, {0, 0}, c.Mask, kLegend));
  }
}

// On 8 by 7 pixels three nested rings leave a hole two pixels wide and one high, at x 3 to 4 and y
// 3, so a ring too many or too few changes the mask.
TEST_F(BarBorderTest, InnerBorderNestsInsideTheStylesRings) {
  // Single frame plus two inner rectangles: (0,0,8,7), (1,1,7,6), (2,2,6,5).
  auto single = Painted(ebSingle, 2, 8, 7);
  EXPECT_TRUE(MatchesMask(*single, {0, 0},
                          {"########", "########", "########", "###..###", "########", "########", "########"},
                          kLegend));
  // The double styles start the inner border on ring 2.
  auto deep = Painted(ebDeepSunken, 1, 8, 7);
  EXPECT_TRUE(MatchesMask(*deep, {0, 0},
                          {"SSSSSSSS", "SDDDDDDH", "SD####FH", "SD#..#FH", "SD####FH", "SDFFFFFH", "SHHHHHHH"},
                          kLegend));
}

// Three rings already cover 6 by 5 pixels, so a huge size must give a full bar and nothing more. A
// negative size draws like 0.
TEST_F(BarBorderTest, InnerBorderDeeperThanHalfTheBarStopsAtTheMiddle) {
  auto bmp = Painted(ebSingle, 1000000, 6, 5);
  EXPECT_TRUE(MatchesMask(*bmp, {0, 0}, {"######", "######", "######", "######", "######"}, kLegend));
  auto negative = Painted(ebSingle, -4, 6, 5);
  EXPECT_TRUE(MatchesMask(*negative, {0, 0}, {"######", "#....#", "#....#", "#....#", "######"}, kLegend));
}

// Top and bottom edge share the one row here. The shadow colour wins over the highlight, even in
// the last column, which is highlighted on a taller bar.
TEST_F(BarBorderTest, OnePixelHighSunkenBarEndsInTheShadowColour) {
  auto bmp = Painted(ebSunken, 0, 4, 1);
  EXPECT_TRUE(MatchesMask(*bmp, {0, 0}, {"SSSS"}, kLegend));
}

TEST_F(BarBorderTest, RoundOutlineLeavesTheCornersAndDrawsTheEdges) {
  TLuBarBorder border(*Host, ebRound, clRed);
  auto bmp = Surface(10, 8);
  border.PaintRoundBorder(*bmp);
  for (TPoint corner : {TPoint{0, 0}, TPoint{9, 0}, TPoint{0, 7}, TPoint{9, 7}})
    EXPECT_TRUE(PixelIs(*bmp, corner.X, corner.Y, clLime));
  // The edges are probed near the middle of each side, which leaves the exact curve at the corners
  // open.
  for (TPoint edge : {TPoint{5, 0}, TPoint{0, 4}, TPoint{9, 4}, TPoint{5, 7}})
    EXPECT_TRUE(PixelIs(*bmp, edge.X, edge.Y, clRed));
  EXPECT_TRUE(RegionIs(*bmp, Rect(2, 2, 8, 6), clLime)) << "only the outline is drawn";
}

TEST_F(BarBorderTest, SettersRepaintOnlyOnAChange) {
  // The bar needs a parent, and its first paints must be over before counting starts.
  Host->SetParent(&Form());
  ProcessMessages();
  struct {
    const char* Name;
    void (*Set)(TLuGradientProgressBar&);
  } const same[] = {
      {"Border", [](TLuGradientProgressBar& b) { b.SetBorderStyle(ebSingle); }},
      {"SingleBorderColor", [](TLuGradientProgressBar& b) { b.SetSingleBorderColor(clBlack); }},
      {"InnerBorderSize", [](TLuGradientProgressBar& b) { b.SetInnerBorderSize(0); }},
  };
  for (const auto& s : same) {
    Host->Paints = 0;
    s.Set(*Host);
    EXPECT_EQ(Host->Paints, 0) << s.Name;
  }
  Host->Paints = 0;
  Host->SetBorderStyle(ebRaised);
  Host->SetSingleBorderColor(clRed);
  Host->SetInnerBorderSize(2);
  // No messages are processed after the setters, so each of the three must have painted before it
  // returned.
  EXPECT_EQ(Host->Paints, 3);
}

}  // namespace
}  // namespace lu::test

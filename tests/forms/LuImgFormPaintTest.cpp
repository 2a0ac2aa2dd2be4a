// What the skin shows: the picture, the caption and icon drawn on it, and the design-time
// placeholder. Glyph shapes belong to the font engine, so captions are checked by where their ink
// starts, not pixel by pixel.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "forms/LuImgForm.hpp"
#include "forms/SkinPictures.hpp"
#include "support/HeadlessFixture.hpp"
#include "support/PixelAssert.hpp"
#include "support/TestFont.hpp"

namespace lu::test {
namespace {

constexpr TColorRef kWhite = 0x00FFFFFF;
constexpr TColorRef kIconRed = 0x000000FF;

class LuImgFormPaintTest : public HeadlessFixture {
 protected:
  void SetUp() override {
    HeadlessFixture::SetUp();
    LU_PIN_TEST_FONT();
    Skin = new TLuImgForm(&Form());
    Skin->SetParent(&Form());
    Skin->Font()->SetColor(clBlack);
  }

  // The leftmost column in rows [Top, Top + 16) whose pixel is neither the picture's white nor
  // the icon's red: where the caption's ink begins. -1 when there is none.
  static std::int32_t FirstInkColumn(const TBitmap& Shot, std::int32_t Top) {
    for (std::int32_t x = 0; x < Shot.Width(); ++x)
      for (std::int32_t y = Top; y < Top + 16 && y < Shot.Height(); ++y) {
        const TColorRef p = Shot.GetPixel(x, y);
        if (p != kWhite && p != kIconRed) return x;
      }
    return -1;
  }

  TLuImgForm* Skin = nullptr;
};

TEST_F(LuImgFormPaintTest, ShowsThePictureAtTheFormsTopLeft) {
  auto picture = SkinBitmap({"##..", "#..#"});
  picture->SetSize(60, 40);  // the rest of the picture is white
  Skin->SetPic(picture.get());
  ProcessMessages();
  auto shot = CaptureClient();
  ASSERT_EQ(shot->Width(), 60);
  ASSERT_EQ(shot->Height(), 40);
  EXPECT_TRUE(MatchesMask(*shot, {0, 0}, {"##..", "#..#"}, {{'#', ColorOf(kSkinColor)}, {'.', ColorOf(kKeyColor)}}));
  EXPECT_TRUE(RegionIs(*shot, Rect(4, 0, 60, 40), clWhite));
}

struct TCaptionCase {
  const char* Name;
  std::string Caption;
  std::int32_t PictureWidth;
  bool WordWrap;
  bool WithIcon;
  std::int32_t InkFrom;  // the caption's ink starts at or after this column...
  std::int32_t InkBy;    // ...and before this one
};

class CaptionCases : public LuImgFormPaintTest, public ::testing::WithParamInterface<TCaptionCase> {};

TEST_P(CaptionCases, CaptionStartsWhereItsPlacementSays) {
  const TCaptionCase& c = GetParam();
  Skin->SetPic(FlatBitmap(c.PictureWidth, 40, kWhite).get());
  if (c.WithIcon) {
    TIcon icon;
    icon.SetImage(*FlatBitmap(12, 10, kIconRed));
    Skin->SetPicIcon(&icon);
  }
  Skin->SetWordWrap(c.WordWrap);
  Skin->SetCaptionX(30);
  Skin->SetCaptionY(10);
  Skin->SetCaption(c.Caption);
  ProcessMessages();

  auto shot = CaptureClient();
  const std::int32_t ink = FirstInkColumn(*shot, 10);
  // A glyph such as 'T' may overhang its cell by a pixel on the left.
  EXPECT_GE(ink, c.InkFrom - 1);
  EXPECT_LT(ink, c.InkBy);
  EXPECT_EQ(FirstInkColumn(*shot, 26), -1) << "one line only";
  if (c.WithIcon) {
    // The icon keeps its own size at (CaptionX, CaptionY), whatever IconSize says.
    EXPECT_TRUE(RegionIs(*shot, Rect(30, 10, 42, 20), ColorOf(kIconRed)));
    EXPECT_NE(shot->GetPixel(42, 10), kIconRed);
    EXPECT_NE(shot->GetPixel(30, 20), kIconRed);
  }
}

const std::string kLong = "The quick brown fox jumps over the lazy dog";

INSTANTIATE_TEST_SUITE_P(
    Placements, CaptionCases,
    ::testing::Values(
        TCaptionCase{"AtCaptionX", "Hi", 120, true, false, 30, 40},
        // 12 px of icon (IconSize follows it) and 2 px of space: the text starts at 44.
        TCaptionCase{"AfterTheIcon", "Hi", 120, true, true, 44, 54},
        TCaptionCase{"TooWideIsEllipsisedFromSix", kLong, 80, true, false, 6, 16},
        TCaptionCase{"TooWideWithIconStillFromSix", kLong, 80, true, true, 6, 16},
        TCaptionCase{"TooWideWithoutWordWrapRunsOnFromCaptionX", kLong, 80, false, false, 30, 40}),
    [](const ::testing::TestParamInfo<TCaptionCase>& Case) { return std::string(Case.param.Name); });

TEST_F(LuImgFormPaintTest, NewCaptionStartsFromThePlainPicture) {
  Skin->SetPic(FlatBitmap(120, 40, kWhite).get());
  Skin->SetCaption("Hi");
  ProcessMessages();
  ASSERT_NE(FirstInkColumn(*CaptureClient(), 4), -1);
  Skin->SetCaption("");
  ProcessMessages();
  EXPECT_TRUE(RegionIs(*CaptureClient(), Rect(0, 0, 120, 40), clWhite)) << "the old caption is wiped";
}

TEST_F(LuImgFormPaintTest, RepaintsLeaveCaptionAndIconAsTheyWere) {
  Skin->SetPic(FlatBitmap(120, 40, kWhite).get());
  TIcon icon;
  TBitmap translucent(12, 10, pf32bit);
  for (std::int32_t y = 0; y < 10; ++y)
    for (std::int32_t x = 0; x < 12; ++x) {
      std::uint8_t* p = translucent.ScanLine(y) + 4 * x;
      p[0] = p[1] = p[2] = 0;  // black, covering half
      p[3] = 128;
    }
  icon.SetImage(translucent);
  Skin->SetPicIcon(&icon);
  Skin->SetCaption("Hello");
  ProcessMessages();
  auto first = CaptureClient();
  for (int i = 0; i < 3; ++i) Skin->Repaint();
  EXPECT_TRUE(SamePixels(*first, *CaptureClient())) << "blended edges drawn over themselves darken";
}

TEST_F(LuImgFormPaintTest, PictureChangedInPlaceShowsOnlyOnceTheBufferIsRefreshed) {
  Skin->SetPic(FlatBitmap(60, 40, kWhite).get());
  ProcessMessages();
  Skin->GetPic()->Canvas()->Brush()->SetColor(clRed);
  Skin->GetPic()->Canvas()->FillRect(Rect(0, 0, 60, 40));
  ProcessMessages();
  EXPECT_TRUE(RegionIs(*CaptureClient(), Rect(0, 0, 60, 40), clWhite)) << "the old image stays";
  Skin->SetCaptionX(8);
  ProcessMessages();
  EXPECT_TRUE(RegionIs(*CaptureClient(), Rect(0, 0, 60, 40), clRed));
}

TEST_F(LuImgFormPaintTest, DesignTimeShowsAnOutlinedSquareUntilTheSkinIsApplied) {
  Skin->SetDesigning(true);
  Skin->SetPic(FlatBitmap(60, 40, kSkinColor).get());
  ProcessMessages();
  EXPECT_EQ(Skin->Width(), 25);
  EXPECT_EQ(Skin->Height(), 25);
  auto shot = CaptureClient();
  for (std::int32_t i = 0; i < 25; ++i) {
    EXPECT_TRUE(PixelIs(*shot, i, 0, clBlack));
    EXPECT_TRUE(PixelIs(*shot, i, 24, clBlack));
    EXPECT_TRUE(PixelIs(*shot, 0, i, clBlack));
    EXPECT_TRUE(PixelIs(*shot, 24, i, clBlack));
  }
  EXPECT_NE(shot->GetPixel(12, 12), kSkinColor) << "the picture is not shown inside";
  EXPECT_NE(shot->GetPixel(40, 30), kSkinColor);

  Skin->SetCoverForm(true);
  ProcessMessages();
  EXPECT_EQ(Skin->Width(), 60);
  EXPECT_EQ(Skin->Height(), 40);
  EXPECT_TRUE(RegionIs(*CaptureClient(), Rect(0, 0, 60, 40), ColorOf(kSkinColor)));
}

TEST_F(LuImgFormPaintTest, DesignTimeWithoutPictureOutlinesTheControlAndShowsTheCaption) {
  Skin->SetDesigning(true);
  Skin->SetCoverForm(true);
  Skin->SetBounds(0, 0, 150, 100);
  Skin->SetCaptionX(30);
  Skin->SetCaption("Hi");
  ProcessMessages();
  auto shot = CaptureClient();
  EXPECT_TRUE(RegionIs(*shot, Rect(0, 0, 150, 1), clBlack));
  EXPECT_TRUE(RegionIs(*shot, Rect(0, 0, 1, 100), clBlack));
  EXPECT_TRUE(RegionIs(*shot, Rect(149, 0, 150, 100), clBlack));
  EXPECT_TRUE(RegionIs(*shot, Rect(0, 99, 150, 100), clBlack));
  // Ink between the outline's columns, starting at CaptionX.
  std::int32_t ink = -1;
  for (std::int32_t x = 1; x < 149 && ink < 0; ++x)
    for (std::int32_t y = 4; y < 20; ++y)
      if (shot->GetPixel(x, y) != shot->GetPixel(10, 50)) {
        ink = x;
        break;
      }
  EXPECT_GE(ink, 30);
  EXPECT_LT(ink, 40);
}

}  // namespace
}  // namespace lu::test

#include <gtest/gtest.h>

#include <filesystem>
#include <limits>

#include "platform/gdi/TextOutput.hpp"
#include "platform/text/FaceResolver.hpp"
#include "platform/text/FontEngine.hpp"
#include "support/TestFont.hpp"

namespace lu {
namespace {

class FontEngine : public ::testing::Test {
 protected:
  void SetUp() override { LU_PIN_TEST_FONT(); }
  static const TFontMetrics& Metrics(std::int32_t height) {
    TFontRequest r;
    r.Height = height;
    auto face = TFontEngine::Instance().Acquire(r);
    static std::shared_ptr<TFontFace> keep;
    keep = face;
    return face->Metrics();
  }
};

TEST_F(FontEngine, NegativeHeightIsTheEmHeight) {
  for (std::int32_t em : {8, 11, 16, 32}) {
    const TFontMetrics& m = Metrics(-em);
    EXPECT_EQ(m.EmPixels, em);
    EXPECT_EQ(m.Height, m.Ascent + m.Descent);
    EXPECT_EQ(m.InternalLeading, m.Height - em);
    EXPECT_GT(m.InternalLeading, 0) << "the face's cell is taller than its em";
  }
}

TEST_F(FontEngine, PositiveHeightIsTheCellHeight) {
  for (std::int32_t cell : {9, 13, 20, 41}) {
    const TFontMetrics& m = Metrics(cell);
    EXPECT_EQ(m.Height, cell);
    EXPECT_LT(m.EmPixels, cell);
  }
}

TEST_F(FontEngine, ZeroHeightIsTheDefaultEightPoint) {
  const TFontMetrics& zero = Metrics(0);
  const TFontMetrics& eightPoint = Metrics(-11);
  EXPECT_EQ(zero.EmPixels, 11);
  EXPECT_EQ(zero.Height, eightPoint.Height);
}

TEST_F(FontEngine, ExtremeHeightsAreLimited) {
  for (std::int32_t h : {std::numeric_limits<std::int32_t>::min(), std::numeric_limits<std::int32_t>::max()}) {
    EXPECT_EQ(Metrics(h).EmPixels, TFontFace::kMaxEmPixels) << h;
  }
  EXPECT_EQ(Metrics(-1).EmPixels, 1);
}

// DejaVu Sans at 11 px: usWinAscent 1901 and usWinDescent 483 of 2048 units scale to 10.2 and 2.6.
TEST_F(FontEngine, MetricsOfThePinnedFaceAtEightPoint) {
  const TFontMetrics& m = Metrics(-11);
  EXPECT_EQ(m.Ascent, 10);
  EXPECT_EQ(m.Descent, 3);
  EXPECT_EQ(m.Height, 13);
  EXPECT_EQ(m.InternalLeading, 2);
  EXPECT_GT(m.AveCharWidth, 0);
  EXPECT_GE(m.MaxCharWidth, m.AveCharWidth);
  EXPECT_GE(m.UnderlineTop, m.Ascent);
  EXPECT_LE(m.UnderlineTop + m.UnderlineThickness, m.Height);
  EXPECT_LT(m.StrikeOutTop, m.Ascent);

  TTextMetric tm;
  TDeviceContext dc;
  ASSERT_TRUE(GetTextMetricsA(&dc, &tm));
  EXPECT_EQ(tm.tmHeight, 13);
  EXPECT_EQ(tm.tmAscent, 10);
  EXPECT_EQ(tm.tmDescent, 3);
  EXPECT_EQ(tm.tmInternalLeading, 2);
  EXPECT_EQ(tm.tmAveCharWidth, m.AveCharWidth);
}

TEST_F(FontEngine, MeasureIsTheSumOfWholePixelAdvances) {
  auto face = TFontEngine::Instance().Acquire(TFontRequest{});
  std::int32_t sum = 0;
  for (int b = 32; b < 256; ++b) {
    const std::int32_t a = face->Advance(static_cast<std::uint8_t>(b));
    EXPECT_GE(a, 0) << "byte " << b;
    sum += a;
  }
  std::string all;
  for (int b = 32; b < 256; ++b) all.push_back(static_cast<char>(b));
  EXPECT_EQ(face->Measure(all), sum);
}

TEST_F(FontEngine, HighBytesRenderTheirCodePageGlyphs) {
  auto face = TFontEngine::Instance().Acquire(TFontRequest{});
  // 0x80 is the euro sign, 0xE9 e-acute: both drawn, neither the empty .notdef of a missing char.
  EXPECT_FALSE(face->Glyph(0x80).Coverage.empty());
  EXPECT_FALSE(face->Glyph(0xE9).Coverage.empty());
  EXPECT_NE(face->Glyph(0x80).Coverage, face->Glyph(0x81).Coverage);
}

// Without the pin, fontconfig decides; on our machines a missing family falls back to a Sans face.
// The engine answers a repeated request without looking it up again; pinning other files must
// still change what the same request gets.
TEST_F(FontEngine, RepinningChangesTheFaceOfARepeatedRequest) {
  TFontEngine& engine = TFontEngine::Instance();
  const TFontRequest request;
  const auto pinned = engine.Acquire(request);
  ASSERT_NE(pinned, nullptr);
  EXPECT_EQ(engine.Acquire(request), pinned);
  TPinnedFaceFiles boldOnly;
  boldOnly.Regular = test::kTestFontBold;
  engine.PinFaceFiles(boldOnly);
  const auto bold = engine.Acquire(request);
  EXPECT_NE(bold, pinned);
  EXPECT_EQ(engine.ResolveFaceFile(request).Path, test::kTestFontBold);
  // Back to the test font for the tests that follow.
  engine.PinFaceFiles(std::nullopt);
  EXPECT_EQ(test::PinTestFont(), "");
  EXPECT_EQ(engine.ResolveFaceFile(request).Path, test::kTestFontRegular);
  EXPECT_NE(engine.Acquire(request), bold);
}

TEST(FaceResolver, FontconfigResolvesAnyFamilyToAScalableFile) {
  TFaceResolver resolver;
  for (const char* family : {"Tahoma", "DejaVu Sans", "No Such Family 12345"}) {
    TFontRequest r;
    r.Family = family;
    const TFaceFile file = resolver.Resolve(r);
    ASSERT_FALSE(file.Path.empty()) << family;
    EXPECT_TRUE(std::filesystem::exists(file.Path)) << file.Path;
  }
  TFontRequest bold;
  bold.Family = "DejaVu Sans";
  bold.Bold = true;
  const TFaceFile file = resolver.Resolve(bold);
  EXPECT_EQ(std::filesystem::path(file.Path).filename(), "DejaVuSans-Bold.ttf");
  EXPECT_FALSE(file.Embolden);
}

TEST(FaceResolver, PinnedWithoutStyledFilesSynthesisesThem) {
  TFaceResolver resolver;
  resolver.Pin(TPinnedFaceFiles{test::kTestFontRegular, "", "", ""});
  TFontRequest r;
  r.Family = "Anything";
  r.Bold = true;
  r.Italic = true;
  EXPECT_EQ(resolver.Resolve(r), (TFaceFile{test::kTestFontRegular, 0, true, true}));
}

}  // namespace
}  // namespace lu

#include <gtest/gtest.h>

#include <filesystem>
#include <limits>
#include <random>
#include <string>
#include <vector>

#include "platform/gdi/TextOutput.hpp"
#include "platform/text/FaceResolver.hpp"
#include "platform/text/FontEngine.hpp"
#include "platform/text/FreeTypeLibrary.hpp"
#include "platform/text/Cp1252.hpp"
#include "platform/text/Utf8.hpp"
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

// Measuring UTF-8 in one pass must give what converting the text to code page 1252 and measuring
// that gives, and fail exactly where the conversion fails; the conversion itself must agree with
// decoding every character in full. Each face starts with no glyph
// rendered, so the advances the one pass reads are first filled in by it.
class Utf8Measure : public ::testing::Test {
 protected:
  void SetUp() override {
    FOnePass = TFontFace::Open(FLibrary, {test::kTestFontRegular}, -13);
    FConverted = TFontFace::Open(FLibrary, {test::kTestFontRegular}, -13);
    ASSERT_TRUE(FOnePass && FConverted);
  }
  // The conversion character by character through the full decoder, without the shortcuts the
  // library takes for Latin-1 letters and punctuation.
  static bool DecodedToCp1252(const std::string& text, std::string& out) {
    for (std::size_t at = 0; at < text.size();) {
      const TDecoded d = DecodeUtf8(text, at);
      const auto byte = d.CodePoint == kReplacementCharacter ? std::nullopt : UnicodeToCp1252(d.CodePoint);
      if (!byte) return false;
      out += static_cast<char>(*byte);
      at += d.Length;
    }
    return true;
  }
  void ExpectSameAsConverted(const std::string& text) {
    std::int32_t width = -1;
    const bool measured = FOnePass->MeasureUtf8(text, width);
    std::string single, decoded;
    const bool converted = Utf8ToCp1252(text, single);
    ASSERT_EQ(converted, DecodedToCp1252(text, decoded)) << Escaped(text);
    ASSERT_EQ(measured, converted) << Escaped(text);
    if (converted) {
      EXPECT_EQ(single, decoded) << Escaped(text);
      EXPECT_EQ(width, FConverted->Measure(single)) << Escaped(text);
    }
  }
  static std::string Escaped(const std::string& text) {
    std::string out;
    for (unsigned char c : text) {
      if (c >= 0x20 && c < 0x7F) {
        out += static_cast<char>(c);
      } else {
        constexpr char kHex[] = "0123456789ABCDEF";
        out += "\\x";
        out += kHex[c >> 4];
        out += kHex[c & 15];
      }
    }
    return out;
  }
  std::shared_ptr<TFreeTypeLibrary> FLibrary = TFreeTypeLibrary::Create();
  std::unique_ptr<TFontFace> FOnePass, FConverted;
};

TEST_F(Utf8Measure, TrickyTextsMeasureAsTheirConversion) {
  const std::string cases[] = {
      "", "a", "Minuten", "Minuten!", "Minuten! noch 3",  // below, at and past one word
      "Gr\xC3\xB6\xC3\x9F" "e der Dateien: 42% erledigt \xE2\x80\x93 noch 3 Minuten",
      "1234567\xC3\xA9", "1234567\xC3\xA9" "89",  // a letter across the end of a word
      "\xC2\xA0\xC2\xBF\xC3\x80\xC3\xBF",              // Latin-1 from both ends
      "\xE2\x80\x93\xE2\x80\x94\xE2\x80\x98\xE2\x80\x99\xE2\x80\x9A\xE2\x80\x9C\xE2\x80\x9D\xE2\x80\x9E",
      "\xE2\x80\xA0\xE2\x80\xA1\xE2\x80\xA2\xE2\x80\xA6\xE2\x80\xB0\xE2\x80\xB9\xE2\x80\xBA",
      "\xE2\x82\xAC 5, \xE2\x84\xA2, \xC5\x92\xC5\x93\xC5\xA0\xC5\xA1\xC5\xB8\xC5\xBD\xC5\xBE\xC6\x92\xCB\x86\xCB\x9C",
      // No byte in the code page: C1 controls, a space and a dash it lacks, U+FFFD, other scripts.
      "ab\xC2\x80", "ab\xC2\x9F", "\xE2\x80\x8B", "\xE2\x80\x90", "\xE2\x80\xBF", "\xEF\xBF\xBD",
      "\xCE\xA9", "e\xCC\x81", "\xF0\x9F\x98\x80",
      // Malformed: stray continuations, overlong forms, surrogates, cut sequences, bytes never used.
      "\x80", "abc\xBF", "\xC0\x80", "\xC1\xBF", "\xE0\x80\x93", "\xED\xA0\x80", "\xC3", "abcdefg\xC3",
      "\xC3" "a", "\xE2\x80", "\xE2\x80" "a", "\xE2" "a\x93", "\xE2\x81\x93", "\xF4\x90\x80\x80", "\xFF", "\xFE"};
  for (const std::string& text : cases) ExpectSameAsConverted(text);
}

TEST_F(Utf8Measure, RandomMixturesMeasureAsTheirConversion) {
  // Pieces that land at every offset of a word: ASCII, Latin-1, the code page's punctuation,
  // characters it lacks and broken sequences.
  const std::vector<std::string> pieces = {
      "a", "W", " ", "0", "~", "Datei", "\xC3\xA4", "\xC3\x9F", "\xC2\xA0", "\xC2\xB5", "\xE2\x80\x93", "\xE2\x80\xA6",
      "\xE2\x82\xAC", "\xC5\x93", "\xCE\xA9", "\xC2\x85", "\xE2\x80\x8B", "\x80", "\xC3", "\xE2\x80", "\xF0\x9F"};
  std::mt19937 random(20261224);
  std::uniform_int_distribution<std::size_t> pick(0, pieces.size() - 1), count(0, 24);
  // Mostly text the code page holds, so that both the widths and the failures are compared.
  std::uniform_int_distribution<std::size_t> holdable(0, 13);
  for (int i = 0; i < 3000; ++i) {
    std::string text;
    const bool anyPiece = i % 3 == 0;
    for (std::size_t n = count(random); n > 0; --n) text += pieces[anyPiece ? pick(random) : holdable(random)];
    ExpectSameAsConverted(text);
  }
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

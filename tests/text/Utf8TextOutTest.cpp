// Text in the UTF-8 code page: what is drawn is checked against images built from the faces'
// own glyphs, placed by hand (pen positions as the sums of the glyph advances, visual order as the
// bidirectional rules give it), blended with the coverage definition.
#include <gtest/gtest.h>

#include <random>
#include <string>
#include <string_view>
#include <vector>

#include "platform/gdi/TextOutput.hpp"
#include "platform/graphics/Bitmap.hpp"
#include "platform/graphics/Canvas.hpp"
#include "platform/text/CoverageBlend.hpp"
#include "platform/text/FallbackFaces.hpp"
#include "platform/text/FontEngine.hpp"
#include "platform/text/FreeTypeLibrary.hpp"
#include "platform/text/Shaper.hpp"
#include "platform/text/Utf8.hpp"
#include "support/CodePageScope.hpp"
#include "support/TestFont.hpp"
#include "text/TextTestUtil.hpp"

namespace lu {
namespace {

using test::InkBox;
using test::SamePixels;
using test::TCodePageScope;
using test::TTextSurface;

// One glyph as the reference draws it: black over what is there, by the blend's definition.
void PaintGlyph(TBitmap& b, const TGlyph& g, std::int64_t pen, std::int64_t baseline) {
  for (std::int32_t y = 0; y < g.Rows; ++y)
    for (std::int32_t x = 0; x < g.Width; ++x) {
      const auto px = static_cast<std::int32_t>(pen + g.Left + x);
      const auto py = static_cast<std::int32_t>(baseline - g.Top + y);
      if (px < 0 || py < 0 || px >= b.Width() || py >= b.Height()) continue;
      const std::uint8_t c = g.Coverage[static_cast<std::size_t>(y) * g.Width + x];
      const TColorRef was = b.GetPixel(px, py);
      const auto mix = [c](std::uint8_t v) { return BlendCoverageReference(v, 0, c); };
      b.SetPixel(px, py, RGB(mix(GetRValue(was)), mix(GetGValue(was)), mix(GetBValue(was))));
    }
}

class Utf8TextOut : public ::testing::Test {
 protected:
  void SetUp() override {
    LU_PIN_TEST_FONT();
    FFace = TFontEngine::Instance().Acquire(TFontRequest{});
    ASSERT_TRUE(FFace);
    FLibrary = TFreeTypeLibrary::Create();
    FFallback = TFontFace::Open(FLibrary, {test::kTestFallbackFont}, -FFace->Metrics().EmPixels);
    ASSERT_TRUE(FFallback);
  }

  static bool Out(TTextSurface& s, std::int32_t x, std::int32_t y, const std::string& text) {
    return ExtTextOutA(s.dc(), x, y, 0, nullptr, text.data(), static_cast<std::int32_t>(text.size()), nullptr);
  }
  static std::int32_t Format(TTextSurface& s, std::string text, TRect r, unsigned format) {
    return DrawTextExA(s.dc(), text.data(), static_cast<std::int32_t>(text.size()), &r, format, nullptr);
  }
  static std::int32_t Width(const std::string& text) {
    TTextSurface s;
    TSize size;
    GetTextExtentPoint32A(s.dc(), text.data(), static_cast<std::int32_t>(text.size()), &size);
    return size.cx;
  }

  // The face that should draw a code point: the pinned one when it has it, else the fallback.
  TFontFace& FaceFor(char32_t c) { return FFace->HasCharacter(c) ? *FFace : *FFallback; }

  // Code points drawn one after the other from (x, y), in the order given (already visual).
  std::int64_t PaintNominal(TBitmap& b, std::int64_t x, std::int32_t y, const std::vector<char32_t>& visual) {
    for (char32_t c : visual) {
      TFontFace& face = FaceFor(c);
      const std::uint32_t index = face.GlyphIndexOf(c);
      EXPECT_NE(index, 0u) << "no face has U+" << std::hex << static_cast<std::uint32_t>(c);
      const TGlyph& g = face.GlyphAtIndex(index);
      PaintGlyph(b, g, x, y + FFace->Metrics().Ascent);
      x += g.Advance;
    }
    return x;
  }

  std::shared_ptr<TFontFace> FFace;
  std::shared_ptr<TFreeTypeLibrary> FLibrary;
  std::unique_ptr<TFontFace> FFallback;
};

struct TSameAsCp1252Case {
  const char* Name;
  std::string Utf8;
  std::string Cp1252;
};

class Utf8TextOutLatin : public Utf8TextOut, public ::testing::WithParamInterface<TSameAsCp1252Case> {};

// Text code page 1252 can hold draws and measures the same in both code pages.
TEST_P(Utf8TextOutLatin, DrawsAndMeasuresAsTheSameTextInCodePage1252) {
  TTextSurface single(160, 30), utf8(160, 30);
  Out(single, 3, 4, GetParam().Cp1252);
  const std::int32_t singleWidth = Width(GetParam().Cp1252);
  TCodePageScope scope(cpUtf8);
  Out(utf8, 3, 4, GetParam().Utf8);
  EXPECT_TRUE(SamePixels(utf8.Bitmap, single.Bitmap));
  EXPECT_EQ(Width(GetParam().Utf8), singleWidth);
  EXPECT_FALSE(InkBox(utf8.Bitmap).IsEmpty());
}

INSTANTIATE_TEST_SUITE_P(Table, Utf8TextOutLatin,
                         ::testing::Values(TSameAsCp1252Case{"Ascii", "Hello, world", "Hello, world"},
                                           TSameAsCp1252Case{"German", "Gr\xC3\xB6\xC3\x9F" "e", "Gr\xF6\xDF" "e"},
                                           TSameAsCp1252Case{"EuroAndDash", "\xE2\x82\xAC 5 \xE2\x80\x93 na\xC3\xAF" "ve",
                                                             "\x80 5 \x96 na\xEF" "ve"}),
                         [](const auto& param) { return std::string(param.param.Name); });

struct TScriptCase {
  const char* Name;
  std::string Utf8;
  std::vector<char32_t> Visual;  // the code points in the order they stand on screen
};

class Utf8TextOutScripts : public Utf8TextOut, public ::testing::WithParamInterface<TScriptCase> {};

// Each character shows its own glyph from a face that has it (no missing-glyph boxes), side by
// side at the faces' advances; right-to-left runs stand reversed.
TEST_P(Utf8TextOutScripts, DrawsEveryCharacterFromAFaceThatHasIt) {
  // The Hebrew cases have right-to-left runs: they need the bidirectional algorithm.
  if (std::string_view(GetParam().Name).find("Hebrew") != std::string_view::npos && !ShapingAvailable()) {
    GTEST_SKIP() << "built without HarfBuzz and FriBidi: no right-to-left runs";
  }
  TCodePageScope scope(cpUtf8);
  TTextSurface drawn(200, 30), expected(200, 30);
  ASSERT_TRUE(Out(drawn, 4, 5, GetParam().Utf8));
  const std::int64_t end = PaintNominal(expected.Bitmap, 4, 5, GetParam().Visual);
  EXPECT_TRUE(SamePixels(drawn.Bitmap, expected.Bitmap));
  EXPECT_EQ(Width(GetParam().Utf8), end - 4);
  for (const TShapedGlyph& g : ShapeLine(FFace, TFontRequest{}, GetParam().Utf8).Glyphs) EXPECT_NE(g.Index, 0u);
}

INSTANTIATE_TEST_SUITE_P(
    Table, Utf8TextOutScripts,
    ::testing::Values(
        TScriptCase{"Greek", "\xCE\xA9\xCE\xBC\xCE\xB3", {0x3A9, 0x3BC, 0x3B3}},
        TScriptCase{"Cyrillic", "\xD0\x96\xD1\x83\xD0\xBA", {0x416, 0x443, 0x43A}},
        TScriptCase{"JapaneseFromTheFallbackFace", "\xE3\x81\x82\xE6\x97\xA5\xE6\x9C\xAC", {0x3042, 0x65E5, 0x672C}},
        TScriptCase{"MixedScripts", "A\xCE\xA9\xD0\x96\xE3\x81\x82", {0x41, 0x3A9, 0x416, 0x3042}},
        // Hebrew letters do not join: the run is the letters reversed, nothing else.
        TScriptCase{"HebrewReadsRightToLeft", "\xD7\x90\xD7\x91\xD7\x92", {0x5D2, 0x5D1, 0x5D0}},
        // In a left-to-right paragraph the Hebrew word is reversed in place, the rest stays.
        TScriptCase{"HebrewInsideLatin", "ab \xD7\x90\xD7\x91 cd", {0x61, 0x62, 0x20, 0x5D1, 0x5D0, 0x20, 0x63, 0x64}},
        // A paragraph that starts right to left puts its later Latin word on the left.
        TScriptCase{"LatinInsideHebrew", "\xD7\x90\xD7\x91 cd", {0x63, 0x64, 0x20, 0x5D1, 0x5D0}}),
    [](const auto& param) { return std::string(param.param.Name); });

// Asked for a right-to-left paragraph, a Latin word before a Hebrew one stands on its right.
TEST_F(Utf8TextOut, RightToLeftReadingOrdersTheParagraphFromTheRight) {
  if (!ShapingAvailable()) GTEST_SKIP() << "built without HarfBuzz and FriBidi: no right-to-left runs";
  TCodePageScope scope(cpUtf8);
  const std::string text = "cd \xD7\x90\xD7\x91";
  for (bool rtl : {false, true}) {
    TTextSurface drawn(120, 30), expected(120, 30);
    ExtTextOutA(drawn.dc(), 2, 2, rtl ? ETO_RTLREADING : 0, nullptr, text.data(), static_cast<std::int32_t>(text.size()),
                nullptr);
    PaintNominal(expected.Bitmap, 2, 2,
                 rtl ? std::vector<char32_t>{0x5D1, 0x5D0, 0x20, 0x63, 0x64}
                     : std::vector<char32_t>{0x63, 0x64, 0x20, 0x5D1, 0x5D0});
    EXPECT_TRUE(SamePixels(drawn.Bitmap, expected.Bitmap)) << (rtl ? "right to left" : "left to right");
  }
}

// Arabic letters join: the shaped glyphs are the joining forms, not the isolated ones, and the
// word's first letter stands rightmost.
TEST_F(Utf8TextOut, ArabicJoinsAndReadsRightToLeft) {
  if (!ShapingAvailable()) GTEST_SKIP() << "built without HarfBuzz and FriBidi: no joining, no right-to-left runs";
  TCodePageScope scope(cpUtf8);
  const std::string word = "\xD8\xB3\xD9\x85\xD9\x8A\xD8\xB1";  // seen, meem, yeh, reh
  const TShapedLine line = ShapeLine(FFace, TFontRequest{}, word);
  ASSERT_EQ(line.Characters.size(), 4u);
  for (std::size_t i = 1; i < 4; ++i) EXPECT_LT(line.Characters[i].Left, line.Characters[i - 1].Left) << i;
  ASSERT_FALSE(line.Glyphs.empty());
  // The rightmost glyph is the seen, in its initial form: not the isolated glyph of U+0633.
  const TShapedGlyph& first = line.Glyphs.back();
  EXPECT_EQ(first.Character, 0u);
  EXPECT_NE(first.Index, 0u);
  EXPECT_NE(first.Index, FFace->GlyphIndexOf(0x633));
  for (const TShapedGlyph& g : line.Glyphs) EXPECT_NE(g.Index, 0u);

  TTextSurface drawn(120, 30);
  Out(drawn, 4, 5, word);
  // Ink may reach a pixel or two past the pen (the reh's tail), not more.
  const TRect ink = InkBox(drawn.Bitmap);
  EXPECT_GE(ink.Left, 4 - 2);
  EXPECT_LE(ink.Right, 4 + Width(word) + 2);
  EXPECT_GT(ink.Width(), Width(word) / 2);
}

TEST_F(Utf8TextOut, MalformedBytesShowTheReplacementCharacter) {
  TCodePageScope scope(cpUtf8);
  TTextSurface drawn(120, 30), expected(120, 30);
  ASSERT_TRUE(Out(drawn, 2, 2, "A\xFF\xE2\x82" "B"));
  PaintNominal(expected.Bitmap, 2, 2, {U'A', kReplacementCharacter, kReplacementCharacter, U'B'});
  EXPECT_TRUE(SamePixels(drawn.Bitmap, expected.Bitmap));
}

// A character no face has is the one place a box may show: the pinned face's missing glyph.
TEST_F(Utf8TextOut, ACharacterNoFaceHasShowsTheMissingGlyph) {
  TCodePageScope scope(cpUtf8);
  const std::string text = "\xF3\xBF\xBF\xBD";  // U+FFFFD, private use
  const TShapedLine line = ShapeLine(FFace, TFontRequest{}, text);
  ASSERT_EQ(line.Glyphs.size(), 1u);
  EXPECT_EQ(line.Glyphs[0].Index, 0u);
  EXPECT_EQ(line.Glyphs[0].Face, FFace.get());
}

// The end ellipsis cuts between characters: an accent written as a combining mark stays on its
// letter, and the kept head is the longest whole-character one that leaves room for the dots.
TEST_F(Utf8TextOut, EndEllipsisKeepsLettersWithTheirAccents) {
  TCodePageScope scope(cpUtf8);
  std::string text;
  for (int i = 0; i < 12; ++i) text += "e\xCC\x81";  // e + combining acute
  const std::int32_t perLetter = Width("e\xCC\x81");
  ASSERT_GT(perLetter, 0);
  ASSERT_EQ(Width(text), 12 * perLetter);
  const std::int32_t dots = Width("...");
  const TRect r{0, 0, 4 * perLetter + dots + perLetter / 2, 20};
  TTextSurface drawn(200, 20), expected(200, 20);
  Format(drawn, text, r, DT_END_ELLIPSIS | DT_SINGLELINE);
  std::string head;
  for (int i = 0; i < 4; ++i) head += "e\xCC\x81";
  TRect clip = r;
  ExtTextOutA(expected.dc(), 0, 0, ETO_CLIPPED, &clip, (head + "...").data(), static_cast<std::int32_t>(head.size() + 3),
              nullptr);
  EXPECT_TRUE(SamePixels(drawn.Bitmap, expected.Bitmap));
}

TEST_F(Utf8TextOut, WordBreakWrapsAtSpacesAndCalcRectMeasuresTheShapedLines) {
  TCodePageScope scope(cpUtf8);
  const std::string word = "\xD0\x96\xD1\x83\xD0\xBA";  // Cyrillic
  const std::string text = word + " " + word + " " + word;
  const std::int32_t w = Width(word);
  const std::int32_t lineHeight = FFace->Metrics().Height;
  const TRect r{0, 0, 2 * w + Width(" ") + 1, 100};
  TRect calc = r;
  std::string buffer = text;
  EXPECT_EQ(DrawTextExA(TTextSurface().dc(), buffer.data(), -1, &calc, DT_WORDBREAK | DT_CALCRECT, nullptr),
            2 * lineHeight);
  EXPECT_EQ(calc.Right, 2 * w + Width(" "));
  TTextSurface drawn(200, 60), expected(200, 60);
  Format(drawn, text, r, DT_WORDBREAK);
  Out(expected, 0, 0, word + " " + word);
  Out(expected, 0, lineHeight, word);
  EXPECT_TRUE(SamePixels(drawn.Bitmap, expected.Bitmap));
}

// Japanese has no spaces to break at: a line breaks between any two of its characters.
TEST_F(Utf8TextOut, WordBreakBreaksBetweenIdeographs) {
  TCodePageScope scope(cpUtf8);
  const std::string a = "\xE6\x97\xA5", b = "\xE6\x9C\xAC", c = "\xE8\xAA\x9E";  // three ideographs
  const std::int32_t w = Width(a);
  ASSERT_EQ(Width(a + b + c), 3 * w);
  const std::int32_t lineHeight = FFace->Metrics().Height;
  TTextSurface drawn(100, 60), expected(100, 60);
  Format(drawn, "x" + a + b + c, TRect{0, 0, Width("x") + 2 * w, 60}, DT_WORDBREAK);
  Out(expected, 0, 0, "x" + a + b);
  Out(expected, 0, lineHeight, c);
  EXPECT_TRUE(SamePixels(drawn.Bitmap, expected.Bitmap));
}

TEST_F(Utf8TextOut, PrefixUnderlinesTheWholeCharacter) {
  TCodePageScope scope(cpUtf8);
  TTextSurface drawn(100, 30), expected(100, 30);
  Format(drawn, "&\xD0\x96x", TRect{0, 0, 100, 30}, DT_SINGLELINE);
  Out(expected, 0, 0, "\xD0\x96x");
  const TFontMetrics& m = FFace->Metrics();
  const std::int32_t w = Width("\xD0\x96");
  for (std::int32_t y = m.UnderlineTop; y < m.UnderlineTop + m.UnderlineThickness; ++y)
    for (std::int32_t x = 0; x < w; ++x) expected.Bitmap.SetPixel(x, y, 0);
  EXPECT_TRUE(SamePixels(drawn.Bitmap, expected.Bitmap));
}

TEST_F(Utf8TextOut, CanvasTextWidthIsTheShapedWidth) {
  TCodePageScope scope(cpUtf8);
  TBitmap b(50, 20);
  const std::string text = "\xCE\xA9\xE3\x81\x82";
  EXPECT_EQ(b.Canvas()->TextWidth(text),
            FFace->GlyphAtIndex(FFace->GlyphIndexOf(0x3A9)).Advance +
                FFallback->GlyphAtIndex(FFallback->GlyphIndexOf(0x3042)).Advance);
}

// Latin letters in a shaped line keep the advances they have in the single-byte path (no pair
// kerning there either), so mixing in one Greek letter moves nothing before it.
TEST_F(Utf8TextOut, LatinLettersInShapedTextKeepTheirSingleByteAdvances) {
  TCodePageScope scope(cpUtf8);
  const std::string latin = "AVATAR Gr\xC3\xB6\xC3\x9F" "e To";
  TTextSurface drawn(200, 30), expected(200, 30);
  Out(drawn, 2, 2, latin + "\xCE\xA9");
  Out(expected, 2, 2, latin);
  PaintNominal(expected.Bitmap, 2 + Width(latin), 2, {0x3A9});
  EXPECT_TRUE(SamePixels(drawn.Bitmap, expected.Bitmap));
  EXPECT_EQ(Width(latin + "\xCE\xA9"), Width(latin) + Width("\xCE\xA9"));
}

#ifndef _WIN32
// Arbitrary bytes (broken sequences, lone marks, joiners, both directions, tabs, prefixes, line
// breaks) through every text call: nothing fails, the measures agree with each other and what is
// drawn stays inside the clip.
TEST_F(Utf8TextOut, ArbitraryBytesAreDrawnAndMeasuredSafely) {
  TCodePageScope scope(cpUtf8);
  const std::string pieces[] = {"a", " ", "&", "\t", "\r\n", "\xFF", "\xE2\x82", "\xCC\x81", "\xE2\x80\x8D",
                                "\xD8\xB3", "\xD9\x8E", "\xD7\x90", "\xCE\xA9", "\xE6\x97\xA5", "\xF0\x9F\x87\xA9",
                                "\\", ".", "\xC3\xB6", "\x80", "\xEF\xBF\xBD"};
  std::mt19937 random(11);
  for (int round = 0; round < 300; ++round) {
    std::string text;
    for (std::size_t i = random() % 24; i > 0; --i) text += pieces[random() % std::size(pieces)];
    if (random() % 4 == 0 && !text.empty()) text.resize(random() % text.size());  // cut anywhere
    SCOPED_TRACE(::testing::PrintToString(text));
    TTextSurface s(160, 60);
    const TRect clip{10, 5, 150, 55};
    ASSERT_TRUE(ExtTextOutA(s.dc(), 12, 8, ETO_CLIPPED, &clip, text.data(), static_cast<std::int32_t>(text.size()),
                            nullptr));
    const TRect ink = InkBox(s.Bitmap);
    if (!ink.IsEmpty()) {
      EXPECT_TRUE(ink.Left >= clip.Left && ink.Top >= clip.Top && ink.Right <= clip.Right && ink.Bottom <= clip.Bottom);
    }
    std::vector<std::int32_t> steps;
    ASSERT_TRUE(GetTextStepsA(s.dc(), text.data(), static_cast<std::int32_t>(text.size()), &steps));
    ASSERT_EQ(steps.size(), text.size());
    std::int64_t sum = 0;
    for (std::int32_t step : steps) sum += step;
    EXPECT_EQ(sum, Width(text));
    for (unsigned format : {DT_END_ELLIPSIS | DT_SINGLELINE, DT_PATH_ELLIPSIS, DT_WORDBREAK | DT_EXPANDTABS,
                            DT_END_ELLIPSIS | DT_WORDBREAK | DT_RTLREADING}) {
      TRect calc{0, 0, 40 + static_cast<std::int32_t>(random() % 80), 50};
      std::string buffer = text;
      DrawTextExA(s.dc(), buffer.data(), static_cast<std::int32_t>(buffer.size()), &calc, format | DT_CALCRECT,
                  nullptr);
      Format(s, text, TRect{10, 5, 150, 55}, format);
    }
  }
}

// Unpinned, fontconfig finds the machine's faces for what the requested face lacks (scripts/setup
// installs a Japanese one). Windows' candidates are whole families, the engine checks each.
TEST(FontconfigFallback, OffersFacesThatHaveTheCharacter) {
  std::unique_ptr<TFallbackFaces> faces = CreateSystemFallbackFaces();
  std::shared_ptr<TFreeTypeLibrary> library = TFreeTypeLibrary::Create();
  for (char32_t c : {char32_t{0x3A9}, char32_t{0x416}, char32_t{0x627}, char32_t{0x3042}}) {
    const std::vector<TFaceFile> candidates = faces->Candidates(TFontRequest{}, c);
    ASSERT_FALSE(candidates.empty()) << "no face for U+" << std::hex << static_cast<std::uint32_t>(c);
    std::unique_ptr<TFontFace> face = TFontFace::Open(library, candidates.front(), -12);
    ASSERT_TRUE(face) << candidates.front().Path;
    EXPECT_TRUE(face->HasCharacter(c)) << candidates.front().Path;
  }
  EXPECT_TRUE(faces->Candidates(TFontRequest{}, 0xFFFFD).empty());  // private use: nobody has it
}
#endif

}  // namespace
}  // namespace lu

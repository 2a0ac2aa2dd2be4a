/*
 * Checks ExtTextOutA, text measuring and the device context's setters on small in-memory surfaces.
 * Draw sends a string to a surface, and the tests read the pixels back through At, InkBox or
 * SamePixels, comparing them with glyph data, with a second drawing or with the measured cell. The
 * font engine and the application code page are shared by the whole process, so a test that
 * changes either puts it back before the next measurement depends on it. The later tests draw or
 * measure twice in a row with something changed in between, to catch an answer kept from the
 * earlier call.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <string_view>
#include <numeric>
#include <string>

#include "platform/gdi/TextOutput.hpp"
#include "platform/text/CodePage.hpp"
#include "platform/text/FontEngine.hpp"
#include "support/TestFont.hpp"
#include "text/TextTestUtil.hpp"

namespace lu {
namespace {

using test::InkBox;
using test::SamePixels;
using test::TTextSurface;

class ExtTextOut : public ::testing::Test {
 protected:
  void SetUp() override { LU_PIN_TEST_FONT(); }
  // Carries over only the name, the height and the bold style. An italic font would get the
  // upright face here, so expectations for italic text cannot be built on it.
  static std::shared_ptr<TFontFace> Face(const TLogFont& f = {}) {
    TFontRequest r;
    r.Family = f.Name;
    r.Height = f.Height;
    r.Bold = f.Style.Contains(fsBold);
    return TFontEngine::Instance().Acquire(r);
  }
  static bool Draw(TTextSurface& s, std::int32_t x, std::int32_t y, const std::string& text, unsigned options = 0,
                   const TRect* rect = nullptr) {
    return ExtTextOutA(s.dc(), x, y, options, rect, text.data(), static_cast<std::int32_t>(text.size()), nullptr);
  }
};

TEST_F(ExtTextOut, ExtentIsTheSumOfAdvancesAndTheCellHeight) {
  TTextSurface s;
  auto face = Face();
  TSize size;
  ASSERT_TRUE(GetTextExtentPoint32A(s.dc(), "Hello", 5, &size));
  std::int32_t sum = 0;
  // The cast keeps characters from 0x80 up from turning negative where char is signed.
  for (char c : std::string("Hello")) sum += face->Advance(static_cast<std::uint8_t>(c));
  EXPECT_EQ(size.cx, sum);
  EXPECT_EQ(size.cy, face->Metrics().Height);
  EXPECT_EQ(size.cy, face->Metrics().Ascent + face->Metrics().Descent);

  TSize nulTerminated;
  // A count of -1 measures up to the terminating NUL and must agree with the explicit count.
  ASSERT_TRUE(GetTextExtentPoint32A(s.dc(), "Hello", -1, &nulTerminated));
  EXPECT_EQ(nulTerminated, size);
  TSize empty;
  ASSERT_TRUE(GetTextExtentPoint32A(s.dc(), "", 0, &empty));
  // An empty text has no width but keeps the full cell height.
  EXPECT_EQ(empty, (TSize{0, size.cy}));
}

TEST_F(ExtTextOut, DrawnInkLiesInsideTheMeasuredBoxAndReachesBothEnds) {
  TTextSurface s;
  TSize size;
  GetTextExtentPoint32A(s.dc(), "Hello", 5, &size);
  ASSERT_TRUE(Draw(s, 10, 7, "Hello"));
  const TRect ink = InkBox(s.Bitmap);
  ASSERT_FALSE(ink.IsEmpty());
  EXPECT_GE(ink.Left, 10);
  EXPECT_GE(ink.Top, 7);
  EXPECT_LE(ink.Right, 10 + size.cx);
  EXPECT_LE(ink.Bottom, 7 + size.cy);
  // 'H' starts within two pixels of the pen, 'o' ends within two of the last advance.
  EXPECT_LE(ink.Left, 12);
  EXPECT_GE(ink.Right, 10 + size.cx - 2);
}

// Black on white, each pixel is 255 - coverage: the glyph lands at pen + Left, baseline - Top.
TEST_F(ExtTextOut, GlyphPixelsAreTheCoverageBlendedAtTheGlyphPlace) {
  TTextSurface s(30, 20);
  ASSERT_TRUE(Draw(s, 3, 2, "H"));
  auto face = Face();
  const TGlyph& g = face->Glyph('H');
  // An empty glyph would leave all expected pixels white, and the comparison would pass with
  // nothing drawn.
  ASSERT_GT(g.Width, 0);
  const std::int32_t left = 3 + g.Left;
  // The baseline lies one ascent below the cell's top, and Top counts upwards from the baseline to
  // the glyph's first row, so it is subtracted.
  const std::int32_t top = 2 + face->Metrics().Ascent - g.Top;
  for (std::int32_t y = 0; y < 20; ++y)
    for (std::int32_t x = 0; x < 30; ++x) {
      // Pixels outside the glyph's box keep zero coverage and must stay white, so stray ink fails
      // the test too.
      std::uint8_t coverage = 0;
      if (x >= left && x < left + g.Width && y >= top && y < top + g.Rows)
        coverage = g.Coverage[static_cast<std::size_t>((y - top) * g.Width + (x - left))];
      const std::uint8_t v = static_cast<std::uint8_t>(255 - coverage);
      ASSERT_EQ(s.At(x, y), RGB(v, v, v)) << "(" << x << ", " << y << ")";
    }
}

// The two-colour caption: one string through two clip rectangles meeting at a column.
TEST_F(ExtTextOut, TwoClipsMeetingAtAColumnJoinSeamlessly) {
  const std::string text = "Progress 42%";
  TTextSurface red(100, 20), blue(100, 20), joined(100, 20);
  red.Dc.TextColor = clRed;
  blue.Dc.TextColor = clBlue;
  Draw(red, 4, 3, text);
  Draw(blue, 4, 3, text);

  // Pick a seam that cuts through ink, so both sides of it carry glyph pixels.
  const std::int32_t seam = 4 + Face()->Measure("Progr") + 2;
  const TRect left{0, 0, seam, 20};
  const TRect right{seam, 0, 100, 20};
  joined.Dc.TextColor = clRed;
  // Both draws use the same pen position and the full string; only the clip and the colour change.
  // Starting the second draw at the seam would shift its glyphs.
  Draw(joined, 4, 3, text, ETO_CLIPPED, &left);
  joined.Dc.TextColor = clBlue;
  Draw(joined, 4, 3, text, ETO_CLIPPED, &right);

  EXPECT_TRUE(SamePixels(joined.Bitmap, red.Bitmap, 0, seam));
  EXPECT_TRUE(SamePixels(joined.Bitmap, blue.Bitmap, seam, 100));
  // Ink is required in the column on either side of the seam; two blank columns would join without
  // proving anything.
  bool inkLeft = false, inkRight = false;
  for (std::int32_t y = 0; y < 20; ++y) {
    inkLeft |= joined.At(seam - 1, y) != 0xFFFFFF;
    inkRight |= joined.At(seam, y) != 0xFFFFFF;
  }
  EXPECT_TRUE(inkLeft && inkRight) << "the seam does not cut through a glyph";
}

TEST_F(ExtTextOut, OpaqueOptionFillsTheRectangleWhateverTheBackgroundMode) {
  for (std::int32_t mode : {TRANSPARENT, OPAQUE}) {
    TTextSurface s(40, 30);
    s.Dc.BkMode = mode;
    // Colours read back with red in the lowest byte, so yellow, which is red and green, appears as
    // 0x00FFFF.
    s.Dc.BkColor = clYellow;
    const TRect r{5, 6, 25, 20};
    // No text is needed for a fill: a null pointer with a count of 0 succeeds, whereas a null
    // pointer with a positive count is refused.
    ASSERT_TRUE(ExtTextOutA(s.dc(), 0, 0, ETO_OPAQUE, &r, nullptr, 0, nullptr));
    for (std::int32_t y = 0; y < 30; ++y)
      for (std::int32_t x = 0; x < 40; ++x)
        ASSERT_EQ(s.At(x, y), r.Contains({x, y}) ? TColorRef(0x00FFFF) : TColorRef(0xFFFFFF))
            << "mode " << mode << " (" << x << ", " << y << ")";
  }
}

TEST_F(ExtTextOut, OpaqueModeFillsTheTextCellTransparentModeLeavesIt) {
  TSize size;
  TTextSurface probe;
  GetTextExtentPoint32A(probe.dc(), "ab", 2, &size);
  const TRect cell = Bounds(6, 4, size.cx, size.cy);

  TTextSurface opaque(60, 30), transparent(60, 30);
  opaque.Dc.BkMode = OPAQUE;
  opaque.Dc.BkColor = clLime;
  // The background colour is set although the mode stays transparent, so a fill made by mistake
  // would show up as lime.
  transparent.Dc.BkColor = clLime;
  Draw(opaque, 6, 4, "ab");
  Draw(transparent, 6, 4, "ab");
  for (std::int32_t y = 0; y < 30; ++y)
    for (std::int32_t x = 0; x < 60; ++x) {
      const TColorRef o = opaque.At(x, y), t = transparent.At(x, y);
      // Three cases: outside the cell both surfaces stay white, inside it the opaque one is pure
      // lime wherever the transparent one has no ink, and pixels under ink are not compared, since
      // there the glyph blends with different backgrounds.
      if (!cell.Contains({x, y})) {
        ASSERT_EQ(o, 0xFFFFFFu) << "opaque fill outside the cell at (" << x << ", " << y << ")";
        ASSERT_EQ(t, 0xFFFFFFu);
      } else if (t == 0xFFFFFFu) {
        ASSERT_EQ(o, 0x00FF00u) << "no background at (" << x << ", " << y << ")";
      }
      ASSERT_NE(t, 0x00FF00u);
    }
}

TEST_F(ExtTextOut, NoneTextColourDrawsNoGlyphsButStillTheBackground) {
  TTextSurface s(60, 30);
  s.Dc.TextColor = clNone;
  Draw(s, 2, 2, "Hello");
  EXPECT_TRUE(InkBox(s.Bitmap).IsEmpty());

  s.Dc.BkMode = OPAQUE;
  s.Dc.BkColor = clRed;
  Draw(s, 2, 2, "Hello");
  TSize size;
  GetTextExtentPoint32A(s.dc(), "Hello", 5, &size);
  const TRect cell = Bounds(2, 2, size.cx, size.cy);
  // InkBox takes the red background for ink, so its box must be exactly the cell.
  EXPECT_EQ(InkBox(s.Bitmap), cell);
  // Pure red throughout the cell shows that no glyph was blended in; the box alone would not
  // reveal one.
  for (std::int32_t y = cell.Top; y < cell.Bottom; ++y)
    for (std::int32_t x = cell.Left; x < cell.Right; ++x) ASSERT_EQ(s.At(x, y), 0x0000FFu) << "(" << x << ", " << y << ")";
}

TEST_F(ExtTextOut, SystemColoursResolveInTheUnderline) {
  TTextSurface s(60, 30);
  s.Dc.TextColor = clHighlight;
  s.Dc.Font.Style = TFontStyles{fsUnderline};
  Draw(s, 2, 2, "ab");
  const TFontMetrics& m = Face()->Metrics();
  // The underline's first row. The letters "ab" have no descenders, so this row holds the bare
  // text colour across the measured width and white elsewhere.
  const std::int32_t row = 2 + m.UnderlineTop;
  TSize size;
  GetTextExtentPoint32A(s.dc(), "ab", 2, &size);
  for (std::int32_t x = 0; x < 60; ++x)
    EXPECT_EQ(s.At(x, row), x >= 2 && x < 2 + size.cx ? RGB(0, 120, 215) : 0xFFFFFFu) << "column " << x;
}

TEST_F(ExtTextOut, ThirtyTwoBitTargetKeepsOpaqueAlpha) {
  TTextSurface s(40, 20, pf32bit);
  // Byte 3 of a 32-bit pixel is its alpha. It is cleared first, so that a 255 found later must
  // have been written by the drawing.
  for (std::int32_t y = 0; y < 20; ++y)
    for (std::int32_t x = 0; x < 40; ++x) s.Bitmap.ScanLine(y)[x * 4 + 3] = 0;
  s.Dc.BkMode = OPAQUE;
  Draw(s, 1, 1, "Wg");
  TSize size;
  GetTextExtentPoint32A(s.dc(), "Wg", 2, &size);
  const TRect cell = Bounds(1, 1, size.cx, size.cy);
  // The cell must be opaque under the glyphs as well as between them, while pixels outside it keep
  // their 0.
  for (std::int32_t y = 0; y < 20; ++y)
    for (std::int32_t x = 0; x < 40; ++x)
      ASSERT_EQ(s.Bitmap.ScanLine(y)[x * 4 + 3], cell.Contains({x, y}) ? 255 : 0) << "(" << x << ", " << y << ")";
}

TEST_F(ExtTextOut, EverythingStaysInsideTheDeviceClipAtTheOrigin) {
  TTextSurface reference(80, 40), clipped(80, 40);
  // The origin shifts drawing coordinates but not the clip rectangle. The cell starts at column 10
  // and the clip at 14, so the clip removes the cell's first four columns.
  reference.Dc.Origin = clipped.Dc.Origin = {10, 5};
  reference.Dc.BkMode = clipped.Dc.BkMode = OPAQUE;
  reference.Dc.BkColor = clipped.Dc.BkColor = clAqua;
  clipped.Dc.HasClip = true;
  clipped.Dc.ClipRect = {14, 0, 30, 40};  // surface coordinates
  Draw(reference, 0, 0, "Hello world");
  Draw(clipped, 0, 0, "Hello world");
  // Origin moves the cell to (10, 5) on the surface.
  EXPECT_EQ(InkBox(reference.Bitmap).Left, 10);
  EXPECT_EQ(InkBox(reference.Bitmap).Top, 5);
  EXPECT_TRUE(SamePixels(clipped.Bitmap, reference.Bitmap, 14, 30));
  // The opaque background fills the cell up to the clip, so the box's sides are the clip's own
  // edges and not those of some letter.
  const TRect ink = InkBox(clipped.Bitmap);
  EXPECT_EQ(ink.Left, 14);
  EXPECT_EQ(ink.Right, 30);
}

TEST_F(ExtTextOut, ClippedWithoutARectangleIsNotClipped) {
  TTextSurface plain(80, 30), clippedFlag(80, 30);
  Draw(plain, 3, 3, "Caption");
  Draw(clippedFlag, 3, 3, "Caption", ETO_CLIPPED, nullptr);
  EXPECT_TRUE(SamePixels(clippedFlag.Bitmap, plain.Bitmap));
}

TEST_F(ExtTextOut, SpacingArraySetsEachPenStep) {
  TTextSurface spaced(80, 30), separate(80, 30);
  // The first step puts "b" at 2 + 20 = 22, whatever the advance of "a" is. The second step
  // follows the last character and moves nothing visible.
  const std::int32_t dx[] = {20, 20};
  ASSERT_TRUE(ExtTextOutA(spaced.dc(), 2, 2, 0, nullptr, "ab", 2, dx));
  Draw(separate, 2, 2, "a");
  Draw(separate, 22, 2, "b");
  EXPECT_TRUE(SamePixels(spaced.Bitmap, separate.Bitmap));
}

TEST_F(ExtTextOut, PositionsFarOutsideTheSurfaceDrawNothing) {
  TTextSurface s(20, 20);
  s.Dc.BkMode = OPAQUE;
  s.Dc.BkColor = clRed;
  std::string longText(1000, 'W');
  // The pen starts 647 below the largest 32-bit value and the text is a thousand letters long, so
  // adding up its width in 32 bits would overflow. Drawing nothing because all of it lies outside
  // still counts as success.
  EXPECT_TRUE(Draw(s, 2147483000, 2147483000, longText));
  // The smallest 32-bit value is written as a subtraction because 2147483648 does not fit an int
  // literal.
  EXPECT_TRUE(Draw(s, -2147483647 - 1, 0, longText));
  EXPECT_TRUE(InkBox(s.Bitmap).IsEmpty());
  // Unlike text off the surface, a missing device context or missing text with a positive count is
  // a failure.
  EXPECT_FALSE(ExtTextOutA(nullptr, 0, 0, 0, nullptr, "a", 1, nullptr));
  EXPECT_FALSE(ExtTextOutA(s.dc(), 0, 0, 0, nullptr, nullptr, 3, nullptr));
}

TEST_F(ExtTextOut, BoldIsWiderThanRegular) {
  TLogFont regular;
  TLogFont bold;
  bold.Style = TFontStyles{fsBold};
  const std::string text = "Hello world";
  EXPECT_GT(TextExtentOf(bold, text).cx, TextExtentOf(regular, text).cx);
  // Checks the file as well as the width: the bold request must lead to the pinned bold face
  // itself.
  EXPECT_EQ(TFontEngine::Instance().ResolveFaceFile(TFontRequest{"Tahoma", -11, true, false, false}).Path,
            test::kTestFontBold);
}

// Measuring the same text in the same font again may reuse the last answer; a change of anything
// the extent comes from must be measured anew. Each case measures its first text in the default
// font under cp1252, then its own state straight after; expected widths are sums of the advances
// of the face each state resolves to.
TEST_F(ExtTextOut, ExtentFollowsEveryChangeOfWhatItIsMeasuredFrom) {
  // Looks the face up at the moment of the call, so the same font gives another sum once other
  // files are pinned. It takes bytes as cp1252 characters.
  const auto advances = [](const TLogFont& f, std::string_view bytes) {
    const std::shared_ptr<TFontFace> face = Face(f);
    std::int32_t sum = 0;
    for (char c : bytes) sum += face->Advance(static_cast<std::uint8_t>(c));
    return sum;
  };
  const TLogFont plain;
  TLogFont larger, bold;
  larger.Height = -15;
  bold.Style = TFontStyles{fsBold};
  TFontEngine& engine = TFontEngine::Instance();
  // Puts the bold file in the regular slot, so an unchanged plain font measures differently.
  TPinnedFaceFiles boldOnly;
  boldOnly.Regular = test::kTestFontBold;
  struct TCase {
    const char* Name;
    std::string First;
    TLogFont Font;
    std::string Text;
    TCodePage CodePage;
    std::function<void()> Before;  // what changes besides the font, the text and the code page
    // Called after Before has run; a width stored in the table would still come from the old face.
    std::function<std::int32_t()> Width;
  };
  const std::string eAcute = "\xC3\xA9";  // U+00E9 in UTF-8, two characters in cp1252
  const TCase cases[] = {
      {"nothing", "Hello", plain, "Hello", cpWindows1252, {}, [&] { return advances(plain, "Hello"); }},
      {"other letters, same length", "Hello", plain, "Hillo", cpWindows1252, {},
       [&] { return advances(plain, "Hillo"); }},
      {"longer text", "Hello", plain, "Hello!", cpWindows1252, {}, [&] { return advances(plain, "Hello!"); }},
      {"larger font", "Hello", larger, "Hello", cpWindows1252, {}, [&] { return advances(larger, "Hello"); }},
      {"bold font", "Hello", bold, "Hello", cpWindows1252, {}, [&] { return advances(bold, "Hello"); }},
      {"UTF-8 code page", eAcute, plain, eAcute, cpUtf8, {}, [&] { return advances(plain, "\xE9"); }},
      {"other faces pinned", "Hello", plain, "Hello", cpWindows1252, [&] { engine.PinFaceFiles(boldOnly); },
       [&] { return advances(plain, "Hello"); }},
  };
  // The code page is process-wide, so it is kept here and restored after the loop.
  const TCodePage codePage = ApplicationCodePage();
  for (const TCase& k : cases) {
    SCOPED_TRACE(k.Name);
    // Reset on each pass, since the case before may have left UTF-8 in force.
    SetApplicationCodePage(cpWindows1252);
    const std::int32_t first = advances(plain, k.First);
    // Checks the first answer and also leaves it behind as the one a stale lookup would repeat.
    ASSERT_EQ(TextExtentOf(plain, k.First).cx, first);
    if (k.Before) k.Before();
    SetApplicationCodePage(k.CodePage);
    const std::int32_t width = k.Width();
    // The first case repeats the same measurement on purpose, so it alone may keep its width. For
    // the others an equal width would hide a stale answer.
    if (&k != &cases[0]) {
      EXPECT_NE(width, first) << "the case changes nothing";
    }
    EXPECT_EQ(TextExtentOf(k.Font, k.Text).cx, width);
    // Drops whatever files the case pinned, then pins the test font again, so the next case starts
    // from the same face.
    engine.PinFaceFiles(std::nullopt);
    ASSERT_EQ(test::PinTestFont(), "");
  }
  SetApplicationCodePage(codePage);
}

// A clipped line is the unclipped line cut at the clip: the clip's edge put at every column and
// row across the ink and just outside it, for each of the four edges in turn.
TEST_F(ExtTextOut, ClippedTextIsTheWholeLineCutAtEveryEdge) {
  // Pixels inside the clip are expected from whole, those outside from blank, so the same loop
  // finds both missing and surplus ink.
  TTextSurface whole, blank;
  ASSERT_TRUE(Draw(whole, 5, 5, "Hello"));
  const TRect ink = InkBox(whole.Bitmap);
  ASSERT_FALSE(ink.IsEmpty());
  const std::int32_t w = whole.Bitmap.Width(), h = whole.Bitmap.Height();
  for (int edge = 0; edge < 4; ++edge) {
    const bool across = edge < 2;  // a left or right edge moves across the columns
    // Runs from one before the ink to one past it, both included. For the left edge the first
    // position keeps the whole text and the last one removes it all.
    for (std::int32_t at = (across ? ink.Left : ink.Top) - 1; at <= (across ? ink.Right : ink.Bottom) + 1; ++at) {
      // In the order left, right, top, bottom, matching edge; the other three sides stay at the
      // surface's borders.
      const TRect clips[] = {Rect(at, 0, w, h), Rect(0, 0, at, h), Rect(0, at, w, h), Rect(0, 0, w, at)};
      const TRect& clip = clips[edge];
      TTextSurface cut;
      ASSERT_TRUE(Draw(cut, 5, 5, "Hello", ETO_CLIPPED, &clip));
      for (std::int32_t y = 0; y < h; ++y) {
        for (std::int32_t x = 0; x < w; ++x) {
          const TColorRef want = clip.Contains(Point(x, y)) ? whole.At(x, y) : blank.At(x, y);
          ASSERT_EQ(cut.At(x, y), want) << "edge " << edge << " at " << at << ", pixel " << x << "," << y;
        }
      }
    }
  }
}

// Text goes out in the font of each call: drawn straight after text in another font it has the
// pixels it has when drawn with nothing looked up before.
TEST_F(ExtTextOut, TextDrawsInTheFontOfEachCall) {
  TLogFont larger, bold, italic;
  larger.Height = -15;
  bold.Style = TFontStyles{fsBold};
  italic.Style = TFontStyles{fsItalic};
  for (const TLogFont& font : {larger, bold, italic}) {
    TFontEngine::Instance().PinFaceFiles(std::nullopt);  // nothing looked up is kept past this
    ASSERT_EQ(test::PinTestFont(), "");
    // The comparison picture, drawn as the first text after the engine was reset.
    TTextSurface fresh;
    fresh.Dc.Font = font;
    ASSERT_TRUE(Draw(fresh, 5, 5, "Hello"));
    TTextSurface before, after;
    // Draws in the default font just before, so that a face kept from this call would show up in
    // the next drawing.
    ASSERT_TRUE(Draw(before, 5, 5, "Hello"));
    after.Dc.Font = font;
    ASSERT_TRUE(Draw(after, 5, 5, "Hello"));
    EXPECT_TRUE(SamePixels(after.Bitmap, fresh.Bitmap)) << font.Height << " " << font.Style.Contains(fsBold);
    // Guards the check above: if both fonts gave the same pixels, a wrongly kept face would go
    // unnoticed.
    EXPECT_FALSE(SamePixels(after.Bitmap, before.Bitmap)) << "the font changes nothing";
  }
}

TEST_F(ExtTextOut, SettersReturnThePreviousValue) {
  TTextSurface s;
  // A new surface starts out transparent, with black text on white, as the first answers here and
  // below show.
  EXPECT_EQ(SetBkMode(s.dc(), OPAQUE), TRANSPARENT);
  EXPECT_EQ(SetBkMode(s.dc(), 99), 0);  // not a mode: nothing changes
  // Still the mode from the first call, so the refused value left no trace.
  EXPECT_EQ(GetBkMode(s.dc()), OPAQUE);
  EXPECT_EQ(SetTextColor(s.dc(), clRed), clBlack);
  EXPECT_EQ(GetTextColor(s.dc()), clRed);
  EXPECT_EQ(SetBkColor(s.dc(), clBtnFace), clWhite);
  // A system colour comes back as it was set, not as the RGB value it stands for.
  EXPECT_EQ(GetBkColor(s.dc()), clBtnFace);
}

}  // namespace
}  // namespace lu

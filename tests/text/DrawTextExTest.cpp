/*
 * Checks DrawTextExA mostly by comparing pixels. A drawing test renders once through Format and
 * once through Out, which calls ExtTextOutA at a position worked out in the test, and SamePixels
 * then compares the two surfaces. Expected positions, cut points and wrap widths are measured with
 * the face held in FFace, so the tests carry no glyph widths of their own. That works only if the
 * font is pinned before the face is acquired and the surfaces draw with the same face. Single
 * placements are table-driven; ellipses, measuring, wrapping, clipping, prefixes, tabs, margins
 * and refused arguments have tests of their own.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/gdi/TextOutput.hpp"
#include "platform/text/FontEngine.hpp"
#include "support/TestFont.hpp"
#include "text/TextTestUtil.hpp"

namespace lu {
namespace {

using test::InkBox;
using test::SamePixels;
using test::TTextSurface;

class DrawTextEx : public ::testing::Test {
 protected:
  void SetUp() override {
    // Pinning comes first, so that the default request below resolves to the test font. The
    // measured widths match the drawn ones only while a default request and a new surface lead to
    // the same face.
    LU_PIN_TEST_FONT();
    FFace = TFontEngine::Instance().Acquire(TFontRequest{});
  }
  std::int32_t Width(const std::string& s) { return FFace->Measure(s); }
  std::int32_t LineHeight() { return FFace->Metrics().Height; }

  // Text and rectangle are taken by value, so what DT_CALCRECT writes into the rectangle is lost
  // to the caller. Tests that look at the adjusted rectangle call DrawTextExA directly.
  static std::int32_t Format(TTextSurface& s, std::string text, TRect r, unsigned format, void* params = nullptr) {
    return DrawTextExA(s.dc(), text.data(), static_cast<std::int32_t>(text.size()), &r, format, params);
  }
  // ETO_CLIPPED is passed only together with a rectangle; without one the reference is drawn
  // whole.
  static void Out(TTextSurface& s, std::int32_t x, std::int32_t y, const std::string& text, const TRect* clip = nullptr) {
    ExtTextOutA(s.dc(), x, y, clip ? ETO_CLIPPED : 0, clip, text.data(), static_cast<std::int32_t>(text.size()),
                nullptr);
  }

  std::shared_ptr<TFontFace> FFace;
};

// One row of the placement table. The function pointers compute the expectation from the rectangle
// and the measured text, so a row holds no pixel positions that depend on the font.
struct TPlacementCase {
  const char* Name;
  unsigned Format;
  // Where the text's cell lands, from the rectangle and the text's size.
  std::int32_t (*X)(const TRect&, std::int32_t w);
  std::int32_t (*Y)(const TRect&, std::int32_t h);
  // What DrawTextExA answers.
  std::int32_t (*Result)(const TRect&, std::int32_t h);
  TRect Rect;
};

std::int32_t AtLeft(const TRect& r, std::int32_t) { return r.Left; }
// Takes the floor of half the spare room, also when it is negative, where plain integer division
// would round towards zero. With a width of 101 and a text of 44, d is 57 and the shift is 28;
// with a width of 11, d is -33 and the shift is -17, not -16.
std::int32_t Centred(const TRect& r, std::int32_t w) {
  const std::int32_t d = r.Width() - w;
  return r.Left + (d >= 0 ? d / 2 : -((-d + 1) / 2));  // halves rounded down
}
std::int32_t AtRight(const TRect& r, std::int32_t w) { return r.Right - w; }
std::int32_t AtTop(const TRect& r, std::int32_t) { return r.Top; }
// Reuses the horizontal arithmetic by passing top and bottom as left and right, so both axes round
// the same way.
std::int32_t Middle(const TRect& r, std::int32_t h) { return Centred(TRect{r.Top, 0, r.Bottom, 0}, h); }
std::int32_t AtBottom(const TRect& r, std::int32_t h) { return r.Bottom - h; }
std::int32_t TextHeightResult(const TRect&, std::int32_t h) { return h; }
// With vertical centring the answer runs from the rectangle's top to the text's bottom, not just
// over the text. For a height of 41 and a line of 13 the text starts 14 down, which gives 27.
std::int32_t OffsetToBottom(const TRect& r, std::int32_t h) { return Middle(r, h) - r.Top + h; }
// Bottom-aligned text ends at the rectangle's bottom, so the distance from the top to the text's
// end is the full height.
std::int32_t WholeHeight(const TRect& r, std::int32_t) { return r.Height(); }

// GoogleTest finds this overload through the argument's namespace and prints the row's name in
// failures instead of its raw bytes.
void PrintTo(const TPlacementCase& c, std::ostream* os) { *os << c.Name; }

class DrawTextPlacement : public DrawTextEx, public ::testing::WithParamInterface<TPlacementCase> {};

// The rectangle is 101 x 41: odd room on both axes, so a wrong halving is off by one.
TEST_P(DrawTextPlacement, PutsTheCellWhereTheArithmeticSays) {
  const TPlacementCase& c = GetParam();
  const std::string text = "Hi there";
  TTextSurface drawn(160, 70), expected(160, 70);
  // DT_NOCLIP is added because the reference is drawn unclipped; the overflowing row would
  // otherwise differ at the rectangle's edges.
  const std::int32_t result = Format(drawn, text, c.Rect, c.Format | DT_NOCLIP);
  Out(expected, c.X(c.Rect, Width(text)), c.Y(c.Rect, LineHeight()), text);
  EXPECT_TRUE(SamePixels(drawn.Bitmap, expected.Bitmap));
  EXPECT_EQ(result, c.Result(c.Rect, LineHeight()));
}

// The lambda turns Name into the test's name, so names must be unique and hold only letters,
// digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    Table, DrawTextPlacement,
    ::testing::Values(
        TPlacementCase{"LeftTop", DT_LEFT | DT_TOP, AtLeft, AtTop, TextHeightResult, {10, 5, 111, 46}},
        TPlacementCase{"Centre", DT_CENTER, Centred, AtTop, TextHeightResult, {10, 5, 111, 46}},
        TPlacementCase{"Right", DT_RIGHT, AtRight, AtTop, TextHeightResult, {10, 5, 111, 46}},
        TPlacementCase{"VCentre", DT_VCENTER | DT_SINGLELINE, AtLeft, Middle, OffsetToBottom, {10, 5, 111, 46}},
        TPlacementCase{"Bottom", DT_BOTTOM | DT_SINGLELINE, AtLeft, AtBottom, WholeHeight, {10, 5, 111, 46}},
        TPlacementCase{"CentreBoth", DT_CENTER | DT_VCENTER | DT_SINGLELINE, Centred, Middle, OffsetToBottom,
                       {10, 5, 111, 46}},
        // Narrower than the text: the centred text starts left of the rectangle.
        TPlacementCase{"CentreOverflowing", DT_CENTER, Centred, AtTop, TextHeightResult, {60, 5, 71, 46}},
        // Vertical placement needs a single line.
        TPlacementCase{"VCentreMultiLineIsTop", DT_VCENTER, AtLeft, AtTop, TextHeightResult, {10, 5, 111, 46}}),
    [](const ::testing::TestParamInfo<TPlacementCase>& param) { return std::string(param.param.Name); });

TEST_F(DrawTextEx, EndEllipsisFitsTheRectangleAndEndsInDots) {
  const std::string text = "The quick brown fox";
  const TRect r{0, 0, 60, 20};
  // The longest head that leaves room for the dots, worked out from the advances.
  std::string expected = text;
  while (!expected.empty() && Width(expected) + Width("...") > r.Width()) expected.pop_back();
  expected += "...";
  // An uncut text would be exactly three characters longer than the original, so a smaller size
  // proves that at least one character was dropped.
  ASSERT_LT(expected.size(), text.size() + 3) << "the text should not fit";
  ASSERT_LE(Width(expected), r.Width());

  TTextSurface drawn(100, 20), reference(100, 20);
  Format(drawn, text, r, DT_END_ELLIPSIS);
  Out(reference, 0, 0, expected);
  EXPECT_TRUE(SamePixels(drawn.Bitmap, reference.Bitmap));
  EXPECT_LE(InkBox(drawn.Bitmap).Right, r.Right);
}

// A caption drawn with the end ellipsis alone: each line is cut on its own, lines stay lines.
TEST_F(DrawTextEx, EndEllipsisAloneCutsEachLine) {
  const TRect r{6, 2, 70, 60};
  TTextSurface drawn(100, 60), reference(100, 60);
  // The carriage return and line feed together make one break: the second line is expected a
  // single line height down.
  Format(drawn, "A caption far too long\r\nShort", r, DT_END_ELLIPSIS);
  std::string first = "A caption far too long";
  while (Width(first) + Width("...") > r.Width()) first.pop_back();
  Out(reference, 6, 2, first + "...", &r);
  Out(reference, 6, 2 + LineHeight(), "Short", &r);
  EXPECT_TRUE(SamePixels(drawn.Bitmap, reference.Bitmap));
}

TEST_F(DrawTextEx, PathEllipsisKeepsTheFileName) {
  const std::string text = "C:\\Program Files\\Lumira\\readme.txt";
  // The rectangle is exactly as wide as the wanted result, so one more character in the head would
  // no longer fit.
  const TRect r{0, 0, Width("C:\\Pro...\\readme.txt"), 20};
  TTextSurface drawn(200, 20), reference(200, 20);
  Format(drawn, text, r, DT_PATH_ELLIPSIS | DT_SINGLELINE);
  // Only the part before the last backslash is shortened; the dots and the file name are counted
  // in full at each step.
  std::string head = "C:\\Program Files\\Lumira";
  while (Width(head) + Width("...\\readme.txt") > r.Width()) head.pop_back();
  // Ties the loop to the head used for the rectangle's width, so a slip in either shows up here
  // and not as a pixel difference.
  EXPECT_EQ(head, "C:\\Pro");
  Out(reference, 0, 0, head + "...\\readme.txt", &r);
  EXPECT_TRUE(SamePixels(drawn.Bitmap, reference.Bitmap));
}

TEST_F(DrawTextEx, CalcRectMeasuresAndDrawsNothing) {
  TTextSurface s(100, 60);
  std::string text = "ab\r\ncdef";
  TRect r{5, 7, 6, 8};
  // A length of -1 makes the text run to its terminating NUL. The rectangle starts as a single
  // pixel, so its right and bottom must come from the measuring.
  const std::int32_t h = DrawTextExA(s.dc(), text.data(), -1, &r, DT_CALCRECT, nullptr);
  EXPECT_EQ(h, 2 * LineHeight());
  EXPECT_EQ(r, (TRect{5, 7, 5 + std::max(Width("ab"), Width("cdef")), 7 + 2 * LineHeight()}));
  EXPECT_TRUE(InkBox(s.Bitmap).IsEmpty());

  // With DT_SINGLELINE the line break inside the text no longer adds a line, so the height drops
  // from two lines to one.
  TRect single{5, 7, 6, 8};
  EXPECT_EQ(DrawTextExA(s.dc(), text.data(), -1, &single, DT_CALCRECT | DT_SINGLELINE, nullptr), LineHeight());
  EXPECT_EQ(single.Bottom, 7 + LineHeight());

  // An empty text collapses the rectangle onto its top left corner, though it came in much larger.
  TRect empty{5, 7, 50, 50};
  EXPECT_EQ(DrawTextExA(s.dc(), text.data(), 0, &empty, DT_CALCRECT, nullptr), 0);
  EXPECT_EQ(empty, (TRect{5, 7, 5, 7}));
}

TEST_F(DrawTextEx, WordBreakWrapsAtSpacesWithinTheWidth) {
  const std::string text = "aaa bbb ccc";
  // The first line fits with nothing to spare, so the space at the break must not count towards
  // its width.
  const TRect r{0, 0, Width("aaa bbb"), 60};
  TRect measured = r;
  TTextSurface drawn(100, 60), reference(100, 60);
  // Measuring and drawing must agree on the number of lines. Only the returned height is compared,
  // since Format leaves measured untouched.
  EXPECT_EQ(Format(drawn, text, measured, DT_WORDBREAK | DT_CALCRECT), 2 * LineHeight());
  EXPECT_EQ(Format(drawn, text, r, DT_WORDBREAK), 2 * LineHeight());
  Out(reference, 0, 0, "aaa bbb");
  Out(reference, 0, LineHeight(), "ccc");
  EXPECT_TRUE(SamePixels(drawn.Bitmap, reference.Bitmap));
}

TEST_F(DrawTextEx, ClipsToTheRectangleUnlessNoClip) {
  const std::string text = "Wide text here";
  const TRect r{4, 4, 30, 30};
  TTextSurface clipped(120, 40), unclipped(120, 40), reference(120, 40);
  Format(clipped, text, r, 0);
  Format(unclipped, text, r, DT_NOCLIP);
  Out(reference, 4, 4, text);
  EXPECT_TRUE(SamePixels(unclipped.Bitmap, reference.Bitmap));
  // Only the columns left of the clip's edge are compared; beyond it the reference carries ink
  // that the clipped surface must lack.
  EXPECT_TRUE(SamePixels(clipped.Bitmap, reference.Bitmap, 0, 30));
  EXPECT_LE(InkBox(clipped.Bitmap).Right, 30);
  // Shows that the text really passes the edge; otherwise the clipping check above would hold
  // without any clipping.
  EXPECT_GT(InkBox(unclipped.Bitmap).Right, 30);
}

TEST_F(DrawTextEx, PrefixUnderlinesTheMarkedCharacter) {
  TTextSurface drawn(80, 20), reference(80, 20), literal(80, 20);
  Format(drawn, "&File", {2, 2, 80, 20}, 0);
  Out(reference, 2, 2, "File");
  const TFontMetrics& m = FFace->Metrics();
  // The underline is painted by hand: it spans the advance of 'F', not its ink, and its rows count
  // from the cell's top at 2.
  for (std::int32_t y = 2 + m.UnderlineTop; y < 2 + m.UnderlineTop + m.UnderlineThickness; ++y)
    for (std::int32_t x = 2; x < 2 + Width("F"); ++x) reference.Bitmap.SetPixel(x, y, 0);
  EXPECT_TRUE(SamePixels(drawn.Bitmap, reference.Bitmap));

  Format(literal, "&File", {2, 2, 80, 20}, DT_NOPREFIX);
  TTextSurface literalReference(80, 20);
  Out(literalReference, 2, 2, "&File");
  EXPECT_TRUE(SamePixels(literal.Bitmap, literalReference.Bitmap));
}

TEST_F(DrawTextEx, TabsExpandToEightAverageCharacters) {
  TTextSurface drawn(160, 20), reference(160, 20);
  Format(drawn, "a\tb", {0, 0, 160, 20}, DT_EXPANDTABS | DT_NOCLIP);
  Out(reference, 0, 0, "a");
  // The tab stop is counted from the line's start, not from the end of "a", so the width of "a"
  // plays no part.
  Out(reference, 8 * FFace->Metrics().AveCharWidth, 0, "b");
  EXPECT_TRUE(SamePixels(drawn.Bitmap, reference.Bitmap));
}

TEST_F(DrawTextEx, MarginsNarrowTheLineAndWidenTheMeasure) {
  TDrawTextParams params;
  params.iLeftMargin = 5;
  params.iRightMargin = 3;
  TTextSurface drawn(100, 20), reference(100, 20);
  Format(drawn, "Hello", {10, 0, 100, 20}, DT_LEFT, &params);
  // The rectangle's left of 10 plus the left margin of 5 puts the pen at 15.
  Out(reference, 15, 0, "Hello");
  EXPECT_TRUE(SamePixels(drawn.Bitmap, reference.Bitmap));
  EXPECT_EQ(params.uiLengthDrawn, 5u);

  std::string text = "Hello";
  TRect r{10, 0, 11, 1};
  DrawTextExA(drawn.dc(), text.data(), -1, &r, DT_CALCRECT, &params);
  // Measuring adds both margins to the text: the left edge 10, then 5, the text's width, and 3.
  EXPECT_EQ(r.Right, 10 + 5 + Width("Hello") + 3);
}

TEST_F(DrawTextEx, NullArgumentsAnswerZero) {
  TTextSurface s;
  std::string text = "x";
  TRect r{0, 0, 10, 10};
  EXPECT_EQ(DrawTextExA(nullptr, text.data(), 1, &r, 0, nullptr), 0);
  EXPECT_EQ(DrawTextExA(s.dc(), nullptr, 1, &r, 0, nullptr), 0);
  EXPECT_EQ(DrawTextExA(s.dc(), text.data(), 1, nullptr, 0, nullptr), 0);
  TDrawTextParams wrongSize;
  // A structure whose cbSize does not match is refused as a whole, although the other arguments
  // are valid.
  wrongSize.cbSize = 3;
  EXPECT_EQ(DrawTextExA(s.dc(), text.data(), 1, &r, 0, &wrongSize), 0);
}

}  // namespace
}  // namespace lu

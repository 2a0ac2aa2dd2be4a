/*
 * Runs LayoutText with a made-up advance function, so expected lines and widths follow from
 * arithmetic and no font is loaded. A table drives one parameterised test over breaks, prefixes,
 * wrapping, ellipses and tabs, comparing each line's text and width and checking that its advances
 * add up. The tests after the table cover underline positions and a long wrapped paragraph.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/text/TextLayout.hpp"

namespace lu {
namespace {

// A face where every character is 10 wide except the space (4) and the dot (3), so widths can be
// worked out by hand.
std::int32_t FakeAdvance(std::uint8_t b) {
  // Control characters count 10 as well, which is why "ab\ncd" kept on a single line is 50 wide
  // and "a\tb" with tabs unexpanded is 30.
  if (b == ' ') return 4;
  if (b == '.') return 3;
  return 10;
}

// Starts from the defaults of TLayoutOptions and changes only what the flags name. A name that
// matches no comparison is ignored without an error, so a misspelt flag leaves its case running
// with the defaults.
TLayoutOptions Options(std::int32_t width, std::initializer_list<const char*> flags = {}) {
  TLayoutOptions o;
  o.Width = width;
  // The std::string copy makes the comparisons go by content; bare pointers would be compared by
  // address.
  for (std::string f : flags) {
    if (f == "single") o.SingleLine = true;
    if (f == "wrap") o.WordBreak = true;
    if (f == "noprefix") o.Prefix = false;
    if (f == "end") o.EndEllipsis = true;
    if (f == "path") o.PathEllipsis = true;
    // Stops lie 40 apart: in "a\tb" the tab runs from 10 to 40 and the b ends at 50; in "abcd\tb"
    // it starts on the stop at 40, runs to 80 and the b ends at 90.
    if (f == "tabs") {
      o.ExpandTabs = true;
      o.TabWidth = 40;
    }
  }
  return o;
}

// Lines and Widths run in parallel, one entry per expected line, and are both empty when no line
// is expected.
struct TLayoutCase {
  const char* Name;
  std::string Text;
  TLayoutOptions Options;
  std::vector<std::string> Lines;
  std::vector<std::int32_t> Widths;
};

void PrintTo(const TLayoutCase& c, std::ostream* os) { *os << c.Name; }

class TextLayoutCases : public ::testing::TestWithParam<TLayoutCase> {};

TEST_P(TextLayoutCases, BreaksAndCutsAsWorkedOut) {
  const TLayoutCase& c = GetParam();
  const std::vector<TLayoutLine> lines = LayoutText(c.Text, c.Options, FakeAdvance);
  std::vector<std::string> texts;
  std::vector<std::int32_t> widths;
  for (const TLayoutLine& line : lines) {
    texts.push_back(line.Text);
    widths.push_back(line.Width);
    // Advances belong to the output text, not the input: the space that replaces the tab in "a b"
    // has to carry 30 for the sum to reach 50.
    std::int64_t sum = 0;
    for (std::int32_t a : line.Advances) sum += a;
    EXPECT_EQ(sum, line.Width) << "advances of \"" << line.Text << "\" do not add up to its width";
    EXPECT_EQ(line.Advances.size(), line.Text.size());
  }
  EXPECT_EQ(texts, c.Lines);
  EXPECT_EQ(widths, c.Widths);
}

// The case names become part of the test names, so GoogleTest needs them unique and made of
// letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(
    Table, TextLayoutCases,
    ::testing::Values(
        TLayoutCase{"CrLfIsOneBreak", "ab\r\ncd", Options(100), {"ab", "cd"}, {20, 20}},
        TLayoutCase{"LoneCrAndLfBreak", "ab\rcd\nef", Options(100), {"ab", "cd", "ef"}, {20, 20, 20}},
        TLayoutCase{"EmptyLineKept", "ab\n\ncd", Options(100), {"ab", "", "cd"}, {20, 0, 20}},
        TLayoutCase{"TrailingBreakOpensNoLine", "ab\n", Options(100), {"ab"}, {20}},
        TLayoutCase{"EmptyTextHasNoLines", "", Options(100), {}, {}},
        TLayoutCase{"SingleLineKeepsBreaksAsCharacters", "ab\ncd", Options(100, {"single"}), {"ab\ncd"}, {50}},
        TLayoutCase{"PrefixIsRemoved", "&File", Options(100), {"File"}, {40}},
        TLayoutCase{"DoubledPrefixIsAnAmpersand", "A&&B", Options(100), {"A&B"}, {30}},
        TLayoutCase{"NoPrefixKeepsAmpersands", "&File", Options(100, {"noprefix"}), {"&File"}, {50}},
        // "aaa bbb" is 30 + 4 + 30 = 64.
        TLayoutCase{"WrapsWhereTheNextWordPassesWidth", "aaa bbb ccc", Options(63, {"wrap"}), {"aaa", "bbb", "ccc"},
                    {30, 30, 30}},
        TLayoutCase{"WrapKeepsWhatExactlyFits", "aaa bbb ccc", Options(64, {"wrap"}), {"aaa bbb", "ccc"}, {64, 30}},
        TLayoutCase{"LongWordStaysWhole", "abcdef gh", Options(20, {"wrap"}), {"abcdef", "gh"}, {60, 20}},
        TLayoutCase{"WrapKeepsLeadingSpaces", "  ab cd", Options(100, {"wrap"}), {"  ab cd"}, {52}},
        TLayoutCase{"WrapHonoursBreaks", "ab cd\nef", Options(30, {"wrap"}), {"ab", "cd", "ef"}, {20, 20, 20}},
        TLayoutCase{"WrapIgnoredOnSingleLine", "aaa bbb", Options(30, {"wrap", "single"}), {"aaa bbb"}, {64}},
        // Keep k characters while 10k + 9 <= 50: k = 4.
        TLayoutCase{"EndEllipsisCutsToFit", "abcdefgh", Options(50, {"end"}), {"abcd..."}, {49}},
        TLayoutCase{"EndEllipsisLeavesFittingText", "abcde", Options(50, {"end"}), {"abcde"}, {50}},
        TLayoutCase{"EndEllipsisWithNoRoomIsDotsAlone", "abc", Options(5, {"end"}), {"..."}, {9}},
        TLayoutCase{"EndEllipsisPerLine", "abcdefgh\nab", Options(50, {"end"}), {"abcd...", "ab"}, {49, 20}},
        // Tail "\file" is 50, dots 9: the head keeps k while 10k + 59 <= 80, k = 2.
        TLayoutCase{"PathEllipsisKeepsTheLastPart", "C:\\dir\\file", Options(80, {"path"}), {"C:...\\file"}, {79}},
        TLayoutCase{"PathEllipsisWithoutBackslashCutsTheEnd", "abcdefgh", Options(50, {"path"}), {"abcd..."}, {49}},
        // "...\cdefghij" is 99; the end ellipsis then keeps "...\cd" (39) + dots.
        TLayoutCase{"PathThenEndEllipsis", "ab\\cdefghij", Options(50, {"path", "end"}), {"...\\cd..."}, {48}},
        TLayoutCase{"TabsJumpToStops", "a\tb", Options(100, {"tabs"}), {"a b"}, {50}},
        TLayoutCase{"TabOnAStopJumpsAWholeStop", "abcd\tb", Options(100, {"tabs"}), {"abcd b"}, {90}},
        TLayoutCase{"TabsUnexpandedAdvanceAsCharacters", "a\tb", Options(100), {"a\tb"}, {30}}),
    [](const ::testing::TestParamInfo<TLayoutCase>& param) { return std::string(param.param.Name); });

// Underlined holds positions in the line's output text, counted afresh on each line after prefixes
// are removed. The A is at 6 in the source but at 5 in "Save As"; in "&&x &y" the doubled prefix
// leaves one character, which puts the y at 3.
TEST(TextLayout, PrefixMarksTheCharacterAfterIt) {
  const auto lines = LayoutText("Save &As\n&&x &y", Options(200), FakeAdvance);
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_EQ(lines[0].Text, "Save As");
  EXPECT_EQ(lines[0].Underlined, std::vector<std::int32_t>{5});
  EXPECT_EQ(lines[1].Text, "&x y");
  EXPECT_EQ(lines[1].Underlined, std::vector<std::int32_t>{3});
}

// Without its prefix the text is 80 wide and is cut to four letters and the dots. The h stood at
// position 7, which would lie just past the seven characters that remain.
TEST(TextLayout, EllipsisDropsUnderlinesItCutsAway) {
  const auto lines = LayoutText("abcdefg&h", Options(50, {"end"}), FakeAdvance);
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_EQ(lines[0].Text, "abcd...");
  EXPECT_TRUE(lines[0].Underlined.empty());
}

TEST(TextLayout, LongParagraphWrapsIntoLinesThatFit) {
  std::string text;
  for (int i = 0; i < 2000; ++i) text += "ab ";
  const auto lines = LayoutText(text, Options(100, {"wrap"}), FakeAdvance);
  // "ab ab ab ab" is 4 * 20 + 3 * 4 = 92; a fifth word would make 116.
  ASSERT_EQ(lines.size(), 500u);
  // The 2000 words fill 500 lines of four. The last line is not compared, as the text ends in a
  // space there.
  for (std::size_t i = 0; i + 1 < lines.size(); ++i) EXPECT_EQ(lines[i].Text, "ab ab ab ab");
}

}  // namespace
}  // namespace lu

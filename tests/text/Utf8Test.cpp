/*
 * Checks the UTF-8 decoder and encoder, the conversion to and from code page 1252, and the search
 * for character boundaries. Two tables drive parameterised tests: one lists the code points
 * expected from valid and broken bytes, the other the pieces a text must split into when walked
 * from either end. The encoding test reads its output back through the same decoding helper as the
 * first table.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/text/Cp1252.hpp"
#include "platform/text/TextCharacters.hpp"
#include "platform/text/Utf8.hpp"

namespace lu {
namespace {

// Bytes is filled from a string literal, so a zero byte in a case would end it early.
struct TDecodeCase {
  const char* Name;
  std::string Bytes;
  std::vector<char32_t> CodePoints;
};

void PrintTo(const TDecodeCase& c, std::ostream* os) { *os << c.Name; }

// Decodes piece by piece, broken bytes included. The loop moves on by the reported length, so each
// piece must take at least one byte.
std::vector<char32_t> DecodeAll(std::string_view text) {
  std::vector<char32_t> out;
  for (std::size_t at = 0; at < text.size();) {
    const TDecoded d = DecodeUtf8(text, at);
    EXPECT_GE(d.Length, 1u);
    out.push_back(d.CodePoint);
    at += d.Length;
  }
  return out;
}

class Utf8Decoding : public ::testing::TestWithParam<TDecodeCase> {};

TEST_P(Utf8Decoding, GivesTheCodePointsWithOneReplacementPerBrokenPiece) {
  EXPECT_EQ(DecodeAll(GetParam().Bytes), GetParam().CodePoints);
}

constexpr char32_t R = kReplacementCharacter;

// A byte that cannot continue the sequence ends the broken piece and is then looked at by itself:
// after E0 the byte 80 is not allowed, so E0 80 80 gives three replacements. "Boundaries" holds
// the first and last code points of two and three bytes and the last of four. Literals are split
// where a hex digit follows an escape, since "\x80b" would be read as one escape.
INSTANTIATE_TEST_SUITE_P(
    Table, Utf8Decoding,
    ::testing::Values(
        TDecodeCase{"Ascii", "Az", {U'A', U'z'}},
        TDecodeCase{"TwoThreeFourBytes", "\xC3\xB6\xE2\x82\xAC\xF0\x9F\x98\x80", {0xF6, 0x20AC, 0x1F600}},
        TDecodeCase{"Boundaries", "\xC2\x80\xDF\xBF\xE0\xA0\x80\xEF\xBF\xBF\xF4\x8F\xBF\xBF",
                    {0x80, 0x7FF, 0x800, 0xFFFF, 0x10FFFF}},
        TDecodeCase{"OverlongIsTwoReplacements", "\xC0\x80", {R, R}},
        TDecodeCase{"OverlongThreeByte", "\xE0\x80\x80", {R, R, R}},
        TDecodeCase{"SurrogateIsRefused", "\xED\xA0\x80x", {R, R, R, U'x'}},
        TDecodeCase{"PastTheLastCodePoint", "\xF4\x90\x80\x80", {R, R, R, R}},
        TDecodeCase{"LoneContinuation", "a\x80" "b", {U'a', R, U'b'}},
        // A truncated sequence is one replacement, and the byte that cut it starts afresh.
        TDecodeCase{"TruncatedThenAscii", "\xE2\x82" "A", {R, U'A'}},
        TDecodeCase{"TruncatedAtTheEnd", "A\xF0\x9F\x98", {U'A', R}},
        TDecodeCase{"InvalidLeadBytes", "\xFE\xFF\xF5", {R, R, R}}),
    [](const ::testing::TestParamInfo<TDecodeCase>& param) { return std::string(param.param.Name); });

// The code points take one, two, two, three and four bytes, so each encoded length is covered.
TEST(Utf8, EncodingRoundTripsAndRefusesSurrogates) {
  for (char32_t c : {char32_t{0x41}, char32_t{0xE9}, char32_t{0x3A9}, char32_t{0x3042}, char32_t{0x1F600}}) {
    std::string s;
    AppendUtf8(s, c);
    EXPECT_EQ(DecodeAll(s), std::vector<char32_t>{c});
  }
  std::string s;
  // Both calls append to the same string; the surrogate and the value past 0x10FFFF each add the
  // three bytes of U+FFFD.
  AppendUtf8(s, 0xD800);
  AppendUtf8(s, 0x110000);
  EXPECT_EQ(s, "\xEF\xBF\xBD\xEF\xBF\xBD");
}

TEST(Utf8, ConvertsToCodePage1252OnlyWhatItHolds) {
  std::string out;
  EXPECT_TRUE(Utf8ToCp1252("Gr\xC3\xB6\xC3\x9F" "e \xE2\x82\xAC", out));
  EXPECT_EQ(out, "Gr\xF6\xDF" "e \x80");
  EXPECT_FALSE(Utf8ToCp1252("\xCE\xA9", out));       // Greek capital omega
  EXPECT_FALSE(Utf8ToCp1252("e\xCC\x81", out));      // a combining accent
  EXPECT_FALSE(Utf8ToCp1252("\xC3", out));           // broken
  EXPECT_FALSE(Utf8ToCp1252("\xEF\xBF\xBD", out));   // U+FFFD stands for no byte
  // 0x81 has no character in the code page and comes out as U+FFFD.
  EXPECT_EQ(Cp1252ToUtf8("\x80\xF6\x81"), "\xE2\x82\xAC\xC3\xB6\xEF\xBF\xBD");
  // Every assigned byte goes there and back.
  for (int b = 0; b < 256; ++b) {
    const char32_t u = Cp1252ToUnicode(static_cast<std::uint8_t>(b));
    // Unassigned bytes all decode to the replacement character, which has no way back to a byte.
    if (u == kReplacementCharacter) continue;
    EXPECT_EQ(UnicodeToCp1252(u), static_cast<std::uint8_t>(b)) << b;
  }
}

struct TCharacterCase {
  const char* Name;
  std::string Text;
  std::vector<std::string> Characters;
};

void PrintTo(const TCharacterCase& c, std::ostream* os) { *os << c.Name; }

class Utf8Characters : public ::testing::TestWithParam<TCharacterCase> {};

// Both walks must give the same list, so a boundary found going forward is also found going
// backward. The backward walk meets the last character first and therefore inserts at the front.
TEST_P(Utf8Characters, AreFoundWholeForwardAndBackward) {
  const TCharacterCase& c = GetParam();
  std::vector<std::string> forward;
  for (std::size_t at = 0; at < c.Text.size();) {
    const std::size_t end = CharacterEnd(cpUtf8, c.Text, at);
    forward.push_back(c.Text.substr(at, end - at));
    at = end;
  }
  EXPECT_EQ(forward, c.Characters);
  std::vector<std::string> backward;
  for (std::size_t at = c.Text.size(); at > 0;) {
    const std::size_t start = CharacterStartBefore(cpUtf8, c.Text, at);
    backward.insert(backward.begin(), c.Text.substr(start, at - start));
    at = start;
  }
  EXPECT_EQ(backward, c.Characters);
}

// The joined emoji is 4 + 3 + 4 bytes, held together as one character by the joiner in the middle.
// The four flag letters split into two pairs of 8 bytes instead of one run of 16.
INSTANTIATE_TEST_SUITE_P(
    Table, Utf8Characters,
    ::testing::Values(
        TCharacterCase{"Ascii", "ab", {"a", "b"}},
        TCharacterCase{"AccentStaysOnItsLetter", "e\xCC\x81x", {"e\xCC\x81", "x"}},
        TCharacterCase{"TwoMarks", "a\xCC\x81\xCC\xA3" "b", {"a\xCC\x81\xCC\xA3", "b"}},
        TCharacterCase{"ArabicVowelMark", "\xD8\xA8\xD9\x8E\xD8\xA8", {"\xD8\xA8\xD9\x8E", "\xD8\xA8"}},
        TCharacterCase{"JoinedEmoji", "\xF0\x9F\x91\xA9\xE2\x80\x8D\xF0\x9F\x92\xBB!",
                       {"\xF0\x9F\x91\xA9\xE2\x80\x8D\xF0\x9F\x92\xBB", "!"}},
        TCharacterCase{"FlagsPairUp", "\xF0\x9F\x87\xA9\xF0\x9F\x87\xAA\xF0\x9F\x87\xAB\xF0\x9F\x87\xB7",
                       {"\xF0\x9F\x87\xA9\xF0\x9F\x87\xAA", "\xF0\x9F\x87\xAB\xF0\x9F\x87\xB7"}},
        TCharacterCase{"CrLfIsOne", "a\r\nb", {"a", "\r\n", "b"}},
        TCharacterCase{"BrokenBytesStandAlone", "a\xE2\x82" "b\x80", {"a", "\xE2\x82", "b", "\x80"}},
        TCharacterCase{"JapaneseWithSoundMark", "\xE3\x81\x8B\xE3\x82\x99\xE3\x81\x82",
                       {"\xE3\x81\x8B\xE3\x82\x99", "\xE3\x81\x82"}}),
    [](const ::testing::TestParamInfo<TCharacterCase>& param) { return std::string(param.param.Name); });

// The same three bytes form one character in the UTF-8 table; here each byte stands alone, so the
// first ends at 1 and the last starts at 2.
TEST(TextCharacters, CodePage1252IsOneBytePerCharacter) {
  const std::string text = "e\xCC\x81";
  EXPECT_EQ(CharacterEnd(cpWindows1252, text, 0), 1u);
  EXPECT_EQ(CharacterStartBefore(cpWindows1252, text, 3), 2u);
}

}  // namespace
}  // namespace lu

/*
 * Checks the literal tables of ten enumerations against copies written out by hand. The first test
 * walks the whole table list by index and converts each literal back to its ordinal; the others
 * take up one-byte size, case-insensitive reading, and rejection of unknown text. A literal that
 * is renamed, added or moved in the tables fails here until the copy is changed too.
 */
#include <gtest/gtest.h>

#include <string_view>
#include <vector>

#include "types/LuTypes.hpp"

namespace lu {
namespace {

// Form files store these literals, so both their spelling and their ordinals are fixed.
TEST(LuTypes, LiteralTablesInDeclarationOrder) {
  struct TCase {
    const TEnumInfo& Info;
    std::string_view TypeName;
    std::vector<std::string_view> Literals;
  };
  const TCase cases[] = {
      {EnumInfo<TLuCheckStates>(), "TLuCheckStates", {"ecCheckOver", "ecCheck", "ecUnCheckOver", "ecUnCheck", "ecDown"}},
      {EnumInfo<TLuMouseStates>(), "TLuMouseStates", {"emUp", "emDown", "emEnter", "emLeave", "emDisabled"}},
      {EnumInfo<TLuBorders>(),
       "TLuBorders",
       {"ebNone", "ebRound", "ebSingle", "ebSunken", "ebDeepSunken", "ebRaised", "ebFatRaised"}},
      {EnumInfo<TLuFillStyles>(), "TLuFillStyles", {"efDashed", "efSolid"}},
      {EnumInfo<TLuGradientStyles>(), "TLuGradientStyles", {"egHorizontal", "egVertical"}},
      {EnumInfo<TLuDirection>(), "TLuDirection", {"edForward", "edReverse"}},
      {EnumInfo<TLuAnimateFx>(), "TLuAnimateFx", {"efxNone", "efx1", "efx2", "efx3", "efx4", "efx5"}},
      {EnumInfo<TLuArrangement>(), "TLuArrangement", {"eaHorizontal", "eaVertical"}},
      {EnumInfo<TLuTextEllipsis>(), "TLuTextEllipsis", {"etlNone", "etlEndEllipsis", "etlPathEllipsis"}},
      {EnumInfo<TLuFadeFx>(),
       "TLuFadeFx",
       {"efxfTween", "efxfTweenFade", "efxfFade1", "efxfFade2", "efxfInvert", "efxfGreyscale", "efxfMess", "efxfFlash",
        "efxfBuild", "efxfColour1", "efxfColour2"}},
  };
  const auto all = LuTypesEnumInfos();
  // Fatal on purpose: the loop indexes both lists with the same i, so unequal lengths must stop
  // the test first.
  ASSERT_EQ(all.size(), std::size(cases));
  for (std::size_t i = 0; i < std::size(cases); ++i) {
    const TCase& c = cases[i];
    SCOPED_TRACE(std::string(c.TypeName));
    // Compares addresses, so the list has to hold the very objects EnumInfo returns, not equal
    // copies.
    EXPECT_EQ(all[i], &c.Info);
    EXPECT_EQ(c.Info.TypeName, c.TypeName);
    ASSERT_EQ(c.Info.Literals.size(), c.Literals.size());
    for (std::size_t o = 0; o < c.Literals.size(); ++o) {
      EXPECT_EQ(c.Info.Literals[o], c.Literals[o]);
      // No table has an ordinal 99, so a conversion that reports success without writing its
      // result is caught.
      std::size_t back = 99;
      EXPECT_TRUE(LiteralToOrdinal(c.Info, c.Literals[o], back));
      EXPECT_EQ(back, o);
    }
    EXPECT_EQ(FindEnumInfo(all, c.TypeName), &c.Info);
  }
}

TEST(LuTypes, EnumerationsAreOneByte) {
  // Checked while compiling: a wider enumeration breaks the build, and the test body has nothing
  // left to do.
  static_assert(sizeof(TLuCheckStates) == 1 && sizeof(TLuMouseStates) == 1 && sizeof(TLuBorders) == 1 &&
                sizeof(TLuFillStyles) == 1 && sizeof(TLuGradientStyles) == 1 && sizeof(TLuDirection) == 1 &&
                sizeof(TLuAnimateFx) == 1 && sizeof(TLuArrangement) == 1 && sizeof(TLuTextEllipsis) == 1 &&
                sizeof(TLuFadeFx) == 1);
  SUCCEED();
}

TEST(LuTypes, ColourTwoRoundTripsAsOrdinalTen) {
  TLuFadeFx fx = efxfTween;
  ASSERT_TRUE(FromLiteral("efxfColour2", fx));
  EXPECT_EQ(static_cast<int>(fx), 10);
  EXPECT_EQ(ToLiteral(static_cast<TLuFadeFx>(10)), "efxfColour2");
}

TEST(LuTypes, ReadingIgnoresCaseWritingKeepsTheSpelling) {
  const std::pair<std::string_view, TLuBorders> cases[] = {
      {"ebDeepSunken", ebDeepSunken}, {"EBDEEPSUNKEN", ebDeepSunken}, {"ebdeepsunken", ebDeepSunken}, {"EbNoNe", ebNone}};
  for (const auto& [text, value] : cases) {
    // None of the cases expects ebSingle, so a value left unwritten shows up.
    TLuBorders got = ebSingle;
    ASSERT_TRUE(FromLiteral(text, got)) << text;
    EXPECT_EQ(got, value) << text;
    // For the exact spelling this only asks for a non-empty result. For "EBDEEPSUNKEN" it asks
    // that writing does not echo the input's case.
    EXPECT_NE(ToLiteral(got), text == ToLiteral(value) ? std::string_view{} : text);
  }
  EXPECT_EQ(FindEnumInfo(LuTypesEnumInfos(), "tlufadefx"), &EnumInfo<TLuFadeFx>());
}

TEST(LuTypes, UnknownLiteralsAreRejected) {
  // Near misses: empty, one number too far, a cut-off literal, an extra digit, blanks on either
  // side, and a literal of TLuDirection.
  const std::string_view bad[] = {"", "efxfColour3", "efxfColour", "efxfColour22", " efxfTween", "efxfTween ",
                                  "edForward"};
  for (std::string_view text : bad) {
    TLuFadeFx fx = efxfFlash;
    EXPECT_FALSE(FromLiteral(text, fx)) << '"' << text << '"';
    EXPECT_EQ(fx, efxfFlash) << "left untouched";
  }
  // The last ordinal is 10, so 11 is the first value without a literal and gives empty text.
  EXPECT_EQ(ToLiteral(static_cast<TLuFadeFx>(11)), "");
  EXPECT_EQ(FindEnumInfo(LuTypesEnumInfos(), "TLuColour"), nullptr);
}

}  // namespace
}  // namespace lu

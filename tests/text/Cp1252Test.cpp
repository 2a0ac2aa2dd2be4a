#include <gtest/gtest.h>

#include "platform/text/Cp1252.hpp"

namespace lu {
namespace {

struct TCodeCase {
  std::uint8_t Byte;
  char32_t Expected;
};

class Cp1252Mapping : public ::testing::TestWithParam<TCodeCase> {};

TEST_P(Cp1252Mapping, MapsByteToCodePoint) {
  EXPECT_EQ(Cp1252ToUnicode(GetParam().Byte), GetParam().Expected) << "byte 0x" << std::hex << int(GetParam().Byte);
}

INSTANTIATE_TEST_SUITE_P(
    Table, Cp1252Mapping,
    ::testing::Values(
        // ASCII and the C0 controls pass through.
        TCodeCase{0x00, 0x0000}, TCodeCase{0x09, 0x0009}, TCodeCase{0x41, 0x0041}, TCodeCase{0x7F, 0x007F},
        // The code page's own block at 0x80..0x9F, both ends and the ones controls draw most.
        TCodeCase{0x80, 0x20AC}, TCodeCase{0x82, 0x201A}, TCodeCase{0x85, 0x2026}, TCodeCase{0x8A, 0x0160},
        TCodeCase{0x8C, 0x0152}, TCodeCase{0x8E, 0x017D}, TCodeCase{0x91, 0x2018}, TCodeCase{0x92, 0x2019},
        TCodeCase{0x93, 0x201C}, TCodeCase{0x94, 0x201D}, TCodeCase{0x96, 0x2013}, TCodeCase{0x97, 0x2014},
        TCodeCase{0x99, 0x2122}, TCodeCase{0x9C, 0x0153}, TCodeCase{0x9F, 0x0178},
        // Unassigned bytes become the replacement character, not C1 controls.
        TCodeCase{0x81, 0xFFFD}, TCodeCase{0x8D, 0xFFFD}, TCodeCase{0x8F, 0xFFFD}, TCodeCase{0x90, 0xFFFD},
        TCodeCase{0x9D, 0xFFFD},
        // Latin-1 from 0xA0 on.
        TCodeCase{0xA0, 0x00A0}, TCodeCase{0xA9, 0x00A9}, TCodeCase{0xC4, 0x00C4}, TCodeCase{0xE9, 0x00E9},
        TCodeCase{0xFF, 0x00FF}));

TEST(Cp1252, NoByteMapsIntoTheC1Range) {
  for (int b = 0; b < 256; ++b) {
    const char32_t c = Cp1252ToUnicode(static_cast<std::uint8_t>(b));
    EXPECT_FALSE(c >= 0x80 && c <= 0x9F) << "byte " << b;
  }
}

// The shortcut for the general punctuation block agrees with the whole mapping, misses included.
TEST(Cp1252, GeneralPunctuationShortcutAgreesWithTheMapping) {
  for (unsigned offset = 0; offset < 64; ++offset) {
    const auto byte = UnicodeToCp1252(0x2000 + offset);
    EXPECT_EQ(Cp1252OfGeneralPunctuation(offset), byte.value_or(0)) << "U+20" << std::hex << offset;
  }
  EXPECT_EQ(Cp1252OfGeneralPunctuation(64), 0);
  EXPECT_EQ(Cp1252OfGeneralPunctuation(0xAC), 0);  // the euro sign lies beyond the block
}

}  // namespace
}  // namespace lu

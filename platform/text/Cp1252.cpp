#include "platform/text/Cp1252.hpp"

#include <array>

namespace lu {

namespace {

constexpr char32_t kUnassigned = 0xFFFD;

// 0x80..0x9F; everything else in the code page is Latin-1.
constexpr std::array<char32_t, 32> kHighControls = {
    0x20AC, kUnassigned, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,  // 80..87
    0x02C6, 0x2030,      0x0160, 0x2039, 0x0152, kUnassigned, 0x017D, kUnassigned,  // 88..8F
    kUnassigned, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,  // 90..97
    0x02DC, 0x2122,      0x0161, 0x203A, 0x0153, kUnassigned, 0x017E, 0x0178,  // 98..9F
};

}  // namespace

char32_t Cp1252ToUnicode(std::uint8_t Byte) {
  if (Byte >= 0x80 && Byte <= 0x9F) return kHighControls[Byte - 0x80];
  return Byte;
}

std::optional<std::uint8_t> UnicodeToCp1252(char32_t CodePoint) {
  if (CodePoint < 0x80 || (CodePoint >= 0xA0 && CodePoint <= 0xFF)) return static_cast<std::uint8_t>(CodePoint);
  if (CodePoint == kUnassigned) return std::nullopt;
  for (std::size_t i = 0; i < kHighControls.size(); ++i)
    if (kHighControls[i] == CodePoint) return static_cast<std::uint8_t>(0x80 + i);
  return std::nullopt;
}

}  // namespace lu

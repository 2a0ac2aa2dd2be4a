#include "platform/text/Cp1252.hpp"

namespace lu {

char32_t Cp1252ToUnicode(std::uint8_t Byte) {
  if (Byte >= 0x80 && Byte <= 0x9F) return cp1252_detail::kHighControls[Byte - 0x80];
  return Byte;
}

std::optional<std::uint8_t> UnicodeToCp1252(char32_t CodePoint) {
  if (CodePoint < 0x80 || (CodePoint >= 0xA0 && CodePoint <= 0xFF)) return static_cast<std::uint8_t>(CodePoint);
  // The inverse of kHighControls, as a switch the compiler turns into a search: UTF-8 text of
  // the code page (dashes, quotes, the euro sign) is measured through here.
  switch (CodePoint) {
    case 0x20AC: return 0x80;
    case 0x201A: return 0x82;
    case 0x0192: return 0x83;
    case 0x201E: return 0x84;
    case 0x2026: return 0x85;
    case 0x2020: return 0x86;
    case 0x2021: return 0x87;
    case 0x02C6: return 0x88;
    case 0x2030: return 0x89;
    case 0x0160: return 0x8A;
    case 0x2039: return 0x8B;
    case 0x0152: return 0x8C;
    case 0x017D: return 0x8E;
    case 0x2018: return 0x91;
    case 0x2019: return 0x92;
    case 0x201C: return 0x93;
    case 0x201D: return 0x94;
    case 0x2022: return 0x95;
    case 0x2013: return 0x96;
    case 0x2014: return 0x97;
    case 0x02DC: return 0x98;
    case 0x2122: return 0x99;
    case 0x0161: return 0x9A;
    case 0x203A: return 0x9B;
    case 0x0153: return 0x9C;
    case 0x017E: return 0x9E;
    case 0x0178: return 0x9F;
    default: return std::nullopt;
  }
}

}  // namespace lu

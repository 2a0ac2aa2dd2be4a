#pragma once
// Code page 1252, the single-byte encoding strings hold unless the application chose UTF-8.
#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>

namespace lu {

namespace cp1252_detail {

inline constexpr char32_t kUnassigned = 0xFFFD;

// 0x80..0x9F; everything else in the code page is Latin-1.
inline constexpr std::array<char32_t, 32> kHighControls = {
    0x20AC, kUnassigned, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,  // 80..87
    0x02C6, 0x2030,      0x0160, 0x2039, 0x0152, kUnassigned, 0x017D, kUnassigned,  // 88..8F
    kUnassigned, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,  // 90..97
    0x02DC, 0x2122,      0x0161, 0x203A, 0x0153, kUnassigned, 0x017E, 0x0178,  // 98..9F
};

// The bytes of U+2000..U+203F, 0 where the code page has none, worked out from the table above.
inline constexpr std::array<std::uint8_t, 64> kGeneralPunctuationBytes = [] {
  std::array<std::uint8_t, 64> bytes{};
  for (std::size_t i = 0; i < kHighControls.size(); ++i) {
    const char32_t c = kHighControls[i];
    if (c >= 0x2000 && c < 0x2000 + bytes.size()) bytes[c - 0x2000] = static_cast<std::uint8_t>(0x80 + i);
  }
  return bytes;
}();

}  // namespace cp1252_detail

// The Unicode code point of a cp1252 byte. 0x00..0x7F and 0xA0..0xFF are Latin-1; 0x80..0x9F
// follow the code page's own table, and its five unassigned bytes (0x81, 0x8D, 0x8F, 0x90, 0x9D)
// become U+FFFD so that they show as the face's replacement glyph rather than a C1 control.
char32_t Cp1252ToUnicode(std::uint8_t Byte);

// The cp1252 byte of a code point, or nothing when the code page has no such character. U+FFFD
// has no byte of its own (it only stands for the unassigned ones).
std::optional<std::uint8_t> UnicodeToCp1252(char32_t CodePoint);

// The same for U+2000 + Offset (Offset < 64, the general punctuation block that holds the code
// page's dashes, quotes, bullet, ellipsis and daggers), 0 when it has none: UTF-8 text is
// measured through here without decoding these characters in full.
inline std::uint8_t Cp1252OfGeneralPunctuation(unsigned Offset) {
  return Offset < cp1252_detail::kGeneralPunctuationBytes.size() ? cp1252_detail::kGeneralPunctuationBytes[Offset] : 0;
}

}  // namespace lu

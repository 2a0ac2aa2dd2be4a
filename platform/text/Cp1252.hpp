#pragma once
// Code page 1252, the single-byte encoding strings hold unless the application chose UTF-8.
#include <cstdint>
#include <optional>

namespace lu {

// The Unicode code point of a cp1252 byte. 0x00..0x7F and 0xA0..0xFF are Latin-1; 0x80..0x9F
// follow the code page's own table, and its five unassigned bytes (0x81, 0x8D, 0x8F, 0x90, 0x9D)
// become U+FFFD so that they show as the face's replacement glyph rather than a C1 control.
char32_t Cp1252ToUnicode(std::uint8_t Byte);

// The cp1252 byte of a code point, or nothing when the code page has no such character. U+FFFD
// has no byte of its own (it only stands for the unassigned ones).
std::optional<std::uint8_t> UnicodeToCp1252(char32_t CodePoint);

}  // namespace lu

#pragma once
// UTF-8 as the application's code page holds it: decoding that never fails (a byte that does not
// start a well-formed sequence, and the valid start of a broken one, read as one U+FFFD, as the
// Unicode standard's "maximal subpart" practice has it), encoding, and conversion to and from
// code page 1252.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace lu {

inline constexpr char32_t kReplacementCharacter = 0xFFFD;

struct TDecoded {
  char32_t CodePoint = kReplacementCharacter;
  std::size_t Length = 1;  // bytes taken, at least 1 while text remains
};

// The character at Text[At] (At < Text.size()).
TDecoded DecodeUtf8(std::string_view Text, std::size_t At);

// Appends the UTF-8 form of CodePoint (surrogates and values past U+10FFFF as U+FFFD).
void AppendUtf8(std::string& Out, char32_t CodePoint);

// Whether every byte is below 0x80 (text that reads alike in both code pages).
bool IsAscii(std::string_view Text);

// The same characters in code page 1252 when each of them has a byte there; false otherwise
// (a malformed sequence included), leaving Out unspecified.
bool Utf8ToCp1252(std::string_view Text, std::string& Out);

// Each cp1252 byte as its character in UTF-8 (the unassigned bytes as U+FFFD).
std::string Cp1252ToUtf8(std::string_view Text);

}  // namespace lu

#pragma once
// UTF-8 as the application's code page holds it: decoding that never fails (a byte that does not
// start a well-formed sequence, and the valid start of a broken one, read as one U+FFFD, as the
// Unicode standard's "maximal subpart" practice has it), encoding, and conversion to and from
// code page 1252.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "platform/text/Cp1252.hpp"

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

// The cp1252 byte of the character that starts at Text[At] (At < Text.size()) and how many bytes
// it takes; Length is 0 when the code page has no byte for it or the sequence is malformed. Latin-1
// letters and the code page's dashes and quotes are told from their bytes without decoding them.
struct TCp1252Character {
  std::uint8_t Byte = 0;
  std::size_t Length = 0;
};
// The same by decoding the character in full.
TCp1252Character DecodedCp1252Character(std::string_view Text, std::size_t At);
// Inline: measuring UTF-8 text calls it for every character beyond ASCII.
inline TCp1252Character Cp1252CharacterAt(std::string_view Text, std::size_t At) {
  const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(Text[At + i]); };
  const auto continuation = [](unsigned char c) { return (c & 0xC0) == 0x80; };
  const unsigned char lead = byte(0);
  const std::size_t left = Text.size() - At;
  if (lead < 0x80) return {lead, 1};
  // Latin-1 letters (C2 A0..C3 BF) are the common case and their own bytes.
  if ((lead == 0xC2 || lead == 0xC3) && left >= 2 && continuation(byte(1))) {
    const unsigned latin1 = ((lead & 0x1Fu) << 6) | (byte(1) & 0x3Fu);
    if (latin1 >= 0xA0) return {static_cast<std::uint8_t>(latin1), 2};
  }
  // Dashes and quotes (E2 80 80..E2 80 BF, U+2000..U+203F).
  if (lead == 0xE2 && left >= 3 && byte(1) == 0x80 && continuation(byte(2))) {
    if (const std::uint8_t single = Cp1252OfGeneralPunctuation(byte(2) & 0x3Fu)) return {single, 3};
  }
  return DecodedCp1252Character(Text, At);
}

// Each cp1252 byte as its character in UTF-8 (the unassigned bytes as U+FFFD).
std::string Cp1252ToUtf8(std::string_view Text);

}  // namespace lu

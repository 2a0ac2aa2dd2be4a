/*
 * Decodes and encodes UTF-8 one character at a time, and builds the code page 1252 conversions on
 * those two steps. Walking a string means decoding at an offset and moving on by the returned
 * length, which DecodeUtf8 keeps at 1 or more even for malformed bytes. The cp1252 lookup instead
 * gives length 0 for a character it cannot map, so a caller has to stop there.
 */
#include "platform/text/Utf8.hpp"

#include "platform/text/Cp1252.hpp"

#include <cstring>

namespace lu {

namespace {

bool Continuation(unsigned char c) { return (c & 0xC0) == 0x80; }

}  // namespace

TDecoded DecodeUtf8(std::string_view Text, std::size_t At) {
  const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(Text[At + i]); };
  const unsigned char lead = byte(0);
  if (lead < 0x80) return {lead, 1};
  std::size_t length = 0;
  char32_t value = 0;
  // The second byte's range excludes overlong forms, surrogates and values past U+10FFFF.
  unsigned char low = 0x80, high = 0xBF;
  if (lead >= 0xC2 && lead <= 0xDF) {
    length = 2;
    value = lead & 0x1Fu;
  } else if (lead >= 0xE0 && lead <= 0xEF) {
    length = 3;
    value = lead & 0x0Fu;
    if (lead == 0xE0) low = 0xA0;
    if (lead == 0xED) high = 0x9F;
  } else if (lead >= 0xF0 && lead <= 0xF4) {
    length = 4;
    value = lead & 0x07u;
    if (lead == 0xF0) low = 0x90;
    if (lead == 0xF4) high = 0x8F;
  } else {
    // Stray continuation bytes, C0, C1 and F5 to FF end up here and are consumed one at a time.
    return {kReplacementCharacter, 1};
  }
  for (std::size_t i = 1; i < length; ++i) {
    // i counts the bytes accepted so far, so the byte that breaks the sequence is left for the
    // next call: E2 82 41 gives U+FFFD with length 2, then 'A'.
    if (At + i >= Text.size()) return {kReplacementCharacter, i};
    const unsigned char c = byte(i);
    if (i == 1 ? (c < low || c > high) : !Continuation(c)) return {kReplacementCharacter, i};
    // Six more bits per continuation byte: E2 82 AC goes from 0x2 to 0x82 to 0x20AC.
    value = (value << 6) | (c & 0x3Fu);
  }
  return {value, length};
}

void AppendUtf8(std::string& Out, char32_t CodePoint) {
  if ((CodePoint >= 0xD800 && CodePoint <= 0xDFFF) || CodePoint > 0x10FFFF) CodePoint = kReplacementCharacter;
  if (CodePoint < 0x80) {
    Out += static_cast<char>(CodePoint);
  } else if (CodePoint < 0x800) {
    Out += static_cast<char>(0xC0 | (CodePoint >> 6));
    Out += static_cast<char>(0x80 | (CodePoint & 0x3F));
  } else if (CodePoint < 0x10000) {
    Out += static_cast<char>(0xE0 | (CodePoint >> 12));
    Out += static_cast<char>(0x80 | ((CodePoint >> 6) & 0x3F));
    Out += static_cast<char>(0x80 | (CodePoint & 0x3F));
  } else {
    Out += static_cast<char>(0xF0 | (CodePoint >> 18));
    Out += static_cast<char>(0x80 | ((CodePoint >> 12) & 0x3F));
    Out += static_cast<char>(0x80 | ((CodePoint >> 6) & 0x3F));
    Out += static_cast<char>(0x80 | (CodePoint & 0x3F));
  }
}

bool IsAscii(std::string_view Text) {
  // Eight bytes at a time: this runs before every text call in the UTF-8 code page.
  std::size_t i = 0;
  for (; i + 8 <= Text.size(); i += 8) {
    std::uint64_t word;
    // memcpy reads the word at whatever alignment the text has.
    std::memcpy(&word, Text.data() + i, 8);
    if ((word & 0x8080808080808080ull) != 0) return false;
  }
  for (; i < Text.size(); ++i)
    if (static_cast<unsigned char>(Text[i]) >= 0x80) return false;
  return true;
}

TCp1252Character DecodedCp1252Character(std::string_view Text, std::size_t At) {
  const TDecoded d = DecodeUtf8(Text, At);
  // A genuine U+FFFD in the text is refused just like a malformed sequence.
  const auto single = d.CodePoint == kReplacementCharacter ? std::nullopt : UnicodeToCp1252(d.CodePoint);
  if (!single) return {};
  return {*single, d.Length};
}

bool Utf8ToCp1252(std::string_view Text, std::string& Out) {
  Out.clear();
  Out.reserve(Text.size());
  for (std::size_t at = 0; at < Text.size();) {
    const TCp1252Character c = Cp1252CharacterAt(Text, at);
    // Without this return, a length of 0 would keep the loop at the same offset for ever.
    if (c.Length == 0) return false;
    Out += static_cast<char>(c.Byte);
    at += c.Length;
  }
  return true;
}

std::string Cp1252ToUtf8(std::string_view Text) {
  std::string out;
  out.reserve(Text.size());
  for (char c : Text) AppendUtf8(out, Cp1252ToUnicode(static_cast<std::uint8_t>(c)));
  return out;
}

}  // namespace lu

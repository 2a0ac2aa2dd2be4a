/*
 * Converts string characters between a form file's #codes and the application's code page, and
 * finds where long strings may be cut. Reading a code and cutting a piece follow Utf8CodePage(),
 * while quoting takes its input as UTF-8 regardless. A character whose code would read back as a
 * different one is quoted raw.
 */
#include "platform/streaming/FormStrings.hpp"

#include <algorithm>

#include "platform/text/CodePage.hpp"
#include "platform/text/Cp1252.hpp"
#include "platform/text/Utf8.hpp"

namespace lu {

namespace {

bool Printable(char32_t c) { return c >= 0x20 && c < 0x7F; }

bool Unassigned1252(std::uint32_t byte) { return Cp1252ToUnicode(static_cast<std::uint8_t>(byte)) == kReplacementCharacter; }

}  // namespace

// Codes up to 255 count as code page 1252 bytes in both modes: under UTF-8, #128 becomes U+20AC,
// and under 1252, #8364 becomes byte 0x80. Out is unchanged on failure.
bool AppendFormCharacterCode(std::string& Out, std::uint32_t Code, std::string& Error) {
  const std::string name = "character code #" + std::to_string(Code);
  if (!Utf8CodePage()) {
    if (Code <= 0xFF) {
      Out += static_cast<char>(static_cast<unsigned char>(Code));
      return true;
    }
    if (const auto byte = UnicodeToCp1252(Code)) {
      Out += static_cast<char>(*byte);
      return true;
    }
    Error = name + " has no character in code page 1252 (the UTF-8 code page reads it)";
    return false;
  }
  if (Code <= 0xFF) {
    // The five bytes code page 1252 leaves unassigned read as the C1 controls of the same number,
    // as the window system converts them.
    AppendUtf8(Out, Unassigned1252(Code) ? Code : Cp1252ToUnicode(static_cast<std::uint8_t>(Code)));
    return true;
  }
  if ((Code >= 0xD800 && Code <= 0xDFFF) || Code > 0x10FFFF) {
    Error = name + " is not a Unicode character";
    return false;
  }
  AppendUtf8(Out, Code);
  return true;
}

std::string QuoteFormStringUtf8(std::string_view Text) {
  if (Text.empty()) return "''";
  std::string out;
  bool inQuote = false;
  const auto quoted = [&](std::string_view bytes) {
    if (!inQuote) out += '\'';
    inQuote = true;
    for (char c : bytes) {
      if (c == '\'') out += '\'';
      out += c;
    }
  };
  for (std::size_t at = 0; at < Text.size();) {
    const TDecoded d = DecodeUtf8(Text, at);
    const std::string_view bytes = Text.substr(at, d.Length);
    at += d.Length;
    // A genuine U+FFFD decodes to the same code point as a broken sequence, so its bytes tell them
    // apart; it is written as #65533.
    const bool malformed = d.CodePoint == kReplacementCharacter && bytes != "\xEF\xBF\xBD";
    // U+0080 written as #128 would come back as U+20AC, so it stays raw; U+0081 survives as #129.
    const bool c1 = d.CodePoint >= 0x80 && d.CodePoint <= 0x9F && !Unassigned1252(d.CodePoint);
    if (Printable(d.CodePoint) || malformed || c1) {
      quoted(bytes);
      continue;
    }
    if (inQuote) out += '\'';
    inQuote = false;
    out += '#' + std::to_string(static_cast<std::uint32_t>(d.CodePoint));
  }
  if (inQuote) out += '\'';
  return out;
}

std::size_t FormStringPieceEnd(std::string_view Text, std::size_t At, std::size_t MaxBytes) {
  std::size_t end = std::min(Text.size(), At + MaxBytes);
  if (!Utf8CodePage() || end == Text.size()) return end;
  // Back off continuation bytes to the start of the sequence they belong to.
  std::size_t cut = end;
  while (cut > At && (static_cast<unsigned char>(Text[cut]) & 0xC0) == 0x80 && end - cut < 3) --cut;
  // Backing off to At itself would give an empty piece, so the limit is used instead.
  return cut > At ? cut : end;
}

}  // namespace lu

#include "platform/text/TextCharacters.hpp"

#include <algorithm>
#include <array>
#include <utility>

#include "platform/text/Utf8.hpp"

namespace lu {

namespace {

// Code points that attach to the one before them, sorted and disjoint: the combining marks (general
// categories Mn, Mc, Me) of the Latin, Greek, Cyrillic, Hebrew, Arabic, Indic, Thai and Japanese
// blocks, the variation selectors, the emoji modifiers and tags, and the zero-width (non-)joiner.
constexpr std::array<std::pair<char32_t, char32_t>, 52> kExtenders = {{
    {0x0300, 0x036F}, {0x0483, 0x0489}, {0x0591, 0x05BD}, {0x05BF, 0x05BF}, {0x05C1, 0x05C2},
    {0x05C4, 0x05C5}, {0x05C7, 0x05C7}, {0x0610, 0x061A}, {0x064B, 0x065F}, {0x0670, 0x0670},
    {0x06D6, 0x06DC}, {0x06DF, 0x06E4}, {0x06E7, 0x06E8}, {0x06EA, 0x06ED}, {0x0711, 0x0711},
    {0x0730, 0x074A}, {0x08D3, 0x08E1}, {0x08E3, 0x08FF}, {0x0900, 0x0903}, {0x093A, 0x093C},
    {0x093E, 0x094F}, {0x0951, 0x0957}, {0x0962, 0x0963}, {0x0981, 0x0983}, {0x09BC, 0x09BC},
    {0x09BE, 0x09CD}, {0x0A01, 0x0A03}, {0x0A3C, 0x0A51}, {0x0A70, 0x0A71}, {0x0A81, 0x0A83},
    {0x0ABC, 0x0ACD}, {0x0B01, 0x0B03}, {0x0B3C, 0x0B57}, {0x0B82, 0x0B82}, {0x0BBE, 0x0BCD},
    {0x0C00, 0x0C04}, {0x0C3E, 0x0C56}, {0x0E31, 0x0E31}, {0x0E34, 0x0E3A}, {0x0E47, 0x0E4E},
    {0x1AB0, 0x1AFF}, {0x1DC0, 0x1DFF}, {0x200C, 0x200D}, {0x20D0, 0x20FF}, {0x302A, 0x302F},
    {0x3099, 0x309A}, {0xFE00, 0xFE0F}, {0xFE20, 0xFE2F}, {0xFF9E, 0xFF9F}, {0x1F3FB, 0x1F3FF},
    {0xE0020, 0xE007F}, {0xE0100, 0xE01EF},
}};

bool RegionalIndicator(char32_t c) { return c >= 0x1F1E6 && c <= 0x1F1FF; }

std::size_t Utf8CharacterEnd(std::string_view text, std::size_t at) {
  TDecoded first = DecodeUtf8(text, at);
  std::size_t end = at + first.Length;
  if (first.CodePoint == '\r') return end < text.size() && text[end] == '\n' ? end + 1 : end;
  if (first.CodePoint < 0x20) return end;
  bool pairedIndicator = false;
  char32_t previous = first.CodePoint;
  while (end < text.size()) {
    const TDecoded next = DecodeUtf8(text, end);
    const bool joins = ExtendsCharacter(next.CodePoint) || previous == 0x200D ||
                       (RegionalIndicator(previous) && RegionalIndicator(next.CodePoint) && !pairedIndicator);
    if (!joins || next.CodePoint == kReplacementCharacter) break;
    if (RegionalIndicator(next.CodePoint)) pairedIndicator = true;
    previous = next.CodePoint;
    end += next.Length;
  }
  return end;
}

}  // namespace

bool ExtendsCharacter(char32_t CodePoint) {
  if (CodePoint < 0x0300) return false;
  auto it = std::upper_bound(kExtenders.begin(), kExtenders.end(), CodePoint,
                             [](char32_t c, const std::pair<char32_t, char32_t>& r) { return c < r.first; });
  if (it == kExtenders.begin()) return false;
  --it;
  return CodePoint <= it->second;
}

std::size_t CharacterEnd(TCodePage CodePage, std::string_view Text, std::size_t At) {
  if (At >= Text.size()) return Text.size();
  if (CodePage != cpUtf8) return At + 1;
  return Utf8CharacterEnd(Text, At);
}

std::size_t CharacterStartBefore(TCodePage CodePage, std::string_view Text, std::size_t At) {
  At = std::min(At, Text.size());
  if (At == 0) return 0;
  if (CodePage != cpUtf8) return At - 1;
  // Characters are found from the start: a backward scan cannot tell a lone continuation byte
  // from the end of a sequence, nor how far a run of marks reaches.
  std::size_t start = 0;
  for (std::size_t at = 0; at < At;) {
    start = at;
    at = Utf8CharacterEnd(Text, at);
  }
  return start;
}

void DropLastCharacter(std::string& Text) { Text.resize(CharacterStartBefore(Text, Text.size())); }

}  // namespace lu

#pragma once
// Breaking a formatted text into lines: '&' prefixes, line breaks at CR/LF, word wrapping, tab
// expansion and end/path ellipses. Pure layout: widths come from a measure, so the rules can be
// exercised without a face. The layout cuts only between characters, as the measure finds them:
// single bytes for code page 1252, whole UTF-8 characters (a letter with its accents) otherwise.
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace lu {

struct TLayoutOptions {
  std::int32_t Width = 0;       // the room a line has
  bool SingleLine = false;      // CR and LF are characters, nothing wraps
  bool WordBreak = false;       // wrap at spaces where a line would pass Width
  bool ExpandTabs = false;      // tabs jump to the next multiple of TabWidth
  std::int32_t TabWidth = 0;    // in pixels; <= 0 means tabs advance like a space
  bool Prefix = true;           // '&' underlines the next character, "&&" is '&'
  bool EndEllipsis = false;     // a line wider than Width is cut and ends in "..."
  bool PathEllipsis = false;    // ... or loses characters before its last '\' instead
};

struct TLayoutLine {
  std::string Text;                     // bytes to draw (tabs already turned into spaces)
  std::vector<std::int32_t> Advances;   // the pen step after each byte (a character's step on its
                                        // first byte, 0 on the others)
  std::vector<std::int32_t> Underlined; // first bytes in Text of the characters marked by a prefix
  std::int32_t Width = 0;               // the sum of Advances
};

using TAdvanceFunction = std::function<std::int32_t(std::uint8_t)>;

// How characters are found and measured.
class TCharacterMeasure {
 public:
  virtual ~TCharacterMeasure() = default;
  // Set when every byte is a character whose step depends on it alone (code page 1252): the
  // layout then asks it byte by byte and skips the run measuring below.
  virtual const TAdvanceFunction* ByteAdvance() const { return nullptr; }
  // The end of the character that starts at Text[At] (more than At).
  virtual std::size_t CharacterEnd(std::string_view Text, std::size_t At) const = 0;
  // The pen step of each character of Line (one run of text without breaks); Starts holds where
  // each character begins, in order. Steps gets one entry per start.
  virtual void Measure(std::string_view Line, const std::vector<std::size_t>& Starts,
                       std::vector<std::int32_t>& Steps) const = 0;
};

// Every byte a character, its step given by Advance (code page 1252).

std::vector<TLayoutLine> LayoutText(std::string_view Text, const TLayoutOptions& Options,
                                    const TCharacterMeasure& Measure);
std::vector<TLayoutLine> LayoutText(std::string_view Text, const TLayoutOptions& Options,
                                    const TAdvanceFunction& Advance);

}  // namespace lu

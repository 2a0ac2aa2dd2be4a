#pragma once
// Breaking a formatted text into lines: '&' prefixes, line breaks at CR/LF, word wrapping, tab
// expansion and end/path ellipses. Pure layout: widths come from an advance function, so the rules
// can be exercised without a face.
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
  std::vector<std::int32_t> Advances;   // the pen step after each byte
  std::vector<std::int32_t> Underlined; // indices into Text marked by a prefix
  std::int32_t Width = 0;               // the sum of Advances
};

using TAdvanceFunction = std::function<std::int32_t(std::uint8_t)>;

std::vector<TLayoutLine> LayoutText(std::string_view Text, const TLayoutOptions& Options,
                                    const TAdvanceFunction& Advance);

}  // namespace lu

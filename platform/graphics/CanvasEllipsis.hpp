#pragma once
// The end ellipsis measured with a canvas: the canvas's text width of a string is the sum of its
// bytes' widths, so one measure per distinct byte serves a text of any length.
#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

#include "platform/graphics/Canvas.hpp"

namespace lu {

// The width of each byte of Text in the canvas font, as TextWidth adds them up. In the UTF-8 code
// page a character's width is on its first byte and its other bytes are 0 wide, so whatever keeps
// a number of bytes by these widths keeps whole characters.
std::vector<std::int32_t> CharAdvances(TCanvas& Canvas, std::string_view Text);

// How many leading bytes of Text stay when characters are taken off its end until the rest, followed
// by After pixels, is at most Limit wide in the canvas font (EndEllipsisKeep).
std::size_t EndEllipsisKeep(TCanvas& Canvas, std::string_view Text, std::int32_t Limit, std::int64_t After = 0);

}  // namespace lu

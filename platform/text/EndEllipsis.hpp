#pragma once
// How much of a text the end ellipsis keeps, in one pass over the characters' advances.
//
// The rule the controls follow is the character-by-character one: take the last character off
// while what is left (followed by After) is wider than Limit, the width being measured anew
// each time and saturated to 32 bits as the text calls report it. Measuring anew is quadratic
// in the length of the text; because a text's width is the sum of its characters' advances,
// the same answer comes from the total width by subtracting one advance per character taken
// off. Any advances (even negative ones) give exactly the rule's result.
#include <cstddef>
#include <cstdint>
#include <span>

namespace lu {

// The number of leading characters kept: the largest k, counting down from Advances.size(),
// for which saturate32(Advances[0] + ... + Advances[k-1] + After) <= Limit, or 0 when none is.
std::size_t EndEllipsisKeep(std::span<const std::int32_t> Advances, std::int32_t Limit, std::int64_t After = 0);

}  // namespace lu

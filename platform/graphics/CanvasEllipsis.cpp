#include "platform/graphics/CanvasEllipsis.hpp"

#include <array>
#include <optional>
#include <string>

#include "platform/gdi/TextOutput.hpp"
#include "platform/text/CodePage.hpp"
#include "platform/text/EndEllipsis.hpp"
#include "platform/text/Utf8.hpp"

namespace lu {

std::vector<std::int32_t> CharAdvances(TCanvas& Canvas, std::string_view Text) {
  if (Utf8CodePage() && !IsAscii(Text)) {
    // Characters of several bytes, measured together (shaped text joins): each character's
    // advance on its first byte, so the ellipsis keeps whole characters.
    (void)Canvas.TextWidth(std::string());  // realises the canvas font into its context
    std::vector<std::int32_t> steps(Text.size(), 0);
    if (HDC dc = Canvas.Handle()) GetTextStepsA(dc, Text.data(), static_cast<std::int32_t>(Text.size()), &steps);
    return steps;
  }
  std::array<std::optional<std::int32_t>, 256> known{};
  std::vector<std::int32_t> advances;
  advances.reserve(Text.size());
  for (char c : Text) {
    std::optional<std::int32_t>& advance = known[static_cast<std::uint8_t>(c)];
    if (!advance) advance = Canvas.TextWidth(std::string(1, c));
    advances.push_back(*advance);
  }
  return advances;
}

std::size_t EndEllipsisKeep(TCanvas& Canvas, std::string_view Text, std::int32_t Limit, std::int64_t After) {
  return EndEllipsisKeep(CharAdvances(Canvas, Text), Limit, After);
}

}  // namespace lu

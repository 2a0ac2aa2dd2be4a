#include "buttons/LuCaptionText_p.hpp"

#include "platform/gdi/TextOutput.hpp"

namespace lu::caption_text {

namespace {

// Realises the canvas font into its context and makes the text draw in Color without
// background. Returns the context, or nullptr when the canvas has nowhere to draw.
HDC PrepareText(TCanvas& Canvas, TColor Color) {
  HDC dc = Canvas.Realise();
  if (dc == nullptr) return nullptr;
  SetBkMode(dc, TRANSPARENT);
  SetTextColor(dc, Color);
  return dc;
}

}  // namespace

std::int32_t TextLength(const std::string& Text) {
  return Text.size() > 0x7FFFFFFFu ? 0x7FFFFFFF : static_cast<std::int32_t>(Text.size());
}

void DrawClipped(TCanvas& Canvas, std::int32_t X, std::int32_t Y, const TRect* Clip, const std::string& Text,
                 TColor Color) {
  if (Text.empty()) return;
  if (HDC dc = PrepareText(Canvas, Color))
    ExtTextOutA(dc, X, Y, ETO_CLIPPED, Clip, Text.data(), TextLength(Text), nullptr);
}

void DrawEndEllipsis(TCanvas& Canvas, const TRect& Bounds, const std::string& Text, TColor Color) {
  if (Text.empty()) return;
  if (HDC dc = PrepareText(Canvas, Color)) {
    std::string buffer = Text;  // DrawTextExA takes a writable string
    TRect rect = Bounds;
    DrawTextExA(dc, buffer.data(), TextLength(buffer), &rect, DT_END_ELLIPSIS, nullptr);
  }
}

}  // namespace lu::caption_text

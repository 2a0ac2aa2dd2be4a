// The canvas's text calls: thin layers over ExtTextOutA and the text measures, so that what a
// canvas measures is what it draws.
#include "platform/gdi/TextOutput.hpp"
#include "platform/graphics/Canvas.hpp"

namespace lu {

namespace {

std::int32_t LengthOf(const std::string& text) {
  // Longer strings than 2 GiB do not reach a canvas in practice; cut rather than wrap.
  return text.size() > 0x7FFFFFFFu ? 0x7FFFFFFF : static_cast<std::int32_t>(text.size());
}

}  // namespace

void TCanvas::TextOut(std::int32_t X, std::int32_t Y, const std::string& Text) {
  Changing();
  if (HDC dc = Realise()) {
    ExtTextOutA(dc, X, Y, 0, nullptr, Text.data(), LengthOf(Text), nullptr);
    TSize size;
    GetTextExtentPoint32A(dc, Text.data(), LengthOf(Text), &size);
    dc->PenPos = TPoint{static_cast<std::int32_t>(std::int64_t{X} + size.cx), Y};
  }
  Changed();
}

void TCanvas::TextRect(const TRect& R, std::int32_t X, std::int32_t Y, const std::string& Text) {
  Changing();
  if (HDC dc = Realise()) {
    unsigned options = ETO_CLIPPED;
    if (Brush()->Style() != bsClear) options |= ETO_OPAQUE;
    ExtTextOutA(dc, X, Y, options, &R, Text.data(), LengthOf(Text), nullptr);
  }
  Changed();
}

TSize TCanvas::TextExtent(const std::string& Text) {
  // Measuring realises the font into the DC as well: raw calls on Handle() that follow a
  // TextWidth draw in the font that was measured.
  if (HDC dc = Realise()) {
    TSize size;
    GetTextExtentPoint32A(dc, Text.data(), LengthOf(Text), &size);
    return size;
  }
  TLogFont font{Font()->Name(), Font()->Height(), Font()->Style(), Font()->Charset(), Font()->Pitch()};
  return TextExtentOf(font, Text);
}

std::int32_t TCanvas::TextWidth(const std::string& Text) { return TextExtent(Text).cx; }
std::int32_t TCanvas::TextHeight(const std::string& Text) { return TextExtent(Text).cy; }

}  // namespace lu

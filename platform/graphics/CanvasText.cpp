// Placeholder until the text engine lands.
#include "platform/graphics/Canvas.hpp"

namespace lu {

void TCanvas::TextOut(std::int32_t, std::int32_t, const std::string&) {}
void TCanvas::TextRect(const TRect&, std::int32_t, std::int32_t, const std::string&) {}
std::int32_t TCanvas::TextWidth(const std::string&) { return 0; }
std::int32_t TCanvas::TextHeight(const std::string&) { return 0; }
TSize TCanvas::TextExtent(const std::string&) { return {}; }

}  // namespace lu

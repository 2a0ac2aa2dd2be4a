#pragma once
// Text output shared by the button, the check box and the label. The canvas realises its font,
// text colour and background mode into the device context at every measuring or drawing call,
// and the background mode it realises follows its brush; the raw calls below therefore set the
// colour and the transparent mode on the context themselves, right before they draw, so the text
// never gets a background whatever brush the canvas holds.
#include <cstdint>
#include <string>

#include "platform/core/Types.hpp"
#include "platform/graphics/Canvas.hpp"
#include "platform/graphics/Color.hpp"
#include "platform/core/Visibility.hpp"

LUMIRA_INTERNAL_BEGIN
namespace lu::caption_text {

// The length the Win32 text calls take: strings past 2 GiB are cut rather than wrapped.
std::int32_t TextLength(const std::string& Text);

// Draws Text with its cell's top-left at (X, Y) in the canvas font and Color, without background,
// clipped to Clip (ETO_CLIPPED; with no rectangle only the DC's clip applies).
void DrawClipped(TCanvas& Canvas, std::int32_t X, std::int32_t Y, const TRect* Clip, const std::string& Text,
                 TColor Color);

// Draws Text into Bounds with DrawTextExA and DT_END_ELLIPSIS in the canvas font and Color,
// without background.
void DrawEndEllipsis(TCanvas& Canvas, const TRect& Bounds, const std::string& Text, TColor Color);

}  // namespace lu::caption_text

LUMIRA_INTERNAL_END

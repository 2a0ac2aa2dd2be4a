#pragma once
// The colours of the example skins: a dark slate body, a cyan accent and a warm second accent, so
// every control of the showcase and of the per-control examples reads as one product.
#include "platform/graphics/Color.hpp"

namespace lu::examples::palette {

inline constexpr TColorRef Key = RGB(255, 0, 255);         // cut out of shaped forms
inline constexpr TColorRef Rim = RGB(8, 10, 16);           // outermost line of a skin
inline constexpr TColorRef BodyTop = RGB(52, 60, 80);
inline constexpr TColorRef BodyBottom = RGB(27, 31, 43);
inline constexpr TColorRef Body = RGB(36, 41, 56);         // the examples' form colour
inline constexpr TColorRef Bevel = RGB(96, 108, 140);      // light edge along the top of a raised part
inline constexpr TColorRef Panel = RGB(17, 20, 28);        // sunken areas: screens, grooves
inline constexpr TColorRef PanelEdge = RGB(62, 71, 95);
inline constexpr TColorRef FaceTop = RGB(78, 88, 114);     // raised faces: buttons, boxes
inline constexpr TColorRef FaceBottom = RGB(44, 50, 68);
inline constexpr TColorRef Accent = RGB(40, 204, 226);
inline constexpr TColorRef AccentDeep = RGB(0, 118, 166);
inline constexpr TColorRef Warm = RGB(255, 176, 72);
inline constexpr TColorRef WarmDeep = RGB(232, 86, 44);
inline constexpr TColorRef Danger = RGB(226, 64, 72);
inline constexpr TColorRef Text = RGB(234, 240, 250);
inline constexpr TColorRef TextDim = RGB(146, 158, 186);

// TColor of a palette entry, for properties and fonts.
constexpr TColor Color(TColorRef c) { return static_cast<TColor>(c); }

}  // namespace lu::examples::palette

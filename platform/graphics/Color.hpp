#pragma once
// Colours as the component library keeps them: 0x00BBGGRR for an explicit colour, 0xFF0000nn for
// system colour nn (resolved through a fixed classic scheme when a pen, brush or text colour is
// realised), clNone (0x1FFFFFFF) for no colour at all and clDefault for "whatever the control uses".
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace lu {

using TColor = std::int32_t;
using TColorRef = std::uint32_t;  // a resolved 0x00BBGGRR value

constexpr TColor ColorOf(std::uint32_t v) { return static_cast<TColor>(v); }
constexpr TColorRef RGB(std::uint8_t r, std::uint8_t g, std::uint8_t b) {
  return TColorRef(r) | (TColorRef(g) << 8) | (TColorRef(b) << 16);
}
constexpr std::uint8_t GetRValue(TColorRef c) { return static_cast<std::uint8_t>(c & 0xFF); }
constexpr std::uint8_t GetGValue(TColorRef c) { return static_cast<std::uint8_t>((c >> 8) & 0xFF); }
constexpr std::uint8_t GetBValue(TColorRef c) { return static_cast<std::uint8_t>((c >> 16) & 0xFF); }

// System colour indices (the window system's COLOR_* numbers).
enum : std::int32_t {
  COLOR_SCROLLBAR = 0, COLOR_BACKGROUND = 1, COLOR_ACTIVECAPTION = 2, COLOR_INACTIVECAPTION = 3,
  COLOR_MENU = 4, COLOR_WINDOW = 5, COLOR_WINDOWFRAME = 6, COLOR_MENUTEXT = 7, COLOR_WINDOWTEXT = 8,
  COLOR_CAPTIONTEXT = 9, COLOR_ACTIVEBORDER = 10, COLOR_INACTIVEBORDER = 11, COLOR_APPWORKSPACE = 12,
  COLOR_HIGHLIGHT = 13, COLOR_HIGHLIGHTTEXT = 14, COLOR_BTNFACE = 15, COLOR_BTNSHADOW = 16,
  COLOR_GRAYTEXT = 17, COLOR_BTNTEXT = 18, COLOR_INACTIVECAPTIONTEXT = 19, COLOR_BTNHIGHLIGHT = 20,
  COLOR_3DDKSHADOW = 21, COLOR_3DLIGHT = 22, COLOR_INFOTEXT = 23, COLOR_INFOBK = 24,
  COLOR_HOTLIGHT = 26, COLOR_GRADIENTACTIVECAPTION = 27, COLOR_GRADIENTINACTIVECAPTION = 28,
  COLOR_MENUHILIGHT = 29, COLOR_MENUBAR = 30,
};

constexpr TColor clSystemColor = ColorOf(0xFF000000u);

constexpr TColor clBlack = ColorOf(0x000000), clMaroon = ColorOf(0x000080), clGreen = ColorOf(0x008000),
                 clOlive = ColorOf(0x008080), clNavy = ColorOf(0x800000), clPurple = ColorOf(0x800080),
                 clTeal = ColorOf(0x808000), clGray = ColorOf(0x808080), clSilver = ColorOf(0xC0C0C0),
                 clRed = ColorOf(0x0000FF), clLime = ColorOf(0x00FF00), clYellow = ColorOf(0x00FFFF),
                 clBlue = ColorOf(0xFF0000), clFuchsia = ColorOf(0xFF00FF), clAqua = ColorOf(0xFFFF00),
                 clLtGray = ColorOf(0xC0C0C0), clDkGray = ColorOf(0x808080), clWhite = ColorOf(0xFFFFFF),
                 clMoneyGreen = ColorOf(0xC0DCC0), clSkyBlue = ColorOf(0xF0CAA6),
                 clCream = ColorOf(0xF0FBFF), clMedGray = ColorOf(0xA4A0A0);

constexpr TColor clScrollBar = clSystemColor | COLOR_SCROLLBAR;
constexpr TColor clBackground = clSystemColor | COLOR_BACKGROUND;
constexpr TColor clActiveCaption = clSystemColor | COLOR_ACTIVECAPTION;
constexpr TColor clInactiveCaption = clSystemColor | COLOR_INACTIVECAPTION;
constexpr TColor clMenu = clSystemColor | COLOR_MENU;
constexpr TColor clWindow = clSystemColor | COLOR_WINDOW;
constexpr TColor clWindowFrame = clSystemColor | COLOR_WINDOWFRAME;
constexpr TColor clMenuText = clSystemColor | COLOR_MENUTEXT;
constexpr TColor clWindowText = clSystemColor | COLOR_WINDOWTEXT;
constexpr TColor clCaptionText = clSystemColor | COLOR_CAPTIONTEXT;
constexpr TColor clActiveBorder = clSystemColor | COLOR_ACTIVEBORDER;
constexpr TColor clInactiveBorder = clSystemColor | COLOR_INACTIVEBORDER;
constexpr TColor clAppWorkSpace = clSystemColor | COLOR_APPWORKSPACE;
constexpr TColor clHighlight = clSystemColor | COLOR_HIGHLIGHT;
constexpr TColor clHighlightText = clSystemColor | COLOR_HIGHLIGHTTEXT;
constexpr TColor clBtnFace = clSystemColor | COLOR_BTNFACE;
constexpr TColor clBtnShadow = clSystemColor | COLOR_BTNSHADOW;
constexpr TColor clGrayText = clSystemColor | COLOR_GRAYTEXT;
constexpr TColor clBtnText = clSystemColor | COLOR_BTNTEXT;
constexpr TColor clInactiveCaptionText = clSystemColor | COLOR_INACTIVECAPTIONTEXT;
constexpr TColor clBtnHighlight = clSystemColor | COLOR_BTNHIGHLIGHT;
constexpr TColor cl3DDkShadow = clSystemColor | COLOR_3DDKSHADOW;
constexpr TColor cl3DLight = clSystemColor | COLOR_3DLIGHT;
constexpr TColor clInfoText = clSystemColor | COLOR_INFOTEXT;
constexpr TColor clInfoBk = clSystemColor | COLOR_INFOBK;
constexpr TColor clHotLight = clSystemColor | COLOR_HOTLIGHT;
constexpr TColor clGradientActiveCaption = clSystemColor | COLOR_GRADIENTACTIVECAPTION;
constexpr TColor clGradientInactiveCaption = clSystemColor | COLOR_GRADIENTINACTIVECAPTION;
constexpr TColor clMenuHighlight = clSystemColor | COLOR_MENUHILIGHT;
constexpr TColor clMenuBar = clSystemColor | COLOR_MENUBAR;

constexpr TColor clNone = ColorOf(0x1FFFFFFF);
constexpr TColor clDefault = ColorOf(0x20000000);

// The fixed scheme behind the system colours; unknown indices give black.
TColorRef GetSysColor(std::int32_t Index);
// A colour as 0x00BBGGRR: system colours resolved, explicit colours unchanged (clNone and
// clDefault come back as they are; callers that draw treat clNone as "draw nothing").
TColorRef ColorToRGB(TColor Color);

// Colour names for form files ("clRed", "clBtnFace"); nullopt where the colour has no name.
std::optional<std::string_view> ColorToIdent(TColor Color);
std::optional<TColor> IdentToColor(std::string_view Ident);

}  // namespace lu

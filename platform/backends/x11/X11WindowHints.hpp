#pragma once
// What a form's border style, border icons and caption become for the window manager: the Motif
// hints (frame decorations and the functions the manager offers), whether the size is fixed, and
// the caption in the two encodings the window properties take. Free of Xlib so it can be checked
// without a server.
#include <cstdint>
#include <string>

#include "platform/runtime/UiTypes.hpp"

namespace lu {

// The _MOTIF_WM_HINTS property, five 32-bit items as window managers read them.
struct TMotifWmHints {
  std::uint32_t Flags = 0;
  std::uint32_t Functions = 0;
  std::uint32_t Decorations = 0;
  std::int32_t InputMode = 0;
  std::uint32_t InputStatus = 0;  // not "Status": Xlib defines that as a macro
  friend bool operator==(const TMotifWmHints&, const TMotifWmHints&) = default;
};

constexpr std::uint32_t MWM_HINTS_FUNCTIONS = 1u << 0;
constexpr std::uint32_t MWM_HINTS_DECORATIONS = 1u << 1;
constexpr std::uint32_t MWM_FUNC_RESIZE = 1u << 1;
constexpr std::uint32_t MWM_FUNC_MOVE = 1u << 2;
constexpr std::uint32_t MWM_FUNC_MINIMIZE = 1u << 3;
constexpr std::uint32_t MWM_FUNC_MAXIMIZE = 1u << 4;
constexpr std::uint32_t MWM_FUNC_CLOSE = 1u << 5;
constexpr std::uint32_t MWM_DECOR_BORDER = 1u << 1;
constexpr std::uint32_t MWM_DECOR_RESIZEH = 1u << 2;
constexpr std::uint32_t MWM_DECOR_TITLE = 1u << 3;
constexpr std::uint32_t MWM_DECOR_MENU = 1u << 4;
constexpr std::uint32_t MWM_DECOR_MINIMIZE = 1u << 5;
constexpr std::uint32_t MWM_DECOR_MAXIMIZE = 1u << 6;

// bsNone: no decorations at all. Bordered styles get border and title; the sizeable ones the
// resize handles; the system menu brings the menu and the close function; minimize and maximize
// need the system menu and are not offered by dialogs and tool windows, as on the desktop the
// controls were designed for. Every style may be moved (the form skin moves a bsNone form).
TMotifWmHints MotifHintsFor(TFormBorderStyle Style, TBorderIcons Icons);

// Styles whose size the user cannot change: the window gets equal minimum and maximum sizes.
bool IsFixedSizeStyle(TFormBorderStyle Style);

// A cp1252 caption as Latin-1 for WM_NAME (a STRING property): the bytes without a Latin-1
// character become '?'.
std::string Cp1252ToLatin1(const std::string& Text);

// A caption in the application's code page as UTF-8 for _NET_WM_NAME (malformed bytes as U+FFFD),
// and as Latin-1 for WM_NAME (a character without a Latin-1 byte, marks and all, as one '?').
std::string CaptionAsUtf8(const std::string& Caption);
std::string CaptionAsLatin1(const std::string& Caption);

}  // namespace lu

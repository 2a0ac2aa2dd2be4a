#pragma once
// Text output on a device context with the window system's calls and flag values. Text is in the
// application's code page (1252, or UTF-8 shaped and cut by whole characters), drawn in the DC's font (TLogFont) with its text colour; coordinates are logical (the
// DC's Origin is added) and everything is clipped to DeviceClip(). Glyphs are anti-aliased and
// blended in the text colour; measuring and drawing use the same whole-pixel advances.
#include <cstdint>
#include <string_view>
#include <vector>

#include "platform/core/Types.hpp"
#include "platform/gdi/DeviceContext.hpp"

namespace lu {

// ExtTextOutA options.
constexpr unsigned ETO_OPAQUE = 0x0002;
constexpr unsigned ETO_CLIPPED = 0x0004;
constexpr unsigned ETO_RTLREADING = 0x0080;  // UTF-8 text: a right-to-left paragraph

// DrawTextExA formats.
constexpr unsigned DT_TOP = 0x00000000;
constexpr unsigned DT_LEFT = 0x00000000;
constexpr unsigned DT_CENTER = 0x00000001;
constexpr unsigned DT_RIGHT = 0x00000002;
constexpr unsigned DT_VCENTER = 0x00000004;
constexpr unsigned DT_BOTTOM = 0x00000008;
constexpr unsigned DT_WORDBREAK = 0x00000010;
constexpr unsigned DT_SINGLELINE = 0x00000020;
constexpr unsigned DT_EXPANDTABS = 0x00000040;
constexpr unsigned DT_TABSTOP = 0x00000080;
constexpr unsigned DT_NOCLIP = 0x00000100;
constexpr unsigned DT_EXTERNALLEADING = 0x00000200;
constexpr unsigned DT_CALCRECT = 0x00000400;
constexpr unsigned DT_NOPREFIX = 0x00000800;
constexpr unsigned DT_INTERNAL = 0x00001000;
constexpr unsigned DT_EDITCONTROL = 0x00002000;
constexpr unsigned DT_PATH_ELLIPSIS = 0x00004000;
constexpr unsigned DT_END_ELLIPSIS = 0x00008000;
constexpr unsigned DT_MODIFYSTRING = 0x00010000;
constexpr unsigned DT_RTLREADING = 0x00020000;
constexpr unsigned DT_WORD_ELLIPSIS = 0x00040000;
constexpr unsigned DT_HIDEPREFIX = 0x00100000;
constexpr unsigned DT_PREFIXONLY = 0x00200000;

struct TTextMetric {
  std::int32_t tmHeight = 0;
  std::int32_t tmAscent = 0;
  std::int32_t tmDescent = 0;
  std::int32_t tmInternalLeading = 0;
  std::int32_t tmExternalLeading = 0;
  std::int32_t tmAveCharWidth = 0;
  std::int32_t tmMaxCharWidth = 0;
};

// DrawTextExA's optional parameters. Tab length is in average character widths.
struct TDrawTextParams {
  std::uint32_t cbSize = sizeof(TDrawTextParams);
  std::int32_t iTabLength = 8;
  std::int32_t iLeftMargin = 0;
  std::int32_t iRightMargin = 0;
  std::uint32_t uiLengthDrawn = 0;
};

// Each returns the previous value; a null DC changes nothing and returns 0.
std::int32_t SetBkMode(HDC Dc, std::int32_t Mode);
std::int32_t GetBkMode(HDC Dc);
TColor SetTextColor(HDC Dc, TColor Color);
TColor GetTextColor(HDC Dc);
TColor SetBkColor(HDC Dc, TColor Color);
TColor GetBkColor(HDC Dc);

bool GetTextMetricsA(HDC Dc, TTextMetric* Metric);
// Width = the sum of the advances, height = the cell height (also for an empty string).
// Count < 0 means Str is NUL-terminated.
bool GetTextExtentPoint32A(HDC Dc, const char* Str, std::int32_t Count, TSize* Size);

// The pen step of each byte of Str as the whole string is measured: a character's step on its
// first byte and 0 on the bytes after it (UTF-8), so the steps add up to the string's width and
// a cut after whole characters leaves what the steps before it add up to. Count < 0: NUL-terminated.
bool GetTextStepsA(HDC Dc, const char* Str, std::int32_t Count, std::vector<std::int32_t>* Steps);

// The same measures for a logical font without a device context.
TTextMetric TextMetricsOf(const TLogFont& Font);
TSize TextExtentOf(const TLogFont& Font, std::string_view Text);
std::vector<std::int32_t> TextStepsOf(const TLogFont& Font, std::string_view Text);

// Draws with the text cell's top-left at (X, Y). ETO_OPAQUE fills Rect with the background colour
// first; ETO_CLIPPED clips the text to Rect (both need a Rect). In OPAQUE background mode the text
// cell is filled with the background colour. Dx, when given, holds the pen step after each
// character. clNone as text colour draws no glyphs. Count < 0 means NUL-terminated.
bool ExtTextOutA(HDC Dc, std::int32_t X, std::int32_t Y, unsigned Options, const TRect* Rect, const char* Str,
                 std::int32_t Count, const std::int32_t* Dx);

// Formats Str into Rect. Returns the height of the text (with DT_VCENTER or DT_BOTTOM: the offset
// from Rect's top to the bottom of the text), 0 on a null argument. DT_CALCRECT measures only and
// sets Rect's right and bottom. Params may be nullptr or a TDrawTextParams. Str is not modified.
std::int32_t DrawTextExA(HDC Dc, char* Str, std::int32_t Count, TRect* Rect, unsigned Format, void* Params);

}  // namespace lu

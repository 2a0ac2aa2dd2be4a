/*
 * Turns stored colours into drawable 0x00BBGGRR values and converts colours to and from their
 * names, using two constant tables and no changing state. ColorToRGB recognises a system colour by
 * its top byte and hands the low byte to GetSysColor, which indexes the scheme. The two name
 * functions search one shared table from the front, so its order settles which name a value gets.
 */
#include "platform/graphics/Color.hpp"

#include <array>

namespace lu {
namespace {

struct NamedColor {
  TColor Value;
  std::string_view Name;
};

// The array size has to follow the list: an extra entry does not compile, while a missing one
// leaves a black entry with no name at the end. clLtGray and clDkGray are not listed; their values
// equal clSilver and clGray, so ColorToIdent gives those names.
constexpr std::array<NamedColor, 52> kColorNames{{
    {clBlack, "clBlack"}, {clMaroon, "clMaroon"}, {clGreen, "clGreen"}, {clOlive, "clOlive"},
    {clNavy, "clNavy"}, {clPurple, "clPurple"}, {clTeal, "clTeal"}, {clGray, "clGray"},
    {clSilver, "clSilver"}, {clRed, "clRed"}, {clLime, "clLime"}, {clYellow, "clYellow"},
    {clBlue, "clBlue"}, {clFuchsia, "clFuchsia"}, {clAqua, "clAqua"}, {clWhite, "clWhite"},
    {clMoneyGreen, "clMoneyGreen"}, {clSkyBlue, "clSkyBlue"}, {clCream, "clCream"},
    {clMedGray, "clMedGray"}, {clActiveBorder, "clActiveBorder"}, {clActiveCaption, "clActiveCaption"},
    {clAppWorkSpace, "clAppWorkSpace"}, {clBackground, "clBackground"}, {clBtnFace, "clBtnFace"},
    {clBtnHighlight, "clBtnHighlight"}, {clBtnShadow, "clBtnShadow"}, {clBtnText, "clBtnText"},
    {clCaptionText, "clCaptionText"}, {clDefault, "clDefault"},
    {clGradientActiveCaption, "clGradientActiveCaption"},
    {clGradientInactiveCaption, "clGradientInactiveCaption"}, {clGrayText, "clGrayText"},
    {clHighlight, "clHighlight"}, {clHighlightText, "clHighlightText"}, {clHotLight, "clHotLight"},
    {clInactiveBorder, "clInactiveBorder"}, {clInactiveCaption, "clInactiveCaption"},
    {clInactiveCaptionText, "clInactiveCaptionText"}, {clInfoBk, "clInfoBk"},
    {clInfoText, "clInfoText"}, {clMenu, "clMenu"}, {clMenuBar, "clMenuBar"},
    {clMenuHighlight, "clMenuHighlight"}, {clMenuText, "clMenuText"}, {clNone, "clNone"},
    {clScrollBar, "clScrollBar"}, {cl3DDkShadow, "cl3DDkShadow"}, {cl3DLight, "cl3DLight"},
    {clWindow, "clWindow"}, {clWindowFrame, "clWindowFrame"}, {clWindowText, "clWindowText"},
}};

// The scheme, as 0x00BBGGRR, indexed by COLOR_*.
constexpr std::array<TColorRef, 31> kSysColors{{
    RGB(200, 200, 200), RGB(0, 0, 0),       RGB(153, 180, 209), RGB(191, 205, 219),
    RGB(240, 240, 240), RGB(255, 255, 255), RGB(100, 100, 100), RGB(0, 0, 0),
    RGB(0, 0, 0),       RGB(0, 0, 0),       RGB(180, 180, 180), RGB(244, 247, 252),
    RGB(171, 171, 171), RGB(0, 120, 215),   RGB(255, 255, 255), RGB(240, 240, 240),
    RGB(160, 160, 160), RGB(109, 109, 109), RGB(0, 0, 0),       RGB(0, 0, 0),
    RGB(255, 255, 255), RGB(105, 105, 105), RGB(227, 227, 227), RGB(0, 0, 0),
    RGB(255, 255, 225), RGB(0, 0, 0),       RGB(0, 102, 204),   RGB(185, 209, 234),
    RGB(215, 228, 242), RGB(51, 153, 255),  RGB(240, 240, 240),
}};

}  // namespace

TColorRef GetSysColor(std::int32_t Index) {
  if (Index < 0 || Index >= static_cast<std::int32_t>(kSysColors.size())) return 0;
  return kSysColors[static_cast<std::size_t>(Index)];
}

TColorRef ColorToRGB(TColor Color) {
  auto u = static_cast<std::uint32_t>(Color);
  // Only the top and low bytes count here. clHighlight is 0xFF00000D, so index 13 gives RGB(0,
  // 120, 215), which is 0x00D77800. The top bytes of clNone and clDefault are 0x1F and 0x20, so
  // both skip this branch.
  if ((u & 0xFF000000u) == 0xFF000000u) return GetSysColor(static_cast<std::int32_t>(u & 0xFFu));
  return u;
}

std::optional<std::string_view> ColorToIdent(TColor Color) {
  // The name returned views a string literal, so it stays valid for the whole run.
  for (const auto& c : kColorNames)
    if (c.Value == Color) return c.Name;
  return std::nullopt;
}

std::optional<TColor> IdentToColor(std::string_view Ident) {
  // Folds ASCII letters only, so matching does not depend on the locale: "CLBTNFACE" finds
  // clBtnFace.
  auto lower = [](char ch) { return (ch >= 'A' && ch <= 'Z') ? char(ch - 'A' + 'a') : ch; };
  for (const auto& c : kColorNames) {
    // Equal lengths let the loop below index both strings with one counter.
    if (c.Name.size() != Ident.size()) continue;
    bool same = true;
    for (std::size_t i = 0; i < Ident.size() && same; ++i) same = lower(c.Name[i]) == lower(Ident[i]);
    if (same) return c.Value;
  }
  return std::nullopt;
}

}  // namespace lu

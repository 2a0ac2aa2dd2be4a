#include "platform/backends/x11/X11WindowHints.hpp"

#include "platform/text/Cp1252.hpp"

namespace lu {

TMotifWmHints MotifHintsFor(TFormBorderStyle Style, TBorderIcons Icons) {
  TMotifWmHints h;
  h.Flags = MWM_HINTS_FUNCTIONS | MWM_HINTS_DECORATIONS;
  h.Functions = MWM_FUNC_MOVE;
  const bool systemMenu = Icons.Contains(biSystemMenu);
  if (systemMenu) h.Functions |= MWM_FUNC_CLOSE;
  const bool sizeable = !IsFixedSizeStyle(Style);
  if (sizeable) h.Functions |= MWM_FUNC_RESIZE;
  const bool offersMinMax = systemMenu && (Style == bsSingle || Style == bsSizeable);
  if (offersMinMax && Icons.Contains(biMinimize)) h.Functions |= MWM_FUNC_MINIMIZE;
  if (offersMinMax && Icons.Contains(biMaximize)) h.Functions |= MWM_FUNC_MAXIMIZE;
  if (Style == bsNone) return h;

  h.Decorations = MWM_DECOR_BORDER | MWM_DECOR_TITLE;
  if (sizeable) h.Decorations |= MWM_DECOR_RESIZEH;
  if (systemMenu) h.Decorations |= MWM_DECOR_MENU;
  if (h.Functions & MWM_FUNC_MINIMIZE) h.Decorations |= MWM_DECOR_MINIMIZE;
  if (h.Functions & MWM_FUNC_MAXIMIZE) h.Decorations |= MWM_DECOR_MAXIMIZE;
  return h;
}

bool IsFixedSizeStyle(TFormBorderStyle Style) { return Style != bsSizeable && Style != bsSizeToolWin; }

std::string Cp1252ToUtf8(const std::string& Text) {
  std::string out;
  out.reserve(Text.size());
  for (char c : Text) {
    const char32_t cp = Cp1252ToUnicode(static_cast<std::uint8_t>(c));
    if (cp < 0x80) {
      out += static_cast<char>(cp);
    } else if (cp < 0x800) {
      out += static_cast<char>(0xC0 | (cp >> 6));
      out += static_cast<char>(0x80 | (cp & 0x3F));
    } else {
      out += static_cast<char>(0xE0 | (cp >> 12));
      out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
      out += static_cast<char>(0x80 | (cp & 0x3F));
    }
  }
  return out;
}

std::string Cp1252ToLatin1(const std::string& Text) {
  std::string out = Text;
  for (char& c : out) {
    const auto b = static_cast<std::uint8_t>(c);
    if (b >= 0x80 && b <= 0x9F) c = '?';
  }
  return out;
}

}  // namespace lu

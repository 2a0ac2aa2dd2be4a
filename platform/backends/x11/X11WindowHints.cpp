/*
 * Works out what the window manager is told about a form. Function bits are settled first, and the
 * minimize and maximize decorations are read back from them, so those buttons appear only with
 * their functions. Captions take one of two paths, depending on whether the application's code
 * page is UTF-8.
 */
#include "platform/backends/x11/X11WindowHints.hpp"

#include "platform/text/CodePage.hpp"
#include "platform/text/Cp1252.hpp"
#include "platform/text/TextCharacters.hpp"
#include "platform/text/Utf8.hpp"

namespace lu {

TMotifWmHints MotifHintsFor(TFormBorderStyle Style, TBorderIcons Icons) {
  TMotifWmHints h;
  // Both flags are set even for bsNone: its Decorations of 0 then mean no frame, where a missing
  // flag would leave the choice to the window manager.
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

// bsNone counts as fixed, so it gets no resize function.
bool IsFixedSizeStyle(TFormBorderStyle Style) { return Style != bsSizeable && Style != bsSizeToolWin; }

std::string Cp1252ToLatin1(const std::string& Text) {
  std::string out = Text;
  for (char& c : out) {
    const auto b = static_cast<std::uint8_t>(c);
    // cp1252 has printable characters here, such as the euro sign at 0x80, where Latin-1 has
    // control codes.
    if (b >= 0x80 && b <= 0x9F) c = '?';
  }
  return out;
}

std::string CaptionAsUtf8(const std::string& Caption) {
  if (!Utf8CodePage()) return Cp1252ToUtf8(Caption);
  std::string out;
  out.reserve(Caption.size());
  for (std::size_t at = 0; at < Caption.size();) {
    const TDecoded d = DecodeUtf8(Caption, at);
    AppendUtf8(out, d.CodePoint);
    at += d.Length;
  }
  return out;
}

std::string CaptionAsLatin1(const std::string& Caption) {
  if (!Utf8CodePage()) return Cp1252ToLatin1(Caption);
  std::string out;
  for (std::size_t at = 0; at < Caption.size();) {
    const std::size_t end = CharacterEnd(cpUtf8, Caption, at);
    const TDecoded d = DecodeUtf8(Caption, at);
    const bool latin1 = d.CodePoint < 0x80 || (d.CodePoint >= 0xA0 && d.CodePoint <= 0xFF);
    // An e followed by U+0301 decodes as 1 byte while the character ends after 3, so the whole
    // becomes one '?'.
    out += latin1 && at + d.Length == end ? static_cast<char>(d.CodePoint) : '?';
    at = end;
  }
  return out;
}

}  // namespace lu

/*
 * Turns a form's border style and icons into Win32 style bits, and measures the frame that a given
 * set of bits puts around a client area.
 */
#include "platform/backends/win32/Win32WindowStyles.hpp"

namespace lu {

TWin32Styles Win32StylesFor(TFormBorderStyle Style, TBorderIcons Icons) {
  TWin32Styles s;
  s.Style = WS_CLIPCHILDREN;
  bool boxesAllowed = false;
  switch (Style) {
    case bsNone:
      s.Style |= WS_POPUP;
      // Without a caption there are no caption buttons, but the system menu still answers Alt+Space.
      if (Icons.Contains(biSystemMenu)) s.Style |= WS_SYSMENU;
      return s;
    case bsSingle:
      s.Style |= WS_CAPTION | WS_BORDER;
      boxesAllowed = true;
      break;
    case bsSizeable:
      s.Style |= WS_CAPTION | WS_THICKFRAME;
      boxesAllowed = true;
      break;
    case bsDialog:
      s.Style |= WS_POPUP | WS_CAPTION;
      s.ExStyle |= WS_EX_DLGMODALFRAME | WS_EX_WINDOWEDGE;
      break;
    case bsToolWindow:
      s.Style |= WS_CAPTION | WS_BORDER;
      s.ExStyle |= WS_EX_TOOLWINDOW;
      break;
    case bsSizeToolWin:
      s.Style |= WS_CAPTION | WS_THICKFRAME;
      s.ExStyle |= WS_EX_TOOLWINDOW;
      break;
  }
  // Without the system menu the other icons are ignored: biMinimize, biMaximize and biHelp add
  // nothing.
  if (!Icons.Contains(biSystemMenu)) return s;
  s.Style |= WS_SYSMENU;
  const bool minimize = boxesAllowed && Icons.Contains(biMinimize);
  const bool maximize = boxesAllowed && Icons.Contains(biMaximize);
  if (minimize) s.Style |= WS_MINIMIZEBOX;
  if (maximize) s.Style |= WS_MAXIMIZEBOX;
  // Tests the boxes granted, not the icons asked for: biMinimize with biHelp gives bsDialog the
  // help button, but bsSingle only the minimise box.
  if (Icons.Contains(biHelp) && !minimize && !maximize) s.ExStyle |= WS_EX_CONTEXTHELP;
  return s;
}

TFrameExtents Win32FrameExtents(const TWin32Styles& Styles) {
  RECT r{0, 0, 0, 0};
  // An empty client rectangle grows outwards into the frame, so left and top come back negative:
  // {-8, -31, 8, 8} yields 8, 31, 8, 8.
  if (!AdjustWindowRectEx(&r, Styles.Style, FALSE, Styles.ExStyle)) return TFrameExtents{};
  return TFrameExtents{-r.left, -r.top, r.right, r.bottom};
}

}  // namespace lu

#pragma once
// The window styles a form's border style and border icons become.
#include <cstdint>

#include "platform/backends/win32/Win32Api_p.hpp"

namespace lu {

struct TWin32Styles {
  DWORD Style = 0;
  DWORD ExStyle = 0;
};

// bsNone is a bare popup (a skinned form draws all of itself); the sizeable styles get a thick
// frame, the tool styles a small caption, the dialog style a modal frame. The system menu icon
// brings the caption buttons; dialogs and tool windows have no minimise or maximise box, and the
// help button shows only where neither box does, as the system allows.
TWin32Styles Win32StylesFor(TFormBorderStyle Style, TBorderIcons Icons);

// The frame the system puts around the client area of a window of these styles.
TFrameExtents Win32FrameExtents(const TWin32Styles& Styles);

}  // namespace lu

#pragma once
// The atoms the back-end uses and small typed readers/writers of window properties.
#include <X11/Xlib.h>

#include <optional>
#include <string>
#include <vector>

#include "platform/core/Types.hpp"
#include "platform/core/Visibility.hpp"

LUMIRA_INTERNAL_BEGIN
namespace lu {

struct TX11Atoms {
  Atom WmProtocols = None;
  Atom WmDeleteWindow = None;
  Atom MotifWmHints = None;
  Atom NetWmName = None;
  Atom NetWmPid = None;
  Atom NetSupported = None;
  Atom NetWorkArea = None;
  Atom NetCurrentDesktop = None;
  Atom NetWmMoveResize = None;
  Atom Utf8String = None;
  Atom NetActiveWindow = None;
  Atom NetSupportingWmCheck = None;
  Atom Cardinal = None;

  void Intern(Display* Dpy);
};

// Items of a 32-bit property of type Type (Xlib hands them out as longs); empty when the
// property is missing or of another type or format.
std::vector<long> ReadLongProperty(Display* Dpy, Window W, Atom Property, Atom Type);

void WriteLongProperty(Display* Dpy, Window W, Atom Property, Atom Type, const std::vector<long>& Items);
void WriteStringProperty(Display* Dpy, Window W, Atom Property, Atom Type, const std::string& Bytes);

// The work area of the current desktop as the window manager publishes it (_NET_WORKAREA),
// clipped to the screen; none when it says nothing usable.
std::optional<TRect> ReadWorkArea(Display* Dpy, Window Root, const TX11Atoms& Atoms, const TSize& Screen);

}  // namespace lu

LUMIRA_INTERNAL_END

/*
 * Wraps the Xlib property calls so that other code deals in vectors, strings and rectangles.
 * Intern must fill the atoms before ReadWorkArea is given them, because that function looks up its
 * properties and their type through the struct. It builds on ReadLongProperty, whose empty result
 * stands for every kind of failure, and so needs just size checks of its own.
 */
#include "platform/backends/x11/X11Properties_p.hpp"

#include <X11/Xatom.h>

#include <algorithm>
#include <climits>
#include <cstdint>

namespace lu {

void TX11Atoms::Intern(Display* Dpy) {
  // The order here must match fields below, as the two arrays are paired by position and count
  // comes from this one alone.
  const char* names[] = {"WM_PROTOCOLS",     "WM_DELETE_WINDOW",      "_MOTIF_WM_HINTS",
                         "_NET_WM_NAME",     "_NET_WM_PID",           "_NET_SUPPORTED",
                         "_NET_WORKAREA",    "_NET_CURRENT_DESKTOP",  "_NET_WM_MOVERESIZE",
                         "UTF8_STRING",      "_NET_ACTIVE_WINDOW",    "_NET_SUPPORTING_WM_CHECK"};
  constexpr int count = static_cast<int>(sizeof names / sizeof names[0]);
  Atom atoms[count] = {};
  // One call interns the whole list, which saves a round trip per name. False creates names the
  // server does not know yet, so a valid atom does not show that a window manager supports the
  // feature.
  XInternAtoms(Dpy, const_cast<char**>(names), count, False, atoms);
  Atom* fields[] = {&WmProtocols, &WmDeleteWindow, &MotifWmHints,  &NetWmName,       &NetWmPid,
                    &NetSupported, &NetWorkArea,   &NetCurrentDesktop, &NetWmMoveResize, &Utf8String,
                    &NetActiveWindow, &NetSupportingWmCheck};
  for (int i = 0; i < count; ++i) *fields[i] = atoms[i];
  Cardinal = XA_CARDINAL;
}

std::vector<long> ReadLongProperty(Display* Dpy, Window W, Atom Property, Atom Type) {
  Atom actualType = None;
  int actualFormat = 0;
  unsigned long count = 0;
  unsigned long remaining = 0;
  unsigned char* data = nullptr;
  std::vector<long> items;
  // Long offset and length count 32-bit units; 4096 is far more than any property read here.
  if (XGetWindowProperty(Dpy, W, Property, 0, 4096, False, Type, &actualType, &actualFormat, &count,
                         &remaining, &data) != Success) {
    return items;
  }
  // Success is also returned for a missing property or one of another type, so the type and format
  // decide whether the data is usable.
  if (data != nullptr && actualType == Type && actualFormat == 32) {
    // Format 32 data is an array of long even where long has 64 bits; reading it as 32-bit
    // integers would give wrong items there.
    const long* values = reinterpret_cast<const long*>(data);
    items.assign(values, values + count);
  }
  // Xlib allocated the buffer, and it is released even when its contents were rejected.
  if (data != nullptr) XFree(data);
  return items;
}

// Items must be longs for format 32, as in ReadLongProperty. An empty list leaves the property
// present with no items, which that function reports just like a missing one.
void WriteLongProperty(Display* Dpy, Window W, Atom Property, Atom Type, const std::vector<long>& Items) {
  XChangeProperty(Dpy, W, Property, Type, 32, PropModeReplace,
                  reinterpret_cast<const unsigned char*>(Items.data()), static_cast<int>(Items.size()));
}

void WriteStringProperty(Display* Dpy, Window W, Atom Property, Atom Type, const std::string& Bytes) {
  // Xlib takes the length as an int, so longer strings are cut at INT_MAX bytes. No terminator is
  // stored.
  const int length = static_cast<int>(std::min<std::size_t>(Bytes.size(), INT_MAX));
  XChangeProperty(Dpy, W, Property, Type, 8, PropModeReplace,
                  reinterpret_cast<const unsigned char*>(Bytes.data()), length);
}

std::optional<TRect> ReadWorkArea(Display* Dpy, Window Root, const TX11Atoms& Atoms, const TSize& Screen) {
  const std::vector<long> areas = ReadLongProperty(Dpy, Root, Atoms.NetWorkArea, Atoms.Cardinal);
  if (areas.size() < 4) return std::nullopt;
  std::size_t desktop = 0;
  const std::vector<long> current = ReadLongProperty(Dpy, Root, Atoms.NetCurrentDesktop, Atoms.Cardinal);
  // Each desktop has four values: desktop 1 needs (1 + 1) * 4 = 8 of them and starts at index 4. A
  // missing, negative or too large number falls back to desktop 0.
  if (!current.empty() && current[0] >= 0 && (static_cast<std::size_t>(current[0]) + 1) * 4 <= areas.size()) {
    desktop = static_cast<std::size_t>(current[0]);
  }
  // The values are CARDINALs of 32 bits; clamping to the screen keeps the sums in range.
  const auto clampTo = [](long v, std::int32_t hi) {
    return static_cast<std::int32_t>(std::clamp<long>(v, 0, hi));
  };
  const long* a = &areas[desktop * 4];
  const std::int32_t left = clampTo(a[0], Screen.cx);
  const std::int32_t top = clampTo(a[1], Screen.cy);
  // Position and size become an edge: on a 1920 wide screen, left 60 and width 1900 add up to
  // 1960, clamped to 1920.
  const std::int32_t right = clampTo(static_cast<long>(left) + std::clamp<long>(a[2], 0, Screen.cx), Screen.cx);
  const std::int32_t bottom = clampTo(static_cast<long>(top) + std::clamp<long>(a[3], 0, Screen.cy), Screen.cy);
  const TRect r{left, top, right, bottom};
  // An area wholly beyond the screen collapses here: x = 2000 makes both left and right 1920.
  if (r.IsEmpty()) return std::nullopt;
  return r;
}

}  // namespace lu

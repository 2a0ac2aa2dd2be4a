#pragma once
// The tests' own X client: finds windows, reads their pixels (XGetImage), shapes
// (XShapeGetRectangles) and properties back from the server, and drives the real pointer and
// keyboard through XTest.
#include <X11/Xlib.h>
#include <sys/types.h>

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "platform/core/Types.hpp"

namespace lu::e2e {

class TXProbe {
 public:
  explicit TXProbe(const std::string& DisplayName);
  ~TXProbe();
  TXProbe(const TXProbe&) = delete;
  TXProbe& operator=(const TXProbe&) = delete;

  bool Connected() const { return FDpy != nullptr; }
  Display* Dpy() const { return FDpy; }
  Window Root() const;
  Atom AtomOf(const char* Name) const;

  // The viewable top-level window whose _NET_WM_PID is Pid, waiting for it up to TimeoutMs;
  // None when none appears. Event-driven: the probe listens for windows being mapped.
  Window WaitForWindowOf(pid_t Pid, int TimeoutMs);
  // The window holding the keyboard focus (None, or PointerRoot when it follows the pointer).
  Window Focus() const;
  // Whether W holds the keyboard focus within TimeoutMs; event-driven, like WaitForWindowOf.
  bool WaitForFocus(Window W, int TimeoutMs);
  // Outer rectangle of W in root coordinates.
  TRect Geometry(Window W) const;
  // Geometry(W) once it equals Want, or as it is when TimeoutMs has passed: another client's
  // requests reach the server in their own time.
  TRect WaitForGeometry(Window W, const TRect& Want, int TimeoutMs);
  // BoundingShape(W) once it equals Want, or as it is when TimeoutMs has passed.
  std::vector<TRect> WaitForShape(Window W, const std::vector<TRect>& Want, int TimeoutMs);
  // 0xRRGGBB of the pixel at (X, Y) of W, as the server holds it.
  std::uint32_t PixelAt(Window W, int X, int Y) const;
  // Samples the pixel until Accept takes it or TimeoutMs passes; Pump runs between samples (the
  // in-process tests let their back-end handle its events there). Returns the last sample.
  std::uint32_t WaitForPixel(Window W, int X, int Y, const std::function<bool(std::uint32_t)>& Accept,
                             int TimeoutMs, const std::function<void()>& Pump = {});
  // The bounding shape's rectangles in window coordinates (the whole window when unshaped).
  std::vector<TRect> BoundingShape(Window W) const;
  std::vector<long> LongProperty(Window W, const char* Name, const char* Type) const;
  std::string StringProperty(Window W, const char* Name, const char* Type) const;

  void MovePointer(int X, int Y);
  void Button(unsigned Button, bool Press);
  // Presses or releases the key that types Keysym.
  void Key(unsigned long Keysym, bool Press);
  // Types Keysym once (press and release) on a spare key mapped to it, as tools that type any
  // character do. The key stays mapped: unmapping it at once would race the client, which reads
  // the keyboard map when it gets to the key press.
  void TypeOnSpareKey(unsigned long Keysym);
  // Asks W to close the way a window manager's close button does (WM_DELETE_WINDOW).
  void RequestClose(Window W);
  // Unmaps W and maps it again, as a window manager may: a grab on W ends while it is unmapped.
  void Unmap(Window W);
  void Map(Window W);

 private:
  Display* FDpy = nullptr;
};

}  // namespace lu::e2e

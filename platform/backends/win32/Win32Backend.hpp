#pragma once
// The Win32 back-end: every top-level form is a real window of the system, its surface shown on
// WM_PAINT, its shape the real window region. Only a program that wants real windows on Windows
// (lumira-view.exe) includes this; the runtime and the controls see a TBackend. Free of
// <windows.h>, whose macros would collide with the runtime's own names.
#include <memory>
#include <string>

#include "platform/runtime/Backend.hpp"

namespace lu {

class TWin32Backend : public TBackend {
 public:
  // nullptr, with a one-line reason in Error, when the window class cannot be registered.
  static std::unique_ptr<TWin32Backend> Open(std::string& Error);

  // The system's handle of Window (an HWND), nullptr for an unknown window. For tests and for
  // services that must parent a system dialog.
  virtual void* NativeHandle(TWindowId Window) const = 0;
};

}  // namespace lu

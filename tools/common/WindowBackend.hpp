#pragma once
// The back-end with real windows on this platform, for the tools that open them (lumira-view,
// lumira-pick-folder): X11 on Unix-like systems, Win32 on Windows.
#include <memory>
#include <string>

#include "platform/runtime/Backend.hpp"

namespace lu::tools {

// nullptr with a one-line reason in Error when no window system can be reached.
std::unique_ptr<TBackend> OpenWindowBackend(std::string& Error);
// After the loop ended: why the window system went away, empty when it did not.
std::string WindowSystemLost(TBackend& Backend);

}  // namespace lu::tools

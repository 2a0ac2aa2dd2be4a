/*
 * Opens the Win32 back-end; the reason for a lost window system is always empty.
 */
#include "WindowBackend.hpp"

#include "platform/backends/win32/Win32Backend.hpp"

namespace lu::tools {

std::unique_ptr<TBackend> OpenWindowBackend(std::string& Error) { return TWin32Backend::Open(Error); }

std::string WindowSystemLost(TBackend&) { return {}; }

}  // namespace lu::tools

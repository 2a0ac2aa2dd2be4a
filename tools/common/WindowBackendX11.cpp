/*
 * Opens the X11 back-end and words a lost connection for the tools.
 */
#include "WindowBackend.hpp"

#include "platform/backends/x11/X11Backend.hpp"

namespace lu::tools {

std::unique_ptr<TBackend> OpenWindowBackend(std::string& Error) { return TX11Backend::Open(nullptr, Error); }

std::string WindowSystemLost(TBackend& Backend) {
  // The cast is unchecked: Backend must be the one OpenWindowBackend returned.
  return static_cast<TX11Backend&>(Backend).ConnectionLost() ? "the X display went away" : "";
}

}  // namespace lu::tools

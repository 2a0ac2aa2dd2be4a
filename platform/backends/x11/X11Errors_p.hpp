#pragma once
// X error handling. Xlib's own handlers print and exit; ours print one line and carry on, so no
// X error ends the process. A broken connection marks the back-end lost (the exit handler
// returns, which Xlib allows, and every later call on that display does nothing); the back-end
// then reports its windows closed so the application ends through its usual path.
#include <X11/Xlib.h>
#include "platform/core/Visibility.hpp"

LUMIRA_INTERNAL_BEGIN
namespace lu {

// Installs the process-wide error handlers (once) and the per-display exit handler, which sets
// *Lost and says so on standard error, once.
void InstallX11ErrorHandlers(Display* Dpy, bool* Lost);

// Inside a trap, errors are counted instead of printed: for requests that may fail on purpose
// (attaching shared memory the server cannot reach). The destructor syncs first, so every error
// of the trapped requests has arrived by the time Failed() is read.
class TX11ErrorTrap {
 public:
  explicit TX11ErrorTrap(Display* Dpy);
  ~TX11ErrorTrap();
  TX11ErrorTrap(const TX11ErrorTrap&) = delete;
  TX11ErrorTrap& operator=(const TX11ErrorTrap&) = delete;
  // Syncs and tells whether any trapped request failed.
  bool Failed();

 private:
  Display* FDpy;
  bool FPreviousActive;
  int FPreviousCount;
};

}  // namespace lu

LUMIRA_INTERNAL_END

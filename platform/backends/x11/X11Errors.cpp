#include "platform/backends/x11/X11Errors_p.hpp"

#include <cstdio>

namespace lu {
namespace {

// The GUI thread is the only one that talks to the server, so plain statics do.
bool GTrapActive = false;
int GTrappedErrors = 0;

int OnXError(Display* Dpy, XErrorEvent* Error) {
  if (GTrapActive) {
    ++GTrappedErrors;
    return 0;
  }
  char text[160] = {};
  XGetErrorText(Dpy, Error->error_code, text, sizeof text);
  std::fprintf(stderr, "lumira: X error: %s (request %u.%u, resource 0x%lx)\n", text,
               static_cast<unsigned>(Error->request_code), static_cast<unsigned>(Error->minor_code),
               Error->resourceid);
  return 0;
}

// The exit handler below does the reporting, once per display; this one only keeps Xlib's
// default (print and exit) from running.
int OnXIOError(Display*) { return 0; }

void OnXIOErrorExit(Display*, void* UserData) {
  bool* lost = static_cast<bool*>(UserData);
  if (!*lost) std::fprintf(stderr, "lumira: lost the connection to the X server\n");
  *lost = true;
}

}  // namespace

void InstallX11ErrorHandlers(Display* Dpy, bool* Lost) {
  static const bool installed = [] {
    XSetErrorHandler(&OnXError);
    XSetIOErrorHandler(&OnXIOError);
    return true;
  }();
  (void)installed;
  XSetIOErrorExitHandler(Dpy, &OnXIOErrorExit, Lost);
}

TX11ErrorTrap::TX11ErrorTrap(Display* Dpy)
    : FDpy(Dpy), FPreviousActive(GTrapActive), FPreviousCount(GTrappedErrors) {
  XSync(FDpy, False);  // errors of earlier requests belong to no trap
  GTrapActive = true;
  GTrappedErrors = 0;
}

TX11ErrorTrap::~TX11ErrorTrap() {
  XSync(FDpy, False);
  GTrapActive = FPreviousActive;
  GTrappedErrors = FPreviousCount;
}

bool TX11ErrorTrap::Failed() {
  XSync(FDpy, False);
  return GTrappedErrors > 0;
}

}  // namespace lu

#pragma once
// The X11 back-end: every top-level form is a real X window on an X server. Only a program that
// wants real windows (lumira-view) includes this; the runtime and the controls see a TBackend.
#include <memory>
#include <string>

#include "platform/runtime/Backend.hpp"

namespace lu {

// What the back-end may use of the server. Turning an extension off behaves exactly as a server
// without it, which is how a program (or a test) checks that path on servers that always have it.
struct TX11Options {
  bool UseShape = true;
  bool UseSharedMemory = true;
};

class TX11Backend : public TBackend {
 public:
  // True once the connection to the server broke. Every window was then reported as asked to
  // close, and the back-end does nothing further.
  virtual bool ConnectionLost() const = 0;

  // Opens DisplayName (nullptr or empty: $DISPLAY). nullptr, with a one-line reason in Error,
  // when no display can be opened or it offers no TrueColor visual.
  static std::unique_ptr<TX11Backend> Open(const char* DisplayName, std::string& Error,
                                           const TX11Options& Options = {});
};

}  // namespace lu

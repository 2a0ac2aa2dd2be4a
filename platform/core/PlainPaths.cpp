/*
 * Turns one environment variable into a flag that only the exact text "1" sets.
 */
#include "platform/core/PlainPaths.hpp"

#include <cstdlib>
#include <cstring>

namespace lu {

bool PlainPathsRequested() {
  static const bool requested = [] {
    const char* v = std::getenv("LUMIRA_NO_FAST_PATHS");
    return v != nullptr && std::strcmp(v, "1") == 0;
  }();
  return requested;
}

}  // namespace lu

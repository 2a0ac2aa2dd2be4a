/*
 * Returns the version constants compiled into the library as one value.
 */
#include <lumira/Version.hpp>

namespace lu {

TLibraryVersion LibraryVersion() {
  return {VersionMajor, VersionMinor, VersionPatch, VersionString};
}

}  // namespace lu

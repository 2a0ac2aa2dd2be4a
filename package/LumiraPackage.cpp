#include "package/LumiraPackage.hpp"

namespace lu {

void InstallLumiraPackage() {
  static bool installed = false;
  if (installed) return;
  installed = true;
}

}  // namespace lu

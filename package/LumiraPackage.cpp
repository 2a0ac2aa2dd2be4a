#include "package/LumiraPackage.hpp"

#include "fade/LuFadeImg.hpp"

namespace lu {

void InstallLumiraPackage() {
  static bool installed = false;
  if (installed) return;
  installed = true;
  LuFadeImg::Register();
}

}  // namespace lu

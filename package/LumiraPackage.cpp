#include "package/LumiraPackage.hpp"

#include "fade/LuFadeImg.hpp"
#include "forms/LuImgForm.hpp"

namespace lu {

void InstallLumiraPackage() {
  static bool installed = false;
  if (installed) return;
  installed = true;
  LuFadeImg::Register();
  LuImgForm::Register();
}

}  // namespace lu

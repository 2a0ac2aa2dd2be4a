/*
 * Runs the Register routine of nine control units in a fixed order, behind a flag local to the
 * function.
 */
#include "package/LumiraPackage.hpp"

#include "bars/LuGradientProgressBar.hpp"
#include "bars/LuImgProgressBar.hpp"
#include "bars/LuImgTrackBar.hpp"
#include "buttons/LuImgBtn.hpp"
#include "buttons/LuImgCheckBox.hpp"
#include "buttons/LuLabel.hpp"
#include "dialogs/LuDirBrowse.hpp"
#include "fade/LuFadeImg.hpp"
#include "forms/LuImgForm.hpp"

namespace lu {

void InstallLumiraPackage() {
  static bool installed = false;
  if (installed) return;
  // Set before the first Register, so a nested call returns at once and a Register that throws is
  // not retried later.
  installed = true;
  // In the order the package lists its units.
  LuDirBrowse::Register();
  LuFadeImg::Register();
  LuLabel::Register();
  LuGradientProgressBar::Register();
  LuImgBtn::Register();
  LuImgCheckBox::Register();
  LuImgProgressBar::Register();
  LuImgTrackBar::Register();
  LuImgForm::Register();
}

}  // namespace lu

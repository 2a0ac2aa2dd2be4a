/*
 * Gives each kind of picture file access through its own stream methods, and reports changes
 * through OnChange.
 */
#include "platform/graphics/Graphic.hpp"

namespace lu {

void TGraphic::SetTransparent(bool v) {
  if (FTransparent == v) return;
  FTransparent = v;
  Changed();
}

void TGraphic::Changed() {
  if (OnChange) OnChange(this);
}

void TGraphic::LoadFromFile(const std::string& FileName) {
  TFileStream f(FileName, fmOpenRead);
  LoadFromStream(f);
}

void TGraphic::SaveToFile(const std::string& FileName) const {
  // The derived class's encoder writes into whatever stream the helper supplies.
  SaveFileAtomically(FileName, [this](TStream& s) { SaveToStream(s); });
}

}  // namespace lu

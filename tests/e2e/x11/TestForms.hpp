#pragma once
// Writes the form file of the fade test: a borderless form holding one TLuFadeImg that fades
// from one solid colour to another on its own timer.
#include <cstdint>
#include <string>

namespace lu::e2e {

struct TFadeForm {
  int Size = 40;  // the form, the control and both pictures are Size x Size
  std::uint32_t FromRgb = 0xFF0000;
  std::uint32_t ToRgb = 0x0000FF;
  int States = 10;
  int IntervalMs = 40;
};

// The form file's text.
std::string FadeFormText(const TFadeForm& Form);

}  // namespace lu::e2e

#pragma once
// The per-control example forms (DIR/controls/<Unit>.dfm) and the showcase form
// (DIR/showcase/showcase.dfm), written by lumira-make-gallery.
#include <cstdint>
#include <string>

#include "art/ControlArt.hpp"
#include "buttons/LuImgBtn.hpp"
#include "buttons/LuImgCheckBox.hpp"
#include "platform/runtime/Forms.hpp"

namespace lu::examples {

// A new control of class C named Name, owned by and placed on Form at (Left, Top).
template <class C>
C* Place(TForm& Form, const std::string& Name, std::int32_t Left, std::int32_t Top) {
  auto* c = new C(&Form);
  c->SetName(Name);
  c->SetParent(&Form);
  c->SetLeft(Left);
  c->SetTop(Top);
  return c;
}

// Gives a button the three state pictures of Look drawn over Behind, fading between them.
void SetButtonPictures(TLuImgBtn& Button, const TBitmap& Behind, TButtonLook Look);
// Gives a check box its five pictures drawn over Behind, fading, its caption lit under the mouse.
void SetCheckPictures(TLuImgCheckBox& Box, const TBitmap& Behind);

void WriteControlExamples(const std::string& Dir);
void WriteShowcase(const std::string& Dir);

}  // namespace lu::examples

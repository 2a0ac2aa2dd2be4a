/*
 * The functions here keep no state between calls: the calling control owns the pictures, and they
 * create, fill, choose or flag them for it, or test its input.
 */
#include "buttons/LuImgStates_p.hpp"

#include <utility>

namespace lu::img_states {

std::unique_ptr<TBitmap> NewPicture(TNotifyEvent OnChange) {
  auto picture = std::make_unique<TBitmap>();
  picture->OnChange = std::move(OnChange);
  return picture;
}

void TakeIfNotEmpty(TBitmap& Dest, const TBitmap& Source) {
  if (!Source.Empty()) Dest.Assign(&Source);
}

const TBitmap* FirstNonEmpty(std::initializer_list<const TBitmap*> Pictures) {
  for (const TBitmap* p : Pictures)
    if (!p->Empty()) return p;
  return nullptr;
}

void SetTransparentOf(bool Value, std::initializer_list<TBitmap*> Bitmaps) {
  for (TBitmap* b : Bitmaps) b->SetTransparent(Value);
}

TBitmap* ExposePicture(TBitmap& Picture, bool Transparent, TControl& Owner) {
  // The flag is switched on here but not off: with Transparent false the picture keeps whatever
  // setting it had.
  if (Transparent) Picture.SetTransparent(true);
  Owner.Invalidate();
  return &Picture;
}

bool IsPlainSpace(std::uint16_t Key, TShiftState Shift) { return Key == VK_SPACE && Shift.Empty(); }

bool InsideClient(const TControl& Control, std::int32_t X, std::int32_t Y) {
  // With a client width of 18, X = 17 is inside and X = 18 is not.
  return X >= 0 && X < Control.ClientWidth() && Y >= 0 && Y < Control.ClientHeight();
}

}  // namespace lu::img_states

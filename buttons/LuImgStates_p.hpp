#pragma once
// What the image button and the image check box do alike with their state pictures and input:
// owned pictures that report their changes, the getters that hand out the owned bitmap, the
// transparent flag spread over a list of bitmaps, and the tests that make a release a click and a
// key the plain Space bar.
#include <cstdint>
#include <initializer_list>
#include <memory>

#include "platform/graphics/Bitmap.hpp"
#include "platform/runtime/Classes.hpp"
#include "platform/runtime/Controls.hpp"
#include "platform/runtime/UiTypes.hpp"
#include "platform/core/Visibility.hpp"

LUMIRA_INTERNAL_BEGIN
namespace lu::img_states {

// A new, empty state picture whose changes go to OnChange.
std::unique_ptr<TBitmap> NewPicture(TNotifyEvent OnChange);

// Dest takes a copy of Source (pixels, size, transparent flag) when Source is not empty.
void TakeIfNotEmpty(TBitmap& Dest, const TBitmap& Source);

// The first picture with pixels, or nullptr.
const TBitmap* FirstNonEmpty(std::initializer_list<const TBitmap*> Pictures);

void SetTransparentOf(bool Value, std::initializer_list<TBitmap*> Bitmaps);

// A picture getter: the owned bitmap itself, marked transparent while the control is, with a
// repaint requested because the caller is expected to change it in place.
TBitmap* ExposePicture(TBitmap& Picture, bool Transparent, TControl& Owner);

// Space without Shift, Ctrl or Alt.
bool IsPlainSpace(std::uint16_t Key, TShiftState Shift);

// A release at (X, Y), client coordinates, lies on the control: one past the last pixel does not.
bool InsideClient(const TControl& Control, std::int32_t X, std::int32_t Y);

}  // namespace lu::img_states

LUMIRA_INTERNAL_END

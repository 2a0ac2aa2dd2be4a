/*
 * Keeps a per-thread chain of nested pixel budgets: the constructor puts the new one on top and
 * the destructor restores the one below, so they must be destroyed in reverse order. A charge
 * leaves the outer budgets unchanged.
 */
#include "platform/graphics/codecs/PixelBudget.hpp"

namespace lu {

namespace {

thread_local TPixelBudget* CurrentBudget = nullptr;

}  // namespace

TPixelBudget::TPixelBudget(std::int64_t MaxPixels)
    : FMax(MaxPixels < 0 ? 0 : MaxPixels), FLeft(FMax), FPrevious(CurrentBudget) {
  CurrentBudget = this;
}

TPixelBudget::~TPixelBudget() { CurrentBudget = FPrevious; }

bool TPixelBudget::TryCharge(std::int64_t Width, std::int64_t Height) {
  TPixelBudget* budget = CurrentBudget;
  if (budget == nullptr) return true;
  if (Width <= 0 || Height <= 0) return true;
  // Divided rather than multiplied: declared sizes may be anything up to 2^32 each.
  if (Width > budget->FLeft / Height) return false;
  // The product cannot overflow or exceed FLeft here: 20 x 5 from 100 leaves 0.
  budget->FLeft -= Width * Height;
  return true;
}

std::int64_t TPixelBudget::CurrentLimit() { return CurrentBudget == nullptr ? 0 : CurrentBudget->FMax; }

}  // namespace lu

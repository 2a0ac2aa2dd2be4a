#pragma once
// A limit on the pixels that the images decoded while it is in place may hold together, such as
// the pictures of one form file. Decoders charge an image's declared size before they allocate
// anything, so a small file that declares a huge image costs nothing. Without a budget in place
// only each decoder's own size limit applies.
#include <cstdint>

namespace lu {

class TPixelBudget {
 public:
  // Puts this budget in place on the calling thread until it is destroyed (budgets nest: the
  // innermost one is charged).
  explicit TPixelBudget(std::int64_t MaxPixels);
  ~TPixelBudget();
  TPixelBudget(const TPixelBudget&) = delete;
  TPixelBudget& operator=(const TPixelBudget&) = delete;

  std::int64_t MaxPixels() const { return FMax; }

  // Takes Width x Height pixels from the budget in place; false (taking nothing) when they do not
  // fit what is left. True when no budget is in place.
  static bool TryCharge(std::int64_t Width, std::int64_t Height);
  // The limit of the budget in place, or 0 when there is none.
  static std::int64_t CurrentLimit();

 private:
  std::int64_t FMax;
  std::int64_t FLeft;
  TPixelBudget* FPrevious;
};

}  // namespace lu

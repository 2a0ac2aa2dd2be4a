#pragma once
// One picture that shows many: frames shrunk to half size in a grid, each with its caption
// underneath, under a title.
#include <memory>
#include <string>
#include <vector>

#include "platform/graphics/Bitmap.hpp"

namespace lu::showcase {

struct TSheetFrame {
  std::unique_ptr<TBitmap> Picture;  // pf24bit; every frame of one sheet has the same size
  std::string Caption;
};

std::unique_ptr<TBitmap> MakeContactSheet(const std::vector<TSheetFrame>& Frames, int Columns,
                                          const std::string& Title);

// Picture at half its size, every pixel the mean of the 2 x 2 it replaces.
std::unique_ptr<TBitmap> HalfSize(const TBitmap& Picture);

}  // namespace lu::showcase

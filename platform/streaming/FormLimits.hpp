#pragma once
// What one form file may ask of the reader. A form file is outside input: a few bytes can declare
// a picture of gigabytes or a window larger than any screen, so the reader refuses such a file
// before it allocates what the file asks for. The defaults hold every form an application is
// likely to draw by hand; one that needs more raises them in TFormReadOptions::Limits. The writer
// checks the same limits, so that a form it saves reads back.
#include <cstdint>

namespace lu {

struct TFormLimits {
  // The size of the form file in bytes.
  std::int64_t MaxFileBytes = std::int64_t{64} << 20;
  // The pixels all pictures of the form (bitmaps, pictures, icons) may hold together: 64 Mpx,
  // eight 4K screens' worth.
  std::int64_t MaxBitmapPixels = std::int64_t{64} << 20;
  // The pixels of one window surface or one control (each control paints through an off-screen
  // frame of its own size): 32 Mpx, 8192 x 4096.
  std::int64_t MaxSurfacePixels = std::int64_t{32} << 20;
};

}  // namespace lu

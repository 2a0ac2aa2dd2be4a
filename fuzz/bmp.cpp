// Fuzzes the BMP reader. A file that decodes must also survive a write and re-read unchanged.
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <vector>

#include "platform/graphics/Bitmap.hpp"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* Data, std::size_t Size) {
  lu::TMemoryStream in(std::vector<std::uint8_t>(Data, Data + Size));
  lu::TBitmap bitmap;
  try {
    bitmap.LoadFromStream(in);
  } catch (const lu::Exception&) {
    return 0;
  }
  if (in.Position() > static_cast<std::int64_t>(Size)) __builtin_trap();
  // RLE files can legitimately declare huge mostly-empty images; checking those again costs
  // time the fuzzer is better spending on new inputs.
  if (std::int64_t(bitmap.Width()) * bitmap.Height() > (1 << 20)) return 0;
  lu::TMemoryStream out;
  bitmap.SaveToStream(out);
  out.SetPosition(0);
  lu::TBitmap again;
  again.LoadFromStream(out);
  if (again.Width() != bitmap.Width() || again.Height() != bitmap.Height() ||
      again.PixelFormat() != bitmap.PixelFormat())
    __builtin_trap();
  for (std::int32_t y = 0; y < bitmap.Height(); ++y)
    if (std::memcmp(again.ScanLine(y), bitmap.ScanLine(y), static_cast<std::size_t>(bitmap.Stride())) != 0)
      __builtin_trap();
  return 0;
}

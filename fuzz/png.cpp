// Fuzzes the PNG reader. A file that decodes must also survive an encode and decode unchanged.
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <vector>

#include "platform/graphics/Bitmap.hpp"
#include "platform/graphics/PngImage.hpp"
#include "platform/graphics/codecs/PngCodec.hpp"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* Data, std::size_t Size) {
  lu::TMemoryStream in(std::vector<std::uint8_t>(Data, Data + Size));
  lu::TPngImage png;
  try {
    png.LoadFromStream(in);
  } catch (const lu::Exception&) {
    return 0;
  }
  const lu::TBitmap& image = png.Image();
  // The reader is held to give every accepted file as a non-empty 32-bit image, whatever layout
  // the file used; the trap ends the run on this input.
  if (image.Empty() || image.PixelFormat() != lu::pf32bit) __builtin_trap();
  const std::vector<std::uint8_t> encoded = lu::EncodePng(image);
  lu::TBitmap again;
  // Outside the try on purpose: bytes the encoder just made have to decode, so an exception here
  // escapes and stops the fuzzer like a pixel mismatch.
  lu::DecodePng(encoded.data(), encoded.size(), again);
  for (std::int32_t y = 0; y < image.Height(); ++y)
    if (std::memcmp(again.ScanLine(y), image.ScanLine(y), static_cast<std::size_t>(image.Stride())) != 0)
      __builtin_trap();
  return 0;
}

// lumira-compare-pictures EXPECTED ACTUAL: exits 0 when both PNG files decode to pictures of one
// size with the same RGBA pixels, 1 naming the first pixel that differs (or the sizes), 2 when a
// file cannot be read. Pixels, not bytes: two encoders may pack the same picture differently.
#include <cstdio>
#include <exception>
#include <string>

#include "platform/core/Exceptions.hpp"
#include "platform/core/Stream.hpp"
#include "platform/graphics/Bitmap.hpp"
#include "platform/graphics/codecs/PngCodec.hpp"

namespace {

bool Load(const char* Name, lu::TBitmap& Picture) {
  try {
    lu::TFileStream f(Name, lu::fmOpenRead);
    lu::ReadPng(f, Picture);  // always pf32bit: B, G, R, A
    return true;
  } catch (const lu::Exception& e) {
    std::fprintf(stderr, "%s: %s\n", Name, e.Message().c_str());
  } catch (const std::exception& e) {
    std::fprintf(stderr, "%s: %s\n", Name, e.what());
  }
  return false;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: lumira-compare-pictures EXPECTED.png ACTUAL.png\n");
    return 2;
  }
  lu::TBitmap expected, actual;
  if (!Load(argv[1], expected) || !Load(argv[2], actual)) return 2;
  if (expected.Width() != actual.Width() || expected.Height() != actual.Height()) {
    std::fprintf(stderr, "%s is %dx%d, %s is %dx%d\n", argv[1], expected.Width(), expected.Height(), argv[2],
                 actual.Width(), actual.Height());
    return 1;
  }
  long differing = 0;
  int firstX = -1, firstY = -1;
  for (std::int32_t y = 0; y < expected.Height(); ++y) {
    const std::uint8_t* e = expected.ScanLine(y);
    const std::uint8_t* a = actual.ScanLine(y);
    for (std::int32_t x = 0; x < expected.Width(); ++x, e += 4, a += 4) {
      if (e[0] == a[0] && e[1] == a[1] && e[2] == a[2] && e[3] == a[3]) continue;
      if (differing++ == 0) {
        firstX = x;
        firstY = y;
        std::fprintf(stderr, "pixel (%d, %d): expected RGBA %d,%d,%d,%d, found %d,%d,%d,%d\n", x, y, e[2], e[1], e[0],
                     e[3], a[2], a[1], a[0], a[3]);
      }
    }
  }
  if (differing == 0) return 0;
  std::fprintf(stderr, "%ld pixels differ, the first at (%d, %d)\n", differing, firstX, firstY);
  return 1;
}

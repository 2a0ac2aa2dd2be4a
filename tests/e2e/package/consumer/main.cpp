// Composes one frame through the installed headers and library and checks a worked value.
#include <lumira/fade/LuFadeFrame.hpp>
#include <lumira/fade/LuFadeImg.hpp>

#include <cstdio>

int main() {
  lu::TBitmap a(4, 2), b(4, 2), frame(4, 2);
  for (int y = 0; y < 2; ++y)
    for (int x = 0; x < 4; ++x) {
      a.SetPixel(x, y, lu::RGB(50, 100, 200));
      b.SetPixel(x, y, lu::RGB(130, 20, 10));
    }
  lu::ComposeFadeFrame(frame, a, b, lu::efxfTween, lu::edForward, 2, 10);
  const lu::TColorRef c = frame.GetPixel(1, 1);
  // The worked example: blue 162, green 84, red 66.
  if (c != lu::RGB(66, 84, 162)) {
    std::printf("unexpected pixel %06X\n", static_cast<unsigned>(c));
    return 1;
  }
  std::printf("consumer: ok\n");
  return 0;
}

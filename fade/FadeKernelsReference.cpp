// The formulas of every effect as they read, one pixel at a time. All intermediates are 64-bit:
// they equal the 32-bit ones for step counts up to 8,421,504 (where 255 * N still fits) and stay
// exact for every step count up to 2^31-1.
#include <cstdint>

#include "fade/LuFadeFrame.hpp"
#include "fade/LuFadeFrame_p.hpp"

namespace lu::fadeframe {

namespace {

using i64 = std::int64_t;

i64 MinByte(i64 v) { return v > 255 ? 255 : v; }
i64 MaxZero(i64 v) { return v < 0 ? 0 : v; }

struct TReferencePixel {
  const TFadePlan& P;

  i64 Blend(i64 x, i64 y) const { return (x * P.M + y * P.K) / P.N; }

  void Compose(const std::uint8_t* a, const std::uint8_t* b, std::uint8_t* f) const {
    const i64 k = P.K, n = P.N, m = P.M, d = P.D;
    i64 out[3];
    switch (P.Fx) {
      case efxfTween:
        for (int c = 0; c < 3; ++c) out[c] = Blend(a[c], b[c]);
        break;
      case efxfTweenFade:
        for (int c = 0; c < 3; ++c) out[c] = Blend(a[c], ((b[c] >> 7) * m + b[c] * k) / n);
        break;
      case efxfFade1:
        for (int c = 0; c < 3; ++c) {
          const i64 u = MinByte(a[c] + d);
          const i64 t = ((a[c] >> 7) * m + i64{a[c]} * k) / n;
          out[c] = (u * m + t * k) / n;
        }
        break;
      case efxfFade2:
      case efxfBuild:
        for (int c = 0; c < 3; ++c) out[c] = (i64{a[c]} * k) / n;
        break;
      case efxfInvert:
        for (int c = 0; c < 3; ++c) {
          const i64 u = MaxZero(d - b[c]);
          const i64 w = 255 - (m * k * u) / n;
          out[c] = Blend(a[c], w);
        }
        break;
      case efxfGreyscale: {
        const i64 g = (3 * i64{b[2]} + 4 * i64{b[0]} + 2 * i64{b[1]}) / 9;
        for (int c = 0; c < 3; ++c) out[c] = Blend(a[c], Blend(g, b[c]));
        break;
      }
      case efxfMess: {
        // mod 256 of a two's-complement value is its low byte, negative or not.
        const i64 t[3] = {(m * b[0] - b[0] / n) & 0xFF, (m * b[1] - b[1] / n) & 0xFF, (m * b[2] - b[2]) & 0xFF};
        for (int c = 0; c < 3; ++c) out[c] = Blend(a[c], t[c]);
        break;
      }
      case efxfFlash:
        for (int c = 0; c < 3; ++c) out[c] = Blend(MinByte(a[c] + d), MaxZero(b[c] - d));
        break;
      case efxfColour1:
        out[0] = ClampToByte(static_cast<std::int32_t>(a[2] + b[2] - d));
        out[1] = MinByte(a[1] + d);
        out[2] = MaxZero(b[2] - d);
        break;
      case efxfColour2:
        out[0] = MaxZero(a[0] - d);
        out[1] = MinByte(b[1] + d);
        out[2] = MaxZero(b[2] - d);
        break;
      default:
        return;
    }
    for (int c = 0; c < 3; ++c) f[c] = static_cast<std::uint8_t>(out[c]);
  }
};

}  // namespace

void ComposeRowsReference(const TFadePlan& Plan, const TFadeRows& Rows) {
  const TReferencePixel pixel{Plan};
  for (std::int32_t y = 0; y < Rows.Rows; ++y) {
    const std::uint8_t* a = Rows.A + y * Rows.StrideA;
    const std::uint8_t* b = Rows.B + y * Rows.StrideB;
    std::uint8_t* f = Rows.F + y * Rows.StrideF;
    for (std::size_t i = 0; i + 3 <= Rows.RowBytes; i += 3) pixel.Compose(a + i, b + i, f + i);
  }
}

}  // namespace lu::fadeframe

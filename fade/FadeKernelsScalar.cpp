// The effects one byte at a time, for processors without a vector set here and for any step
// count a vector set would have no exact blend for: blends come from a 511-entry table.
#include "fade/LuFadeFrameKernels_p.hpp"

namespace lu::fadeframe {

namespace {

// A "vector" of one lane, with the 16-bit lane semantics the effects rely on.
struct TScalar {
  using V = std::int32_t;
  using Shift = int;
  static constexpr int L = 1;
  static V Load(const std::uint8_t* p) { return *p; }
  static void Store(std::uint8_t* p, V v) { *p = static_cast<std::uint8_t>(v); }
  static V Set1(int v) { return v; }
  static V LoadLanes(const std::int16_t* p) { return *p; }
  static Shift ShiftCount(int n) { return n; }
  static V Add(V a, V b) { return a + b; }
  static V Sub(V a, V b) { return a - b; }
  static V Mullo(V a, V b) {
    return static_cast<V>((static_cast<std::uint32_t>(a & 0xFFFF) * static_cast<std::uint32_t>(b & 0xFFFF)) & 0xFFFF);
  }
  static V MulHiU16(V a, V b) {
    return static_cast<V>((static_cast<std::uint32_t>(a & 0xFFFF) * static_cast<std::uint32_t>(b & 0xFFFF)) >> 16);
  }
  static V And(V a, V b) { return a & b; }
  static V Or(V a, V b) { return a | b; }
  static V Min(V a, V b) { return a < b ? a : b; }
  static V Max(V a, V b) { return a > b ? a : b; }
  static V Srl(V a, Shift s) { return static_cast<V>(static_cast<std::uint32_t>(a) >> s); }
  static V Srl7(V a) { return a >> 7; }
  using PixelDot = TPixelDotByNeighbours<TScalar>;
};

}  // namespace

void ComposeRowsScalar(const TFadePlan& Plan, const TFadeRows& Rows) {
  if (Plan.Fx == efxfColour1) {
    RunEffect<TScalar, TColour1Effect>(Plan, Rows, TNoBlend{});
  } else if (Plan.Fx == efxfColour2) {
    RunEffect<TScalar, TColour2Effect>(Plan, Rows, TNoBlend{});
  } else {
    RunBlendingEffect<TScalar>(Plan, Rows, TBlendTable(Plan));
  }
}

}  // namespace lu::fadeframe

#pragma once
// The fade sequence both fading controls run, on fields of their own: each call advances the
// step counter; the call after step N ends the pass (turning the direction round first under
// auto-reverse) and either restarts it (loop) or stops the fade. Step 1 is never composed, so a
// pass composes steps 2..N, one per call.
#include <cstdint>
#include <limits>

#include "types/LuTypes.hpp"

namespace lu::fade_sequence {

constexpr TLuDirection Opposite(TLuDirection Direction) {
  return Direction == edReverse ? edForward : edReverse;
}

// The auto-reverse rule: a running fade whose counter has passed the last step turns round.
// Step is 64-bit because the counter of a pass of 2^31-1 steps passes the 32-bit range.
constexpr void CalcDirection(TLuDirection& Direction, std::int64_t Step, std::int32_t States,
                             bool AutoReverse, bool Fade) {
  if (AutoReverse && Step > States && Fade) Direction = Opposite(Direction);
}

// Advances FadeStep and handles a pass end. Returns the step to compose, or 0 when this call
// composes nothing (it ended the pass: the counter is back at 1, or StopFade was called, which
// sets it to 1 as switching the fade off does).
template <class StopFn>
std::int32_t Advance(std::int32_t& FadeStep, TLuDirection& Direction, std::int32_t States, bool Loop,
                     bool AutoReverse, bool Fade, StopFn&& StopFade) {
  const std::int64_t k = std::int64_t{FadeStep} + 1;
  // k passes the 32-bit range only when States is the 32-bit maximum, and then the pass ends here.
  FadeStep = k > std::numeric_limits<std::int32_t>::max() ? std::numeric_limits<std::int32_t>::max()
                                                          : static_cast<std::int32_t>(k);
  CalcDirection(Direction, k, States, AutoReverse, Fade);
  if (k > States) {
    if (Loop)
      FadeStep = 1;
    else
      StopFade();
    return 0;
  }
  return static_cast<std::int32_t>(k);
}

}  // namespace lu::fade_sequence

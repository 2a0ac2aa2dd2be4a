#pragma once
// The frame composer's kernel sets this processor runs, for the tests that try every one of them.
#include <vector>

#include "fade/LuFadeFrame_p.hpp"

namespace lu::testing_fade {

// Narrowest first; the plain reference leads when asked for.
inline std::vector<fadeframe::TFadeKernelSet> RunnableKernelSets(bool WithReference) {
  using fadeframe::TFadeKernelSet;
  std::vector<TFadeKernelSet> sets;
  for (TFadeKernelSet s : {TFadeKernelSet::Reference, TFadeKernelSet::Scalar, TFadeKernelSet::Sse2, TFadeKernelSet::Avx2,
                           TFadeKernelSet::Avx512}) {
    if (s == TFadeKernelSet::Reference && !WithReference) continue;
    if (fadeframe::KernelSetAvailable(s)) sets.push_back(s);
  }
  return sets;
}

inline const char* KernelSetName(fadeframe::TFadeKernelSet Set) {
  switch (Set) {
    case fadeframe::TFadeKernelSet::Reference: return "reference";
    case fadeframe::TFadeKernelSet::Scalar: return "scalar";
    case fadeframe::TFadeKernelSet::Sse2: return "sse2";
    case fadeframe::TFadeKernelSet::Avx2: return "avx2";
    case fadeframe::TFadeKernelSet::Avx512: return "avx512";
  }
  return "?";
}

}  // namespace lu::testing_fade

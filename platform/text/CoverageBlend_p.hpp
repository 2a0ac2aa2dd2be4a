#pragma once
// The vector block kernels, each in a file of its own compiled for its instruction set (the rest
// of the library runs on any processor of its architecture); CoverageBlend.cpp picks one only after
// the processor was seen to run it.
#include <cstdint>

#include "platform/core/Visibility.hpp"
#include "platform/text/CoverageBlend.hpp"

LUMIRA_INTERNAL_BEGIN
namespace lu::coverage {

// The SSSE3 kernel for 3- or 4-byte pixels; nullptr when this build has none.
TCoverageBlockKernel Ssse3BlockKernel(std::int32_t BytesPerPixel);

}  // namespace lu::coverage
LUMIRA_INTERNAL_END

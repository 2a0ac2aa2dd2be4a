#pragma once
// Pins every font family to DejaVu Sans (fonts-dejavu-core, installed by scripts/setup) so that
// text pixels and widths in tests do not depend on the fonts a machine has; characters DejaVu
// lacks (Japanese) fall back to VL Gothic (fonts-vlgothic) and nothing else. Call PinTestFont()
// (or LU_PIN_TEST_FONT() in a test body or SetUp) before the first text call; pinning is
// idempotent and lasts for the rest of the test program.
#include <gtest/gtest.h>

#include <string>

namespace lu::test {

inline constexpr const char* kTestFontDir = "/usr/share/fonts/truetype/dejavu/";
inline constexpr const char* kTestFontRegular = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
inline constexpr const char* kTestFontBold = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf";
inline constexpr const char* kTestFallbackFont = "/usr/share/fonts/truetype/vlgothic/VL-Gothic-Regular.ttf";

// Empty on success; otherwise what is missing and how to get it.
std::string PinTestFont();

}  // namespace lu::test

#define LU_PIN_TEST_FONT()                                  \
  do {                                                      \
    const std::string lu_pin_error = ::lu::test::PinTestFont(); \
    ASSERT_TRUE(lu_pin_error.empty()) << lu_pin_error;      \
  } while (false)

/*
 * Starts FreeType and shuts it down when the last shared owner lets go.
 */
#include "platform/text/FreeTypeLibrary.hpp"

#include <ft2build.h>
#include FT_FREETYPE_H

namespace lu {

std::shared_ptr<TFreeTypeLibrary> TFreeTypeLibrary::Create() {
  FT_Library handle = nullptr;
  if (FT_Init_FreeType(&handle) != 0) return nullptr;
  // std::make_shared could not reach the private constructor.
  return std::shared_ptr<TFreeTypeLibrary>(new TFreeTypeLibrary(handle));
}

TFreeTypeLibrary::~TFreeTypeLibrary() { FT_Done_FreeType(FHandle); }

}  // namespace lu

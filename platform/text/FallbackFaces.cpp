/*
 * Lists the fixed files as candidates without synthesis; the caller checks for the character.
 */
#include "platform/text/FallbackFaces.hpp"

namespace lu {

std::vector<TFaceFile> TFixedFallbackFaces::Candidates(const TFontRequest&, char32_t) {
  std::vector<TFaceFile> out;
  for (const std::string& file : FFiles) out.push_back({file, 0, false, false});
  return out;
}

}  // namespace lu

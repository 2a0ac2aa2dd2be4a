#pragma once
// Where the engine looks for a character the requested face lacks. One small interface, so that
// each platform finds its faces its own way (fontconfig here; a fonts folder elsewhere) and the
// shaper asks the same question of all of them.
#include <memory>
#include <string>
#include <vector>

#include "platform/text/FontRequest.hpp"

namespace lu {

class TFallbackFaces {
 public:
  virtual ~TFallbackFaces() = default;
  // Face files that claim CodePoint, best first for the request's family and style (possibly
  // none). The engine opens them in order and keeps the first that really maps the character.
  virtual std::vector<TFaceFile> Candidates(const TFontRequest& Request, char32_t CodePoint) = 0;
};

// Fixed files in a fixed order, whatever the request (pinned fonts, tests).
class TFixedFallbackFaces final : public TFallbackFaces {
 public:
  explicit TFixedFallbackFaces(std::vector<std::string> Files) : FFiles(std::move(Files)) {}
  std::vector<TFaceFile> Candidates(const TFontRequest& Request, char32_t CodePoint) override;

 private:
  std::vector<std::string> FFiles;
};

// The machine's fonts, sorted by closeness to the request: through fontconfig
// (FontconfigFallback.cpp), or on Windows from the faces its fonts folder holds (WindowsFaces.cpp).
std::unique_ptr<TFallbackFaces> CreateSystemFallbackFaces();

}  // namespace lu

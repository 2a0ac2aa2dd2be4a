#include <fontconfig/fontconfig.h>

#include "platform/text/FontconfigPattern_p.hpp"
#include "platform/text/SystemFaces.hpp"

namespace lu {
namespace {

class TFontconfigFaces final : public TSystemFaces {
 public:
  // A configuration of our own instead of fontconfig's global one, so that every byte goes back
  // when the process ends.
  TFontconfigFaces() : FConfig(FcInitLoadConfigAndFonts()) {}
  ~TFontconfigFaces() override {
    if (FConfig != nullptr) FcConfigDestroy(FConfig);
  }

  TFaceFile Find(const TFontRequest& Request) override;

 private:
  FcConfig* FConfig;
};

TFaceFile TFontconfigFaces::Find(const TFontRequest& Request) {
  if (FConfig == nullptr) return {};
  FcPattern* pattern = RequestPattern(FConfig, Request);
  if (pattern == nullptr) return {};
  FcResult result = FcResultNoMatch;
  FcPattern* match = FcFontMatch(FConfig, pattern, &result);
  FcPatternDestroy(pattern);
  if (match == nullptr) return {};
  TFaceFile file = FaceFileOf(match, Request);
  FcPatternDestroy(match);
  return file;
}

}  // namespace

std::unique_ptr<TSystemFaces> CreateSystemFaces() { return std::make_unique<TFontconfigFaces>(); }

}  // namespace lu

#include <fontconfig/fontconfig.h>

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

  FcPattern* pattern = FcPatternCreate();
  if (pattern == nullptr) return {};
  FcPatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8*>(Request.Family.c_str()));
  FcPatternAddInteger(pattern, FC_WEIGHT, Request.Bold ? FC_WEIGHT_BOLD : FC_WEIGHT_REGULAR);
  FcPatternAddInteger(pattern, FC_SLANT, Request.Italic ? FC_SLANT_ITALIC : FC_SLANT_ROMAN);
  if (Request.FixedPitch) FcPatternAddInteger(pattern, FC_SPACING, FC_MONO);
  FcPatternAddBool(pattern, FC_SCALABLE, FcTrue);
  FcConfigSubstitute(FConfig, pattern, FcMatchPattern);
  FcDefaultSubstitute(pattern);

  FcResult result = FcResultNoMatch;
  FcPattern* match = FcFontMatch(FConfig, pattern, &result);
  FcPatternDestroy(pattern);
  if (match == nullptr) return {};

  TFaceFile file;
  FcChar8* path = nullptr;
  FcBool scalable = FcFalse;
  if (FcPatternGetString(match, FC_FILE, 0, &path) == FcResultMatch && path != nullptr &&
      (FcPatternGetBool(match, FC_SCALABLE, 0, &scalable) != FcResultMatch || scalable)) {
    file.Path = reinterpret_cast<const char*>(path);
    int index = 0;
    if (FcPatternGetInteger(match, FC_INDEX, 0, &index) == FcResultMatch) file.Index = index;
    // Synthesise what the chosen face lacks: fontconfig picks the nearest style, not necessarily
    // the one asked for (a family without a bold face answers with its regular one).
    int weight = FC_WEIGHT_REGULAR;
    int slant = FC_SLANT_ROMAN;
    FcPatternGetInteger(match, FC_WEIGHT, 0, &weight);
    FcPatternGetInteger(match, FC_SLANT, 0, &slant);
    file.Embolden = Request.Bold && weight < FC_WEIGHT_DEMIBOLD;
    file.Oblique = Request.Italic && slant == FC_SLANT_ROMAN;
  }
  FcPatternDestroy(match);
  return file;
}

}  // namespace

std::unique_ptr<TSystemFaces> CreateSystemFaces() { return std::make_unique<TFontconfigFaces>(); }

}  // namespace lu

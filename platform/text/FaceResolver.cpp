#include "platform/text/FaceResolver.hpp"

#include <fontconfig/fontconfig.h>

namespace lu {

// The engine keeps a configuration of its own instead of fontconfig's global one, so that it can
// hand every byte back when the process ends.
struct TFaceResolver::TConfig {
  FcConfig* Config = nullptr;
  TConfig() : Config(FcInitLoadConfigAndFonts()) {}
  ~TConfig() {
    if (Config != nullptr) FcConfigDestroy(Config);
  }
  TConfig(const TConfig&) = delete;
  TConfig& operator=(const TConfig&) = delete;
};

TFaceResolver::TFaceResolver() = default;
TFaceResolver::~TFaceResolver() = default;

void TFaceResolver::Pin(std::optional<TPinnedFaceFiles> Files) {
  FPinned = std::move(Files);
  FCache.clear();
}

TFaceFile TFaceResolver::Resolve(const TFontRequest& Request) {
  if (FPinned) return ResolvePinned(Request.Bold, Request.Italic);
  auto key = std::make_tuple(Request.Family, Request.Bold, Request.Italic, Request.FixedPitch);
  auto found = FCache.find(key);
  if (found != FCache.end()) return found->second;
  TFaceFile file = ResolveWithFontconfig(Request);
  FCache.emplace(std::move(key), file);
  return file;
}

TFaceFile TFaceResolver::ResolvePinned(bool Bold, bool Italic) const {
  const TPinnedFaceFiles& p = *FPinned;
  if (Bold && Italic) {
    if (!p.BoldItalic.empty()) return {p.BoldItalic, 0, false, false};
    if (!p.Bold.empty()) return {p.Bold, 0, false, true};
    if (!p.Italic.empty()) return {p.Italic, 0, true, false};
    return {p.Regular, 0, true, true};
  }
  if (Bold) return p.Bold.empty() ? TFaceFile{p.Regular, 0, true, false} : TFaceFile{p.Bold, 0, false, false};
  if (Italic) return p.Italic.empty() ? TFaceFile{p.Regular, 0, false, true} : TFaceFile{p.Italic, 0, false, false};
  return {p.Regular, 0, false, false};
}

TFaceFile TFaceResolver::ResolveWithFontconfig(const TFontRequest& Request) {
  if (!FConfig) FConfig = std::make_unique<TConfig>();
  if (FConfig->Config == nullptr) return {};

  FcPattern* pattern = FcPatternCreate();
  if (pattern == nullptr) return {};
  FcPatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8*>(Request.Family.c_str()));
  FcPatternAddInteger(pattern, FC_WEIGHT, Request.Bold ? FC_WEIGHT_BOLD : FC_WEIGHT_REGULAR);
  FcPatternAddInteger(pattern, FC_SLANT, Request.Italic ? FC_SLANT_ITALIC : FC_SLANT_ROMAN);
  if (Request.FixedPitch) FcPatternAddInteger(pattern, FC_SPACING, FC_MONO);
  FcPatternAddBool(pattern, FC_SCALABLE, FcTrue);
  FcConfigSubstitute(FConfig->Config, pattern, FcMatchPattern);
  FcDefaultSubstitute(pattern);

  FcResult result = FcResultNoMatch;
  FcPattern* match = FcFontMatch(FConfig->Config, pattern, &result);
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

}  // namespace lu

// Fallback faces through fontconfig. Each family and style is sorted once (FcFontSort, with the
// charsets of all the machine's faces); finding a face for a character then walks that list
// instead of asking fontconfig again for every code point of a Japanese caption.
#include <fontconfig/fontconfig.h>

#include <map>
#include <tuple>

#include "platform/text/FallbackFaces.hpp"

namespace lu {

namespace {

constexpr std::size_t kMaxCandidates = 3;

class TFontconfigFallbackFaces final : public TFallbackFaces {
 public:
  TFontconfigFallbackFaces() : FConfig(FcInitLoadConfigAndFonts()) {}
  ~TFontconfigFallbackFaces() override {
    for (auto& entry : FSorted)
      if (entry.second != nullptr) FcFontSetDestroy(entry.second);
    if (FConfig != nullptr) FcConfigDestroy(FConfig);
  }
  TFontconfigFallbackFaces(const TFontconfigFallbackFaces&) = delete;
  TFontconfigFallbackFaces& operator=(const TFontconfigFallbackFaces&) = delete;

  std::vector<TFaceFile> Candidates(const TFontRequest& Request, char32_t CodePoint) override {
    std::vector<TFaceFile> out;
    FcFontSet* set = Sorted(Request);
    if (set == nullptr) return out;
    for (int i = 0; i < set->nfont && out.size() < kMaxCandidates; ++i) {
      FcPattern* font = set->fonts[i];
      FcCharSet* charset = nullptr;
      if (FcPatternGetCharSet(font, FC_CHARSET, 0, &charset) != FcResultMatch || charset == nullptr) continue;
      if (!FcCharSetHasChar(charset, static_cast<FcChar32>(CodePoint))) continue;
      FcBool scalable = FcTrue;
      if (FcPatternGetBool(font, FC_SCALABLE, 0, &scalable) == FcResultMatch && !scalable) continue;
      FcChar8* path = nullptr;
      if (FcPatternGetString(font, FC_FILE, 0, &path) != FcResultMatch || path == nullptr) continue;
      TFaceFile file;
      file.Path = reinterpret_cast<const char*>(path);
      int index = 0;
      if (FcPatternGetInteger(font, FC_INDEX, 0, &index) == FcResultMatch) file.Index = index;
      int weight = FC_WEIGHT_REGULAR;
      int slant = FC_SLANT_ROMAN;
      FcPatternGetInteger(font, FC_WEIGHT, 0, &weight);
      FcPatternGetInteger(font, FC_SLANT, 0, &slant);
      file.Embolden = Request.Bold && weight < FC_WEIGHT_DEMIBOLD;
      file.Oblique = Request.Italic && slant == FC_SLANT_ROMAN;
      out.push_back(std::move(file));
    }
    return out;
  }

 private:
  FcFontSet* Sorted(const TFontRequest& request) {
    auto key = std::make_tuple(request.Family, request.Bold, request.Italic);
    auto found = FSorted.find(key);
    if (found != FSorted.end()) return found->second;
    FcFontSet* set = nullptr;
    if (FConfig != nullptr) {
      if (FcPattern* pattern = FcPatternCreate()) {
        FcPatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8*>(request.Family.c_str()));
        FcPatternAddInteger(pattern, FC_WEIGHT, request.Bold ? FC_WEIGHT_BOLD : FC_WEIGHT_REGULAR);
        FcPatternAddInteger(pattern, FC_SLANT, request.Italic ? FC_SLANT_ITALIC : FC_SLANT_ROMAN);
        FcPatternAddBool(pattern, FC_SCALABLE, FcTrue);
        FcConfigSubstitute(FConfig, pattern, FcMatchPattern);
        FcDefaultSubstitute(pattern);
        FcResult result = FcResultNoMatch;
        // Untrimmed: a face is kept even when the ones before it cover its characters, because
        // each character is looked up on its own.
        set = FcFontSort(FConfig, pattern, FcFalse, nullptr, &result);
        FcPatternDestroy(pattern);
      }
    }
    FSorted.emplace(std::move(key), set);
    return set;
  }

  FcConfig* FConfig;
  std::map<std::tuple<std::string, bool, bool>, FcFontSet*> FSorted;
};

}  // namespace

std::unique_ptr<TFallbackFaces> CreateSystemFallbackFaces() {
  return std::make_unique<TFontconfigFallbackFaces>();
}

}  // namespace lu

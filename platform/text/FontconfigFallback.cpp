// Fallback faces through fontconfig. Each family and style is sorted once (FcFontSort, with the
// charsets of all the machine's faces); finding a face for a character then walks that list
// instead of asking fontconfig again for every code point of a Japanese caption.
#include <fontconfig/fontconfig.h>

#include <map>
#include <tuple>

#include "platform/text/FallbackFaces.hpp"
#include "platform/text/FontconfigPattern_p.hpp"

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
      TFaceFile file = FaceFileOf(font, Request);
      if (file.Path.empty()) continue;
      out.push_back(std::move(file));
    }
    return out;
  }

 private:
  FcFontSet* Sorted(const TFontRequest& request) {
    auto key = std::make_tuple(request.Family, request.Bold, request.Italic, request.FixedPitch);
    auto found = FSorted.find(key);
    if (found != FSorted.end()) return found->second;
    FcFontSet* set = nullptr;
    if (FConfig != nullptr) {
      if (FcPattern* pattern = RequestPattern(FConfig, request)) {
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
  std::map<std::tuple<std::string, bool, bool, bool>, FcFontSet*> FSorted;
};

}  // namespace

std::unique_ptr<TFallbackFaces> CreateSystemFallbackFaces() {
  return std::make_unique<TFontconfigFallbackFaces>();
}

}  // namespace lu

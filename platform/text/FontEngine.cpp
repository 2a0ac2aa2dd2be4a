/*
 * Turns requests into sized faces: the resolver names a file, OpenCached opens it or finds it
 * already open, and the last answer is kept in front of both. Characters a face lacks go through
 * AcquireFallback, which tries candidate files from the pinned or the unpinned source. Without a
 * FreeType library both ways return nullptr.
 */
#include "platform/text/FontEngine.hpp"

#include "platform/text/FreeTypeLibrary.hpp"

namespace lu {

TFontEngine& TFontEngine::Instance() {
  // A function-local static: built on first use, destroyed at exit, so leak checkers that run
  // after the static destructors find nothing outstanding.
  static TFontEngine engine;
  return engine;
}

TFontEngine::TFontEngine() : FLibrary(TFreeTypeLibrary::Create()) {}

TFontEngine::~TFontEngine() = default;

void TFontEngine::PinFaceFiles(std::optional<TPinnedFaceFiles> Files) {
  FResolver.Pin(std::move(Files));
  FFaces.clear();
  FFallbackFaces.clear();
  // The last request has to go too, or Acquire would keep answering it with the face from before
  // the change.
  FLastRequest.reset();
  FLastFace.reset();
  ++FGeneration;
}

void TFontEngine::PinFallbackFaceFiles(std::vector<std::string> Files) {
  FPinnedFallback = TFixedFallbackFaces(std::move(Files));
  // FFaces can stay: its entries are keyed by file, synthesis and height, which other fallback
  // files do not alter.
  FFallbackFaces.clear();
  ++FGeneration;
}

void TFontEngine::SetFallbackFaces(std::unique_ptr<TFallbackFaces> Source) {
  FFallback = std::move(Source);
  FFallbackFaces.clear();
  ++FGeneration;
}

TFallbackFaces& TFontEngine::FallbackSource() {
  if (FResolver.Pinned()) return FPinnedFallback;
  if (!FFallback) FFallback = CreateSystemFallbackFaces();
  return *FFallback;
}

std::shared_ptr<TFontFace> TFontEngine::AcquireFallback(const TFontRequest& Request, std::int32_t EmPixels,
                                                        char32_t CodePoint) {
  if (!FLibrary) return nullptr;
  TFallbackKey key{Request.Family, Request.Bold, Request.Italic, EmPixels, CodePoint};
  auto found = FFallbackFaces.find(key);
  if (found != FFallbackFaces.end()) return found->second;
  // Faces already handed out survive the purge through their callers' shared pointers.
  if (FFallbackFaces.size() >= kMaxCachedFallbacks) FFallbackFaces.clear();
  std::shared_ptr<TFontFace> chosen;
  for (const TFaceFile& file : FallbackSource().Candidates(Request, CodePoint)) {
    // The negative height asks for an em size: 13 pixels becomes -13, so the candidate's own cell
    // proportions do not change its glyph size.
    std::shared_ptr<TFontFace> face = OpenCached(file, -EmPixels);
    if (face && face->HasCharacter(CodePoint)) {
      chosen = std::move(face);
      break;
    }
  }
  // A miss is remembered too: a character no face has is looked for once.
  FFallbackFaces.emplace(std::move(key), chosen);
  return chosen;
}

std::shared_ptr<TFontFace> TFontEngine::Acquire(const TFontRequest& Request) {
  if (!FLibrary) return nullptr;
  if (FLastRequest && *FLastRequest == Request) return FLastFace;
  TFaceFile file = FResolver.Resolve(Request);
  std::shared_ptr<TFontFace> face;
  // Zero is replaced before the cache key is built, so heights 0 and -11 share one face.
  if (!file.Path.empty()) face = OpenCached(file, Request.Height == 0 ? TFontFace::kDefaultHeight : Request.Height);
  FLastRequest = Request;
  FLastFace = face;
  return face;
}

std::shared_ptr<TFontFace> TFontEngine::OpenCached(const TFaceFile& file, std::int32_t height) {
  TFaceKey key{file.Path, file.Index, file.Embolden, file.Oblique, height};
  auto found = FFaces.find(key);
  if (found != FFaces.end()) return found->second;
  if (FFaces.size() >= kMaxCachedFaces) FFaces.clear();
  std::shared_ptr<TFontFace> face = TFontFace::Open(FLibrary, file, height);
  // A failed open is remembered too, so a broken file is not reopened for every string.
  FFaces.emplace(std::move(key), face);
  return face;
}

}  // namespace lu

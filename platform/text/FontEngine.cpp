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
}

std::shared_ptr<TFontFace> TFontEngine::Acquire(const TFontRequest& Request) {
  if (!FLibrary) return nullptr;
  TFaceFile file = FResolver.Resolve(Request);
  if (file.Path.empty()) return nullptr;
  const std::int32_t height = Request.Height == 0 ? TFontFace::kDefaultHeight : Request.Height;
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

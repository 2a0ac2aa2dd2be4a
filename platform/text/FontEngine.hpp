#pragma once
// The process-wide font engine: resolves requests to face files, opens and sizes faces, and keeps
// both (and through the faces their rendered glyphs) for the life of the process. The library runs
// on one GUI thread, so the engine takes no locks. Everything it holds is released when the process
// exits normally.
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <tuple>

#include "platform/text/FaceResolver.hpp"
#include "platform/text/FontFace.hpp"
#include "platform/text/FontRequest.hpp"

namespace lu {

class TFreeTypeLibrary;

class TFontEngine {
 public:
  static TFontEngine& Instance();

  // The sized face for a request, or nullptr when no usable face exists on the machine (text then
  // measures 0 wide and draws no glyphs). The face stays valid while the caller holds it, even
  // across a cache purge.
  std::shared_ptr<TFontFace> Acquire(const TFontRequest& Request);

  // Sends every family to fixed files (nullopt: back to fontconfig). Drops every cached face.
  void PinFaceFiles(std::optional<TPinnedFaceFiles> Files);
  bool FaceFilesPinned() const { return FResolver.Pinned(); }
  TFaceFile ResolveFaceFile(const TFontRequest& Request) { return FResolver.Resolve(Request); }

  // Number of sized faces kept; past this the cache starts over (a form can ask for any size).
  static constexpr std::size_t kMaxCachedFaces = 64;

 private:
  TFontEngine();
  ~TFontEngine();

  std::shared_ptr<TFreeTypeLibrary> FLibrary;
  TFaceResolver FResolver;
  using TFaceKey = std::tuple<std::string, std::int32_t, bool, bool, std::int32_t>;
  std::map<TFaceKey, std::shared_ptr<TFontFace>> FFaces;
};

}  // namespace lu

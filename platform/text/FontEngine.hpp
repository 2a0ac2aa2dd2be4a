#pragma once
// The process-wide font engine: resolves requests to face files, opens and sizes faces, and keeps
// both (and through the faces their rendered glyphs) for the life of the process. The library runs
// on one GUI thread, so the engine takes no locks. Everything it holds is released when the process
// exits normally.
#include <cstdint>
#include <map>
#include <string>
#include <vector>
#include <memory>
#include <optional>
#include <tuple>

#include "platform/text/FallbackFaces.hpp"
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

  // A face that has CodePoint, for text in Request's face that lacks it: sized to EmPixels (so it
  // matches the primary face's glyphs), from the fallback source in its order; nullptr when none
  // has it. While faces are pinned, the pinned fallback files are the only source.
  std::shared_ptr<TFontFace> AcquireFallback(const TFontRequest& Request, std::int32_t EmPixels, char32_t CodePoint);
  // Replaces the fallback source of unpinned fonts (nullptr: fontconfig). Drops the fallback cache.
  void SetFallbackFaces(std::unique_ptr<TFallbackFaces> Source);

  // Sends every family to fixed files (nullopt: back to the system lookup). Drops every cached face.
  void PinFaceFiles(std::optional<TPinnedFaceFiles> Files);
  // The files pinned faces fall back to, in order (none by default: pinned text shows boxes for
  // what its files lack).
  void PinFallbackFaceFiles(std::vector<std::string> Files);
  bool FaceFilesPinned() const { return FResolver.Pinned(); }
  // Moves on whenever what a request or a missing character resolves to may change (faces
  // pinned or unpinned, other fallback faces): what was worked out from faces before may be kept
  // while it stays.
  std::uint64_t Generation() const { return FGeneration; }
  TFaceFile ResolveFaceFile(const TFontRequest& Request) { return FResolver.Resolve(Request); }

  // Number of sized faces kept; past this the cache starts over (a form can ask for any size).
  static constexpr std::size_t kMaxCachedFaces = 64;

 private:
  TFontEngine();
  ~TFontEngine();
  std::shared_ptr<TFontFace> OpenCached(const TFaceFile& File, std::int32_t Height);
  TFallbackFaces& FallbackSource();

  std::shared_ptr<TFreeTypeLibrary> FLibrary;
  TFaceResolver FResolver;
  using TFaceKey = std::tuple<std::string, std::int32_t, bool, bool, std::int32_t>;
  std::map<TFaceKey, std::shared_ptr<TFontFace>> FFaces;
  std::unique_ptr<TFallbackFaces> FFallback;        // unpinned; created on first use
  TFixedFallbackFaces FPinnedFallback{{}};
  using TFallbackKey = std::tuple<std::string, bool, bool, std::int32_t, char32_t>;
  std::map<TFallbackKey, std::shared_ptr<TFontFace>> FFallbackFaces;
  static constexpr std::size_t kMaxCachedFallbacks = 8192;
  // The last request and its face: text is asked for in the same font many times running (a caption
  // is measured, then drawn), and each full look-up compares strings in two maps.
  std::optional<TFontRequest> FLastRequest;
  std::shared_ptr<TFontFace> FLastFace;
  std::uint64_t FGeneration = 0;
};

}  // namespace lu

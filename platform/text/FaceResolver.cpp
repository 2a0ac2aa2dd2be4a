/*
 * Answers a request from the pinned files while a pin is set, otherwise from a cache in front of
 * the system's faces. A cache miss creates the system source if there is none yet, asks it and
 * stores the answer, an empty one included.
 */
#include "platform/text/FaceResolver.hpp"

#include "platform/text/SystemFaces.hpp"

namespace lu {

TFaceResolver::TFaceResolver() = default;
TFaceResolver::~TFaceResolver() = default;

void TFaceResolver::Pin(std::optional<TPinnedFaceFiles> Files) {
  FPinned = std::move(Files);
  FCache.clear();
}

TFaceFile TFaceResolver::Resolve(const TFontRequest& Request) {
  if (FPinned) return ResolvePinned(Request.Bold, Request.Italic);
  // Height is not in the key, so requests that differ in size alone share one entry.
  auto key = std::make_tuple(Request.Family, Request.Bold, Request.Italic, Request.FixedPitch);
  auto found = FCache.find(key);
  if (found != FCache.end()) return found->second;
  TFaceFile file = ResolveOnSystem(Request);
  FCache.emplace(std::move(key), file);
  return file;
}

// Styles without a file are synthesised: bold italic with just Regular and Italic pinned gives
// Italic, emboldened.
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

TFaceFile TFaceResolver::ResolveOnSystem(const TFontRequest& Request) {
  if (!FSystem) FSystem = CreateSystemFaces();
  return FSystem->Find(Request);
}

}  // namespace lu

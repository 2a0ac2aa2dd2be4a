#pragma once
// Family + style -> face file, through the system's faces (SystemFaces.hpp), with an optional pin
// that sends every family to fixed files (tests use it so that their pixels do not depend on the
// fonts a machine has).
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <tuple>

#include "platform/text/FontRequest.hpp"

namespace lu {

class TSystemFaces;

struct TPinnedFaceFiles {
  std::string Regular;
  std::string Bold;        // empty: Regular, emboldened
  std::string Italic;      // empty: Regular, slanted
  std::string BoldItalic;  // empty: Bold (or Regular) with whatever synthesis is still missing
};

class TFaceResolver {
 public:
  TFaceResolver();
  ~TFaceResolver();
  TFaceResolver(const TFaceResolver&) = delete;
  TFaceResolver& operator=(const TFaceResolver&) = delete;

  // A scalable face for the request's family and style; the system's substitute when the family
  // is missing. An empty Path means the machine has no usable face at all.
  TFaceFile Resolve(const TFontRequest& Request);

  void Pin(std::optional<TPinnedFaceFiles> Files);
  bool Pinned() const { return FPinned.has_value(); }

 private:
  TFaceFile ResolvePinned(bool Bold, bool Italic) const;
  TFaceFile ResolveOnSystem(const TFontRequest& Request);

  std::unique_ptr<TSystemFaces> FSystem;  // created on first lookup
  std::optional<TPinnedFaceFiles> FPinned;
  std::map<std::tuple<std::string, bool, bool, bool>, TFaceFile> FCache;
};

}  // namespace lu

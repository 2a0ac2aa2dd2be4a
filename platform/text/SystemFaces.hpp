#pragma once
// Where a family and style are looked up on the machine: fontconfig on Unix-like systems, the
// Windows fonts folder on Windows. One implementation is built per platform; the resolver above
// it adds the pin and the cache.
#include <memory>

#include "platform/text/FontRequest.hpp"

namespace lu {

class TSystemFaces {
 public:
  TSystemFaces() = default;
  TSystemFaces(const TSystemFaces&) = delete;
  TSystemFaces& operator=(const TSystemFaces&) = delete;
  virtual ~TSystemFaces() = default;

  // A scalable face for the request, a substitute when the family is missing; an empty Path
  // when the machine has no usable face at all. Embolden/Oblique say what must be synthesised.
  virtual TFaceFile Find(const TFontRequest& Request) = 0;
};

std::unique_ptr<TSystemFaces> CreateSystemFaces();

}  // namespace lu

#pragma once
// The FreeType library instance. Faces hold a shared reference to it, so it outlives the last face
// whatever order the process tears its caches down in.
#include <memory>

struct FT_LibraryRec_;

namespace lu {

class TFreeTypeLibrary {
 public:
  // nullptr when FreeType cannot start.
  static std::shared_ptr<TFreeTypeLibrary> Create();
  ~TFreeTypeLibrary();
  TFreeTypeLibrary(const TFreeTypeLibrary&) = delete;
  TFreeTypeLibrary& operator=(const TFreeTypeLibrary&) = delete;

  FT_LibraryRec_* Handle() const { return FHandle; }

 private:
  explicit TFreeTypeLibrary(FT_LibraryRec_* Handle) : FHandle(Handle) {}
  FT_LibraryRec_* FHandle;
};

}  // namespace lu

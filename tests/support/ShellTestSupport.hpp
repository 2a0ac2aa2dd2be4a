#pragma once
// A folder tree made fresh for each test under the system's temporary folder, and a way to act
// while a modal dialog waits for input.
#include <filesystem>
#include <functional>
#include <string>

#include "platform/backends/headless/HeadlessBackend.hpp"

namespace lu::test {

class TTempFolders {
 public:
  TTempFolders();
  ~TTempFolders();
  TTempFolders(const TTempFolders&) = delete;
  TTempFolders& operator=(const TTempFolders&) = delete;
  const std::string& Root() const { return FRoot; }
  // Makes Root/Rel (and the folders above it) and returns its path.
  std::string Make(const std::string& Rel) const;
  // Root/Rel, with the system's separator between the names.
  std::string Path(const std::string& Rel) const;

 private:
  std::string FRoot;
};

// Runs Step each time a modal loop runs out of input; Step returns false once it has nothing more
// to do (the loop then finds no input and ends). Undone when it goes.
class TWhileModal {
 public:
  TWhileModal(THeadlessBackend& Backend, std::function<bool()> Step);
  ~TWhileModal();

 private:
  THeadlessBackend& FBackend;
  std::function<bool()> FStep;
  bool FDone = false;
};

}  // namespace lu::test

/*
 * Gives a test its own folder tree on disk, removed with the object that made it, and lets a test
 * act inside a modal loop through the headless backend's OnInputStarved callback. The constructor
 * settles FRoot first, because Path and Make build on it.
 */
#include "ShellTestSupport.hpp"

#include <algorithm>
#include <cstdlib>
#include <stdexcept>
#ifdef _WIN32
#include <process.h>
#endif

#include "platform/runtime/Application.hpp"
#include "platform/shell/FolderPaths.hpp"

namespace lu::test {

TTempFolders::TTempFolders() {
#ifdef _WIN32
  // No mkdtemp: the process and a counter make the name, and creating a folder that exists
  // already fails, so two runs never share one.
  const std::filesystem::path base = std::filesystem::temp_directory_path();
  static unsigned counter = 0;
  for (;;) {
    const std::filesystem::path path =
        base / ("lumira-folders-" + std::to_string(::_getpid()) + "-" + std::to_string(counter++));
    std::error_code ec;
    if (std::filesystem::create_directory(path, ec)) {
      FRoot = path.string();
      break;
    }
    // A folder that already exists leaves ec clear, so the loop goes on to the next counter value;
    // a real error ends it at once.
    if (ec || counter > 100000) throw std::runtime_error("cannot make a temporary folder");
  }
#else
  std::string pattern = (std::filesystem::temp_directory_path() / "lumira-folders-XXXXXX").string();
  // mkdtemp writes the chosen name over the X's in place, so pattern holds the real path
  // afterwards.
  if (::mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("cannot make a temporary folder");
  FRoot = pattern;
#endif
}

TTempFolders::~TTempFolders() {
  std::error_code ec;
  // Owner rights come back first, since a folder without them can be neither listed nor emptied.
  // The root goes before the walk that has to open it.
  std::filesystem::permissions(FRoot, std::filesystem::perms::owner_all, std::filesystem::perm_options::add, ec);
  for (auto& e : std::filesystem::recursive_directory_iterator(FRoot, ec))
    std::filesystem::permissions(e.path(), std::filesystem::perms::owner_all, std::filesystem::perm_options::add, ec);
  std::filesystem::remove_all(FRoot, ec);
}

std::string TTempFolders::Path(const std::string& Rel) const {
  // Spelt as the folder dialog spells the paths it hands out, so the two compare equal.
  std::string path = FRoot;
  std::size_t from = 0;
  // "a/b" joins "a" (from 0, slash 1), then "b" (from 2, slash 3), and stops at from 4. An empty
  // Rel still joins one empty name.
  while (from <= Rel.size()) {
    const std::size_t slash = std::min(Rel.find('/', from), Rel.size());
    path = JoinFolderPath(path, std::string_view(Rel).substr(from, slash - from));
    from = slash + 1;
  }
  return path;
}

std::string TTempFolders::Make(const std::string& Rel) const {
  std::filesystem::create_directories(Path(Rel));
  return Path(Rel);
}

TWhileModal::TWhileModal(THeadlessBackend& Backend, std::function<bool()> Step)
    : FBackend(Backend), FStep(std::move(Step)) {
  FBackend.OnInputStarved = [this] {
    // FDone latches, so Step is not called again after it has returned false.
    if (!FDone && Application->ModalLevel() > 0) FDone = !FStep();
  };
}

TWhileModal::~TWhileModal() { FBackend.OnInputStarved = nullptr; }

}  // namespace lu::test

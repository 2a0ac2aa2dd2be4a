#include "ShellTestSupport.hpp"

#include <cstdlib>
#include <stdexcept>
#ifdef _WIN32
#include <process.h>
#endif

#include "platform/runtime/Application.hpp"

namespace lu::test {

TTempFolders::TTempFolders() {
#ifdef _WIN32
  // The runtime's own folder dialog browses the one tree under "/", which on Windows is the
  // current drive (under Wine, run from a Unix folder, the host's root): the folders go there.
  // No mkdtemp: the process and a counter make the name, and creating a folder that exists
  // already fails, so two runs never share one.
  std::error_code made;
  std::filesystem::create_directory("/tmp", made);
  static unsigned counter = 0;
  for (;;) {
    const std::filesystem::path path =
        "/tmp/lumira-folders-" + std::to_string(::_getpid()) + "-" + std::to_string(counter++);
    std::error_code ec;
    if (std::filesystem::create_directory(path, ec)) {
      FRoot = path.generic_string();
      break;
    }
    if (ec || counter > 100000) throw std::runtime_error("cannot make a temporary folder");
  }
#else
  std::string pattern = (std::filesystem::temp_directory_path() / "lumira-folders-XXXXXX").string();
  if (::mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("cannot make a temporary folder");
  FRoot = pattern;
#endif
}

TTempFolders::~TTempFolders() {
  std::error_code ec;
  std::filesystem::permissions(FRoot, std::filesystem::perms::owner_all, std::filesystem::perm_options::add, ec);
  for (auto& e : std::filesystem::recursive_directory_iterator(FRoot, ec))
    std::filesystem::permissions(e.path(), std::filesystem::perms::owner_all, std::filesystem::perm_options::add, ec);
  std::filesystem::remove_all(FRoot, ec);
}

std::string TTempFolders::Make(const std::string& Rel) const {
  std::filesystem::create_directories(Path(Rel));
  return Path(Rel);
}

TWhileModal::TWhileModal(THeadlessBackend& Backend, std::function<bool()> Step)
    : FBackend(Backend), FStep(std::move(Step)) {
  FBackend.OnInputStarved = [this] {
    if (!FDone && Application->ModalLevel() > 0) FDone = !FStep();
  };
}

TWhileModal::~TWhileModal() { FBackend.OnInputStarved = nullptr; }

}  // namespace lu::test

#include "ShellTestSupport.hpp"

#include <cstdlib>
#include <stdexcept>

#include "platform/runtime/Application.hpp"

namespace lu::test {

TTempFolders::TTempFolders() {
  std::string pattern = (std::filesystem::temp_directory_path() / "lumira-folders-XXXXXX").string();
  if (::mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("cannot make a temporary folder");
  FRoot = pattern;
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

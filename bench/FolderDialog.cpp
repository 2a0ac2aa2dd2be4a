// The folder dialog on a folder of 10,000 sub-folders: opening it (the folder read, sorted and
// shown, the first page painted) and scrolling through it (twenty pages down, the end, the top,
// each painted), against reading the same folder's entries with readdir in the same iterations.
// "x_readdir" is the dialog's time over that baseline.
#include <benchmark/benchmark.h>
#include <dirent.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "platform/runtime/UiTypes.hpp"
#include "platform/shell/FolderDialog.hpp"
#include "platform/shell/FolderTreeView.hpp"
#include "support/Ratio.hpp"
#include "support/Scene.hpp"

namespace lu::bench {
namespace {

constexpr int kFolders = 10000;

// Made once per run and removed at exit.
const std::string& BigFolder() {
  static const std::string path = [] {
    std::string p = (std::filesystem::temp_directory_path() / "lumira-bench-XXXXXX").string();
    if (::mkdtemp(p.data()) == nullptr) std::abort();
    for (int i = 0; i < kFolders; ++i) ::mkdir((p + "/folder " + std::to_string(i)).c_str(), 0755);
    static const std::string keep = p;
    std::atexit([] { std::filesystem::remove_all(keep); });
    return p;
  }();
  return path;
}

std::size_t ReadEntries(const std::string& Path) {
  std::size_t n = 0;
  if (DIR* d = ::opendir(Path.c_str())) {
    while (::readdir(d) != nullptr) ++n;
    ::closedir(d);
  }
  return n;
}

void Key(TFolderTreeView& Tree, std::uint16_t K) {
  Tree.Perform(WM_KEYDOWN, K, 0);
  Application->ProcessMessages();
}

void OpenAndScroll(benchmark::State& State) {
  const std::string& folder = BigFolder();
  TScene scene(200, 100);
  TRatio ratio;
  for (auto _ : State) {
    ratio.Iterate([&] { benchmark::DoNotOptimize(ReadEntries(folder)); },
                  [&] {
                    BROWSEINFOA info{};
                    info.ulFlags = BIF_RETURNONLYFSDIRS | BIF_STATUSTEXT | BIF_NEWDIALOGSTYLE;
                    TFolderDialog dialog(info, folder);
                    dialog.Show();
                    Application->ProcessMessages();
                    TFolderTreeView& tree = dialog.TreeView();
                    tree.SetFocus();
                    Key(tree, VK_DOWN);
                    for (int i = 0; i < 20; ++i) Key(tree, VK_NEXT);
                    Key(tree, VK_END);
                    Key(tree, VK_HOME);
                    benchmark::DoNotOptimize(tree.TopRow());
                  });
  }
  ratio.Report(State, "readdir");
}
BENCHMARK(OpenAndScroll)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace lu::bench

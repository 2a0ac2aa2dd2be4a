// lumira-pick-folder [--utf8] [--title T] [--start DIR]: asks for a folder in a window (on the X
// display, or on Windows the system's folder dialog) and prints the chosen folder's path on standard
// output. --utf8 takes the title and shows folder names in the UTF-8 code page.
// Exit codes: 0 a folder was chosen, 1 cancelled (or the window closed), 2 bad arguments, no
// display, or the display went away.
#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>

#include "dialogs/LuDirBrowse.hpp"
#include "platform/runtime/Application.hpp"
#include "platform/text/CodePage.hpp"
#include "WindowBackend.hpp"

namespace {

int Usage(const std::string& Why) {
  std::fprintf(stderr, "lumira-pick-folder: %s\nusage: lumira-pick-folder [--utf8] [--title TEXT] [--start DIR]\n", Why.c_str());
  return 2;
}

}  // namespace

int main(int argc, char** argv) {
  std::string title, start;
  for (int i = 1; i < argc; ++i) {
    const std::string a = argv[i];
    if ((a == "--title" || a == "--start") && i + 1 < argc) {
      (a == "--title" ? title : start) = argv[++i];
    } else if (a == "--utf8") {
      lu::SetApplicationCodePage(lu::cpUtf8);
    } else if (a == "--help" || a == "-h") {
      std::printf("usage: lumira-pick-folder [--utf8] [--title TEXT] [--start DIR]\n"
                  "Shows a folder dialog; prints the chosen folder and exits 0, or exits 1 when cancelled.\n");
      return 0;
    } else {
      return Usage(a == "--title" || a == "--start" ? a + " needs a value" : "unknown argument " + a);
    }
  }
  if (!start.empty()) {
    // A folder on the command line is named from where the program runs; the dialog itself
    // takes only whole paths.
    std::error_code ec;
    const std::filesystem::path whole = std::filesystem::absolute(start, ec);
    if (!ec) start = whole.string();
  }
  std::string error;
  std::unique_ptr<lu::TBackend> backend = lu::tools::OpenWindowBackend(error);
  if (!backend) {
    std::fprintf(stderr, "lumira-pick-folder: %s\n", error.c_str());
    return 2;
  }
  lu::TBackend& display = *backend;
  auto app = std::make_unique<lu::TApplication>(std::move(backend));
  lu::TApplication* previous = lu::SetApplication(app.get());
  bool chosen = false;
  std::string path;
  {
    lu::TLuDirBrowse browse(nullptr);
    browse.Title = title;
    browse.StartPath = start;
    chosen = browse.Execute();
    path = browse.SelectedPath;
  }
  const std::string lost = lu::tools::WindowSystemLost(display);
  lu::SetApplication(previous);
  app.reset();
  if (!lost.empty()) {
    std::fprintf(stderr, "lumira-pick-folder: %s\n", lost.c_str());
    return 2;
  }
  if (!chosen) return 1;
  std::printf("%s\n", path.c_str());
  return std::fflush(stdout) == 0 ? 0 : 2;
}

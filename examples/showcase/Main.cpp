// lumira-showcase: every control of the package on one shaped skin, working as a small media
// player.
//   lumira-showcase [FORM]              shows the player in a window on $DISPLAY
//   lumira-showcase --tour DIR [FORM]   renders a scripted tour into DIR without a display
// FORM defaults to the installed showcase.dfm (or the source tree's, for a build not installed).
#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>
#include <system_error>

#include "Player.hpp"
#include "Tour.hpp"
#include "package/LumiraPackage.hpp"
#include "platform/core/Exceptions.hpp"
#include "platform/runtime/Application.hpp"
#include "platform/streaming/FormReader.hpp"
#include "platform/streaming/RuntimeMetadata.hpp"
#ifdef LUMIRA_SHOWCASE_X11
#include "platform/backends/x11/X11Backend.hpp"
#endif

namespace {

int Usage() {
  std::fprintf(stderr,
               "usage: lumira-showcase [FORM]             show the player in a window ($DISPLAY)\n"
               "       lumira-showcase --tour DIR [FORM]  render a scripted tour into DIR\n");
  return 2;
}

// The installed form beside the program (BIN/../share/lumira/showcase.dfm), else the source tree's.
std::string DefaultForm(const char* Argv0) {
  namespace fs = std::filesystem;
  std::error_code ec;
  fs::path self = fs::read_symlink("/proc/self/exe", ec);
  if (ec) self = fs::absolute(Argv0, ec);
  const fs::path installed = self.parent_path().parent_path() / "share" / "lumira" / "showcase.dfm";
  if (fs::is_regular_file(installed, ec)) return installed.string();
  return LUMIRA_SHOWCASE_SOURCE_FORM;
}

int Show(const std::string& FormFile) {
#ifdef LUMIRA_SHOWCASE_X11
  std::string error;
  std::unique_ptr<lu::TX11Backend> backend = lu::TX11Backend::Open(nullptr, error);
  if (!backend) {
    std::fprintf(stderr, "lumira-showcase: %s (without a display, try --tour DIR)\n", error.c_str());
    return 1;
  }
  lu::TX11Backend& x11 = *backend;
  auto app = std::make_unique<lu::TApplication>(std::move(backend));
  lu::TApplication* previous = lu::SetApplication(app.get());
  int status = 0;
  {
    lu::TMethodTable methods;
    lu::showcase::TShowcasePlayer player(methods);
    std::unique_ptr<lu::TComponent> root;
    try {
      lu::TFormReadOptions options;
      options.Methods = &methods;
      root = lu::CreateFormFromFile(FormFile, options);
      auto* form = dynamic_cast<lu::TCustomForm*>(root.get());
      if (form == nullptr) throw lu::EComponentError(FormFile + ": the root object is not a form");
      player.Attach(*form);
      app->SetMainForm(form);
      form->Show();
      app->Run();
    } catch (const lu::Exception& e) {
      std::fprintf(stderr, "lumira-showcase: %s\n", e.Message().c_str());
      status = 1;
    }
    root.reset();  // the form goes before the player whose handlers it holds
  }
  if (status == 0 && x11.ConnectionLost()) {
    std::fprintf(stderr, "lumira-showcase: the X display went away\n");
    status = 1;
  }
  lu::SetApplication(previous);
  return status;
#else
  (void)FormFile;
  std::fprintf(stderr, "lumira-showcase: built without X11; use --tour DIR\n");
  return 1;
#endif
}

}  // namespace

int main(int argc, char** argv) {
  std::string tourDir, form;
  for (int i = 1; i < argc; ++i) {
    const std::string a = argv[i];
    if (a == "--tour") {
      if (++i >= argc) return Usage();
      tourDir = argv[i];
    } else if (!a.empty() && a[0] == '-') {
      return Usage();
    } else if (form.empty()) {
      form = a;
    } else {
      return Usage();
    }
  }
  if (form.empty()) form = DefaultForm(argv[0]);
  lu::InstallLumiraPackage();
  lu::RegisterRuntimeClasses();
  if (!tourDir.empty()) return lu::showcase::RunTour(form, tourDir);
  return Show(form);
}

// lumira-view [--utf8] FORM: shows a form file in a real window (on the X display, or on Windows)
// and runs until the form is closed. --utf8 reads and shows the form's text in the UTF-8 code page.
#include <cstdio>
#include <memory>
#include <string>

#include "package/LumiraPackage.hpp"
#include "platform/core/Exceptions.hpp"
#include "platform/runtime/Application.hpp"
#include "platform/runtime/Forms.hpp"
#include "platform/streaming/FormReader.hpp"
#include "platform/streaming/RuntimeMetadata.hpp"
#include "platform/text/CodePage.hpp"
#include "WindowBackend.hpp"

namespace {

int Fail(const std::string& Message) {
  std::fprintf(stderr, "lumira-view: %s\n", Message.c_str());
  return 1;
}

// Shows the form and runs the loop; the form goes before the application it lives in.
int View(lu::TBackend& Backend, lu::TApplication& App, const std::string& FormFile) {
  lu::TFormReadOptions options;
  options.IgnoreUnknownMethods = true;  // the form's code is not here; its handlers stay unbound
  std::unique_ptr<lu::TComponent> root;
  try {
    root = lu::CreateFormFromFile(FormFile, options);
  } catch (const lu::Exception& e) {
    return Fail(e.Message());
  } catch (const std::exception& e) {  // out of memory and the like: still one line, no abort
    return Fail(FormFile + ": " + e.what());
  }
  auto* form = dynamic_cast<lu::TCustomForm*>(root.get());
  if (form == nullptr) return Fail(FormFile + ": the root object is a " + root->ClassName() + ", not a form");
  if (form->BorderStyle() == lu::bsNone) {
    // A borderless form (a skin) has no close box, and its own code, which would offer a way to
    // close it, is not here: Escape closes it.
    form->SetKeyPreview(true);
    form->OnKeyDown = [form](lu::TObject*, std::uint16_t& Key, lu::TShiftState) {
      if (Key == lu::VK_ESCAPE) form->Close();
    };
  }
  App.SetMainForm(form);
  form->Show();
  App.Run();
  root.reset();
  if (const std::string lost = lu::tools::WindowSystemLost(Backend); !lost.empty()) return Fail(lost);
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  int formArg = 1;
  if (argc == 3 && std::string(argv[1]) == "--utf8") {
    lu::SetApplicationCodePage(lu::cpUtf8);
    formArg = 2;
  }
  if (argc != formArg + 1 || argv[formArg][0] == '-') {
    std::fprintf(stderr, "usage: lumira-view [--utf8] FORM\n");
    return 2;
  }
  std::string error;
  std::unique_ptr<lu::TBackend> backend = lu::tools::OpenWindowBackend(error);
  if (!backend) return Fail(error);
  lu::TBackend& display = *backend;

  lu::InstallLumiraPackage();
  lu::RegisterRuntimeClasses();
  auto app = std::make_unique<lu::TApplication>(std::move(backend));
  lu::TApplication* previous = lu::SetApplication(app.get());
  const int status = View(display, *app, argv[formArg]);
  lu::SetApplication(previous);
  return status;
}

#pragma once
// What every per-control example does around its few lines of its own: reads its form file (with
// the handlers it offers, when the file names any), lets the example work the loaded form from
// code, then shows the form in a window on $DISPLAY until it is closed. Without a display, or with
// --shot FILE.png, it runs a second of virtual time on the headless back-end instead and writes
// what the form shows.
#include <lumira/package/LumiraPackage.hpp>
#include <lumira/platform/backends/headless/HeadlessBackend.hpp>
#include <lumira/platform/backends/headless/HeadlessDriver.hpp>
#include <lumira/platform/core/Exceptions.hpp>
#include <lumira/platform/graphics/codecs/PngCodec.hpp>
#include <lumira/platform/runtime/Application.hpp>
#include <lumira/platform/runtime/Forms.hpp>
#include <lumira/platform/streaming/FormReader.hpp>

#include <cstdio>
#include <cstdlib>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#ifndef LUMIRA_EXAMPLE_X11  // built against an installed package: X11 is there when its header is
#if __has_include(<lumira/platform/backends/x11/X11Backend.hpp>)
#define LUMIRA_EXAMPLE_X11 1
#else
#define LUMIRA_EXAMPLE_X11 0
#endif
#endif
#if LUMIRA_EXAMPLE_X11
#include <lumira/platform/backends/x11/X11Backend.hpp>
#endif

namespace lu::examples {

struct TExample {
  std::string FormFile;
  std::function<void(TMethodTable&)> Bind;  // the handlers the file names; may be empty
  std::function<void(TCustomForm&)> Use;    // works the loaded form from code; may be empty
};

// The control of that name and class on the form; EComponentError when there is none.
template <class C>
C& Find(TCustomForm& Form, const std::string& Name) {
  auto* c = dynamic_cast<C*>(Form.FindComponent(Name));
  if (c == nullptr) throw EComponentError(Form.Name() + " has no " + Name);
  return *c;
}

namespace detail {

inline int ShowForm(TApplication& App, const TExample& Example, const std::string& Shot) {
  TMethodTable methods;
  if (Example.Bind) Example.Bind(methods);
  TFormReadOptions options;
  options.Methods = &methods;
  std::unique_ptr<TComponent> root = CreateFormFromFile(Example.FormFile, options);
  auto* form = dynamic_cast<TCustomForm*>(root.get());
  if (form == nullptr) throw EComponentError(Example.FormFile + ": the root object is not a form");
  if (Example.Use) Example.Use(*form);
  App.SetMainForm(form);
  form->Show();
  if (Shot.empty()) {
    App.Run();  // until the form is closed
    return 0;
  }
  auto* headless = dynamic_cast<THeadlessBackend*>(&App.Backend());
  if (headless == nullptr) return 1;
  THeadlessDriver(*headless).Advance(1000);
  const std::vector<std::uint8_t> shape = headless->ShapeMask(form->WindowId());
  SavePngFile(Shot, *headless->Capture(form->WindowId()), shape.empty() ? nullptr : shape.data());
  std::printf("wrote %s\n", Shot.c_str());
  return 0;
}

}  // namespace detail

inline int RunExample(int argc, char** argv, const TExample& Example) {
  std::string shot;
  if (argc == 3 && std::string(argv[1]) == "--shot") {
    shot = argv[2];
  } else if (argc != 1) {
    std::fprintf(stderr, "usage: %s [--shot FILE.png]\n", argv[0]);
    return 2;
  }
  InstallLumiraPackage();
  std::unique_ptr<TBackend> backend;
#if LUMIRA_EXAMPLE_X11
  const char* display = std::getenv("DISPLAY");
  if (shot.empty() && display != nullptr && *display != '\0') {
    std::string error;
    backend = TX11Backend::Open(nullptr, error);
    if (!backend) {
      std::fprintf(stderr, "%s: %s\n", argv[0], error.c_str());
      return 1;
    }
  }
#endif
  if (!backend) {
    backend = std::make_unique<THeadlessBackend>();
    if (shot.empty()) shot = "example.png";
  }
  auto app = std::make_unique<TApplication>(std::move(backend));
  TApplication* previous = SetApplication(app.get());
  int status = 1;
  try {
    status = detail::ShowForm(*app, Example, shot);
  } catch (const Exception& e) {
    std::fprintf(stderr, "%s: %s\n", argv[0], e.Message().c_str());
  }
  app->DestroyComponents();  // the forms go while their application is current
  SetApplication(previous);
  return status;
}

}  // namespace lu::examples

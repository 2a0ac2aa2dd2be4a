// Builds a form in code with one TLuFadeImg, loads two pictures from files, runs a looping,
// auto-reversing fade on the headless back-end and writes what the form shows as PNG frames.
//
//   lumira-fade-demo FROM.bmp TO.bmp OUTDIR [FRAMES]
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "fade/LuFadeImg.hpp"
#include "platform/backends/headless/HeadlessBackend.hpp"
#include "platform/backends/headless/HeadlessDriver.hpp"
#include "platform/graphics/Picture.hpp"
#include "platform/runtime/Forms.hpp"

int main(int argc, char** argv) {
  using namespace lu;
  if (argc < 4) {
    std::fprintf(stderr, "usage: %s FROM TO OUTDIR [FRAMES]\n", argv[0]);
    return 2;
  }
  const int frames = argc > 4 ? std::atoi(argv[4]) : 40;
  try {
    auto backend = std::make_unique<THeadlessBackend>();
    THeadlessBackend* headless = backend.get();
    TApplication app(std::move(backend));
    TApplication* previous = SetApplication(&app);

    TPicture from, to;
    from.LoadFromFile(argv[1]);
    to.LoadFromFile(argv[2]);

    auto* form = new TForm(&app);  // the application frees it
    form->SetCaption("Fade demo");
    form->SetBorderStyle(bsNone);
    auto* img = new TLuFadeImg(form);
    img->SetParent(form);
    img->SetImgFrom(&from);
    img->SetImgTo(&to);
    img->SetFadeFx(efxfTween);
    img->SetLoop(true);
    img->SetAutoReverse(true);
    img->SetAutoUpdate(true);
    img->SetFadeStart(true);
    form->SetClientWidth(img->Width());
    form->SetClientHeight(img->Height());
    form->Show();

    THeadlessDriver driver(*headless);
    std::filesystem::create_directories(argv[3]);
    for (int i = 0; i < frames; ++i) {
      char name[64];
      std::snprintf(name, sizeof name, "/frame-%03d.png", i);
      TMemoryStream png;
      headless->WritePng(png, form->WindowId());
      png.SaveToFile(std::string(argv[3]) + name);
      driver.Advance(img->UpdateInterval());
    }
    std::printf("wrote %d frames to %s\n", frames, argv[3]);
    app.DestroyComponents();  // the form goes while its application is current
    SetApplication(previous);
  } catch (const std::exception& e) {
    std::fprintf(stderr, "lumira-fade-demo: %s\n", e.what());
    return 1;
  }
  return 0;
}

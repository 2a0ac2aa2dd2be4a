// TLuImgProgressBar: tiled pictures with an animated front; every three seconds it switches
// between showing the position and the marquee of a task whose length is not known.
#include <lumira/bars/LuImgProgressBar.hpp>
#include <lumira/platform/runtime/Timer.hpp>

#include "ExampleMain.hpp"

int main(int argc, char** argv) {
  using namespace lu;
  return examples::RunExample(argc, argv, {LUMIRA_EXAMPLE_DIR "/LuImgProgressBar.dfm", {}, [](TCustomForm& form) {
    auto& bar = examples::Find<TLuImgProgressBar>(form, "DownloadProgress");
    auto* timer = new TTimer(&form);
    timer->SetInterval(3000);
    timer->OnTimer = [&bar](TObject*) {
      bar.SetMarqueeMode(!bar.MarqueeMode());
      bar.SetText(bar.MarqueeMode() ? "Waiting for the server..." : "$p%");
    };
  }});
}

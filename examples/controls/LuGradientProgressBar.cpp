// TLuGradientProgressBar: a timer steps the bar; its caption template shows the percentage.
#include <lumira/bars/LuGradientProgressBar.hpp>
#include <lumira/platform/runtime/Timer.hpp>

#include "ExampleMain.hpp"

int main(int argc, char** argv) {
  using namespace lu;
  return examples::RunExample(argc, argv, {LUMIRA_EXAMPLE_DIR "/LuGradientProgressBar.dfm", {}, [](TCustomForm& form) {
    auto& bar = examples::Find<TLuGradientProgressBar>(form, "CopyProgress");
    bar.SetPosition(0);
    auto* timer = new TTimer(&form);  // owned, and freed, by the form
    timer->SetInterval(50);
    timer->OnTimer = [&bar](TObject*) { bar.Position() < bar.Max() ? bar.StepBy(1) : bar.SetPosition(0); };
  }});
}

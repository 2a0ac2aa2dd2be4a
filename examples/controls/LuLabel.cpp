// TLuLabel: two texts in two colours on one line, the pair cut short with "..." when too wide.
#include <lumira/buttons/LuLabel.hpp>

#include "ExampleMain.hpp"

int main(int argc, char** argv) {
  using namespace lu;
  return examples::RunExample(argc, argv, {LUMIRA_EXAMPLE_DIR "/LuLabel.dfm", {}, [](TCustomForm& form) {
    auto& label = examples::Find<TLuLabel>(form, "TrackLabel");
    label.SetText1("Glass Harbour ");
    label.SetText2("- Northern Lights, live at the old harbour hall");  // too long: ends in "..."
  }});
}

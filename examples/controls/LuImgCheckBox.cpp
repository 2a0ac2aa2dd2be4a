// TLuImgCheckBox: two check boxes; each click flips one and says how it stands now.
#include <lumira/buttons/LuImgCheckBox.hpp>

#include "ExampleMain.hpp"

int main(int argc, char** argv) {
  using namespace lu;
  return examples::RunExample(argc, argv, {LUMIRA_EXAMPLE_DIR "/LuImgCheckBox.dfm", {}, [](TCustomForm& form) {
    for (const char* name : {"LoopBox", "ShuffleBox"}) {
      auto& box = examples::Find<TLuImgCheckBox>(form, name);
      box.SetClicked([&box](TObject*) { std::printf("%s: %s\n", box.Caption().c_str(), box.Checked() ? "on" : "off"); });
    }
  }});
}

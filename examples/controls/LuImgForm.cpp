// TLuImgForm: the form cut to the shape of its skin, dragged by it; Escape closes it.
#include <lumira/forms/LuImgForm.hpp>

#include "ExampleMain.hpp"

int main(int argc, char** argv) {
  using namespace lu;
  return examples::RunExample(argc, argv, {LUMIRA_EXAMPLE_DIR "/LuImgForm.dfm", {}, [](TCustomForm& form) {
    examples::Find<TLuImgForm>(form, "Skin").SetCaption("Drag me; Escape closes");
    form.SetKeyPreview(true);
    form.OnKeyDown = [&form](TObject*, std::uint16_t& Key, TShiftState) {
      if (Key == VK_ESCAPE) form.Close();
    };
  }});
}

// TLuImgBtn: two icon buttons and a caption button that fade under the mouse; a click says which.
#include <lumira/buttons/LuImgBtn.hpp>

#include "ExampleMain.hpp"

int main(int argc, char** argv) {
  using namespace lu;
  return examples::RunExample(argc, argv, {LUMIRA_EXAMPLE_DIR "/LuImgBtn.dfm", {}, [](TCustomForm& form) {
    for (const char* name : {"PlayButton", "StopButton", "FolderButton"})
      examples::Find<TLuImgBtn>(form, name).SetClicked([name](TObject*) { std::printf("%s clicked\n", name); });
  }});
}

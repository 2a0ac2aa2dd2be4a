// TLuDirBrowse: the button asks for a folder; the label shows the one chosen.
#include <lumira/buttons/LuImgBtn.hpp>
#include <lumira/buttons/LuLabel.hpp>
#include <lumira/dialogs/LuDirBrowse.hpp>

#include "ExampleMain.hpp"

// Hands RunExample a form file, no named handlers and a callback that wires the button. The
// handler's captures refer to the form and its components, not to the callback's locals; a
// cancelled dialog leaves the label alone.
int main(int argc, char** argv) {
  using namespace lu;
  return examples::RunExample(argc, argv, {LUMIRA_EXAMPLE_DIR "/LuDirBrowse.dfm", {}, [](TCustomForm& form) {
    auto& browse = examples::Find<TLuDirBrowse>(form, "FolderBrowse");
    auto& path = examples::Find<TLuLabel>(form, "PathLabel");
    examples::Find<TLuImgBtn>(form, "FolderButton").SetClicked([&](TObject*) {
      browse.Title = "Pick any folder";
      browse.OwnerWnd = form.Handle();
      if (browse.Execute()) path.SetText2(browse.SelectedPath);
    });
  }});
}

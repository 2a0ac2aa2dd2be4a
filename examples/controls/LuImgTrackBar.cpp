// TLuImgTrackBar: a volume slider; dragging it reports the new value.
#include <lumira/bars/LuImgTrackBar.hpp>

#include "ExampleMain.hpp"

int main(int argc, char** argv) {
  using namespace lu;
  return examples::RunExample(argc, argv, {LUMIRA_EXAMPLE_DIR "/LuImgTrackBar.dfm", {}, [](TCustomForm& form) {
    auto& volume = examples::Find<TLuImgTrackBar>(form, "VolumeTrack");
    volume.SetOnChange([&volume](TObject*) { std::printf("volume %d%%\n", volume.Position()); });
  }});
}

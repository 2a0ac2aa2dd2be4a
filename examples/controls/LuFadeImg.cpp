// TLuFadeImg: day and night cross-fading, looping back and forth, with an effect chosen in code.
#include <lumira/fade/LuFadeImg.hpp>

#include "ExampleMain.hpp"

int main(int argc, char** argv) {
  using namespace lu;
  return examples::RunExample(argc, argv, {LUMIRA_EXAMPLE_DIR "/LuFadeImg.dfm", {}, [](TCustomForm& form) {
    auto& scene = examples::Find<TLuFadeImg>(form, "Scene");
    scene.SetFadeFx(efxfBuild);
    scene.SetStates(40);  // slower: 40 steps of UpdateInterval (40 ms) each way
  }});
}

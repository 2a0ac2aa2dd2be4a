// Draws the example pictures and writes the gallery form: eleven TLuFadeImg, one per effect,
// looping with auto-reverse, each picture captioned with its effect's name.
//
//   lumira-make-gallery OUTDIR     writes OUTDIR/gallery.dfm, OUTDIR/skin.dfm (a form cut to the shape
//                                  of its skin, dragged by it) and OUTDIR/skins/*.bmp, and one
//                                  example form per control in OUTDIR/controls/ and the
//                                  showcase player in OUTDIR/showcase/showcase.dfm
#include <cstdio>
#include <filesystem>
#include <string>

#include "MakeControls.hpp"
#include "Skins.hpp"
#include "fade/LuFadeImg.hpp"
#include "forms/LuImgForm.hpp"
#include "package/LumiraPackage.hpp"
#include "platform/graphics/Picture.hpp"
#include "platform/runtime/Forms.hpp"
#include "platform/streaming/FormWriter.hpp"

int main(int argc, char** argv) {
  using namespace lu;
  using namespace lu::examples;
  if (argc != 2) {
    std::fprintf(stderr, "usage: %s OUTDIR\n", argv[0]);
    return 2;
  }
  const std::string out = argv[1];
  try {
    InstallLumiraPackage();
    std::filesystem::create_directories(out + "/skins");
    DrawSkin(160, 100, DawnStyle(), "Dawn")->SaveToFile(out + "/skins/dawn.bmp");
    DrawSkin(160, 100, NightStyle(), "Night")->SaveToFile(out + "/skins/night.bmp");

    constexpr std::int32_t kW = 120, kH = 80, kGap = 10, kColumns = 4;
    TForm form(nullptr);
    form.SetName("Gallery");
    form.SetCaption("Lumira gallery: the eleven fade effects");
    form.SetColor(clBtnFace);
    form.SetPosition(poDesktopCenter);
    form.SetClientWidth(kColumns * (kW + kGap) + kGap);
    form.SetClientHeight(3 * (kH + kGap) + kGap);
    const TEnumInfo& effects = EnumInfo<TLuFadeFx>();
    for (std::size_t i = 0; i < effects.Literals.size(); ++i) {
      const std::string name(effects.Literals[i]);
      auto* img = new TLuFadeImg(&form);
      img->SetName("Fade" + name.substr(4));  // efxfTween -> FadeTween
      img->SetParent(&form);
      TPicture from, to;
      from.SetGraphic(DrawSkin(kW, kH, DawnStyle(), name).get());
      to.SetGraphic(DrawSkin(kW, kH, NightStyle(), name).get());
      img->SetImgFrom(&from);
      img->SetImgTo(&to);
      img->SetLeft(kGap + static_cast<std::int32_t>(i % kColumns) * (kW + kGap));
      img->SetTop(kGap + static_cast<std::int32_t>(i / kColumns) * (kH + kGap));
      img->SetFadeFx(static_cast<TLuFadeFx>(i));
      img->SetStates(25);
      img->SetLoop(true);
      img->SetAutoReverse(true);
      img->SetAutoUpdate(true);
      img->SetFadeStart(true);
    }
    SaveFormToFile(form, out + "/gallery.dfm");

    // The skinned form: the key colour (clFuchsia) around a rounded skin is cut away, and a fading
    // picture sits on the skin.
    auto skin = DrawRoundSkin(240, 150, NightStyle(), clFuchsia);
    skin->SaveToFile(out + "/skins/round.bmp");
    TForm skinned(nullptr);
    skinned.SetName("SkinForm");
    auto* imgForm = new TLuImgForm(&skinned);
    imgForm->SetName("Skin");
    imgForm->SetParent(&skinned);
    imgForm->SetPic(skin.get());
    imgForm->SetCaption("Drag me anywhere");
    imgForm->SetCaptionX(22);
    imgForm->SetCaptionY(12);
    imgForm->Font()->SetColor(clWhite);
    imgForm->Font()->SetStyle({fsBold});
    auto* fade = new TLuFadeImg(&skinned);
    fade->SetName("Fade");
    fade->SetParent(&skinned);
    TPicture from, to;
    from.SetGraphic(DrawSkin(120, 70, DawnStyle(), "Lumira").get());
    to.SetGraphic(DrawSkin(120, 70, NightStyle(), "Lumira").get());
    fade->SetImgFrom(&from);
    fade->SetImgTo(&to);
    fade->SetLeft(60);
    fade->SetTop(45);
    fade->SetFadeFx(efxfFlash);
    fade->SetLoop(true);
    fade->SetAutoReverse(true);
    fade->SetAutoUpdate(true);
    fade->SetFadeStart(true);
    SaveFormToFile(skinned, out + "/skin.dfm");
    WriteControlExamples(out + "/controls");
    WriteShowcase(out + "/showcase");
    std::printf("wrote %s/gallery.dfm and %s/skin.dfm\n", out.c_str(), out.c_str());
  } catch (const std::exception& e) {
    std::fprintf(stderr, "lumira-make-gallery: %s\n", e.what());
    return 1;
  }
  return 0;
}

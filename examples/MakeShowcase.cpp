// The showcase form: a small media player on one shaped skin holding every control of the
// package. Its events name the handlers that examples/showcase binds from C++.
#include <filesystem>
#include <memory>

#include "MakeControls.hpp"
#include "art/ControlArt.hpp"
#include "art/Coverage.hpp"
#include "art/Palette.hpp"
#include "bars/LuGradientProgressBar.hpp"
#include "bars/LuImgProgressBar.hpp"
#include "bars/LuImgTrackBar.hpp"
#include "buttons/LuImgBtn.hpp"
#include "buttons/LuImgCheckBox.hpp"
#include "buttons/LuLabel.hpp"
#include "dialogs/LuDirBrowse.hpp"
#include "fade/LuFadeImg.hpp"
#include "forms/LuImgForm.hpp"
#include "platform/graphics/Picture.hpp"
#include "platform/runtime/Forms.hpp"
#include "platform/streaming/FormWriter.hpp"
#include "platform/streaming/MethodTable.hpp"

namespace lu::examples {

namespace p = palette;

namespace {

// The player's size in pixels, with the layout below fitted to it by hand. The rule under the
// title ends at 448 - 18 = 430, and the screen, the folder button, the volume bar and the library
// bar end at the same x through literal numbers, so a new width means moving those too.
constexpr std::int32_t kWidth = 448, kHeight = 250;

// The skin and everything drawn into it; the controls' pictures are cut from it afterwards.
std::unique_ptr<TBitmap> DrawPlayerSkin() {
  auto skin = DrawShapedSkin(kWidth, kHeight, 26);
  // A dark row at y 34 with a faint light row right beneath it reads as an engraved groove. Whole
  // coordinates and radius 0 keep each line exactly one pixel high.
  FillShape(*skin, RoundRectShape(18, 34, kWidth - 18, 35, 0), Solid(p::Rim), 0.6);  // under the title
  FillShape(*skin, RoundRectShape(18, 35, kWidth - 18, 36, 0), Solid(p::Bevel), 0.25);
  // Leaves a margin of 4 pixels: the cover is placed at (22, 46) and is 112 square, so it ends at
  // (134, 158) inside this inset's (138, 162).
  DrawInset(*skin, 18, 42, 138, 162, 10);   // around the cover
  DrawInset(*skin, 150, 42, 430, 106, 10);  // the screen: title, folder, position
  DrawGlyphOn(*skin, TGlyph::Speaker, 150, 170, 18, p::TextDim);
  return skin;
}

// Cuts the button's own rectangle out of the skin as the ground for its pictures, so the skin
// seems to run on around the face. Left and Top therefore serve twice, as position and as crop
// origin: a button moved afterwards would carry the wrong piece of skin. The face stops one row
// short of Height to leave room for its shadow, which is why the round buttons are 40 by 41.
TLuImgBtn* PlaceButton(TForm& Form, const TBitmap& Skin, const std::string& Name, std::int32_t Left, std::int32_t Top,
                       std::int32_t Width, std::int32_t Height, TButtonLook Look) {
  auto* b = Place<TLuImgBtn>(Form, Name, Left, Top);
  SetButtonPictures(*b, *CropBitmap(Skin, Left, Top, Width, Height), Look);
  return b;
}

// Only the 18 by 18 square of the box itself is cropped, so the caption has no part in these
// pictures.
TLuImgCheckBox* PlaceCheckBox(TForm& Form, const TBitmap& Skin, const std::string& Name, std::int32_t Left,
                              std::int32_t Top, const std::string& Caption) {
  auto* c = Place<TLuImgCheckBox>(Form, Name, Left, Top);
  SetCheckPictures(*c, *CropBitmap(Skin, Left, Top, 18, 18));
  c->SetCaption(Caption);
  return c;
}

// The size is fixed and a longer text ends in an ellipsis. For the two labels on the screen, 162 +
// 256 = 418 keeps the text 12 pixels inside the right edge at 430.
TLuLabel* PlaceLabel(TForm& Form, const std::string& Name, std::int32_t Left, std::int32_t Top, std::int32_t Width,
                     std::int32_t Height) {
  auto* l = Place<TLuLabel>(Form, Name, Left, Top);
  l->SetWidth(Width);
  l->SetHeight(Height);
  l->SetTextEllipse(etlEndEllipsis);
  return l;
}

}  // namespace

void WriteShowcase(const std::string& Dir) {
  std::filesystem::create_directories(Dir);
  TMethodTable methods;  // only the names: the handlers live in examples/showcase
  // A path is the Name of the form or control, a dot and the event, so renaming a control means
  // changing its path as well.
  auto bind = [&](const std::string& Path, const std::string& Method) { methods.Bind(Path, Method); };

  // The helpers below crop from this bitmap, and nothing draws on it after this point. A control
  // therefore gets bare skin behind it, even where another control already stands.
  const std::unique_ptr<TBitmap> skin = DrawPlayerSkin();
  TForm form(nullptr);
  form.SetName("Showcase");
  form.SetCaption("Lumira Player");
  form.SetColor(p::Color(p::Body));
  form.Font()->SetColor(p::Color(p::Text));
  form.SetKeyPreview(true);  // the player's keys work whichever control has the focus
  bind("Showcase.OnKeyDown", "FormKeyDown");
  bind("Showcase.OnKeyUp", "FormKeyUp");

  auto* imgForm = Place<TLuImgForm>(form, "Skin", 0, 0);
  imgForm->SetPic(skin.get());
  imgForm->SetPicIcon(GlyphIcon(TGlyph::Note, 16, p::Accent).get());
  imgForm->SetCaption("Lumira Player");
  imgForm->SetCaptionX(20);
  imgForm->SetCaptionY(12);
  imgForm->SetParentFont(false);
  imgForm->Font()->SetColor(p::Color(p::Text));
  imgForm->Font()->SetStyle({fsBold});

  auto* close = PlaceButton(form, *skin, "CloseButton", kWidth - 40, 8, 24, 25, TButtonLook::RoundDanger);
  close->SetPicImgIcon(GlyphIcon(TGlyph::Close, 14, p::Text).get());
  bind("CloseButton.OnClick", "CloseClick");

  auto* cover = Place<TLuFadeImg>(form, "Cover", 22, 46);
  // The two pictures the cover fades between. Unlike the gallery's pictures, this one is given
  // neither Loop nor FadeStart.
  TPicture a, b;
  a.SetGraphic(DrawCover(112, 112, 0).get());
  b.SetGraphic(DrawCover(112, 112, 1).get());
  cover->SetImgFrom(&a);
  cover->SetImgTo(&b);
  cover->SetFadeFx(efxfTweenFade);
  cover->SetStates(20);
  cover->SetAutoUpdate(true);

  auto* title = PlaceLabel(form, "TitleLabel", 162, 50, 256, 18);
  title->SetParentFont(false);
  title->Font()->SetHeight(-13);
  title->Font()->SetStyle({fsBold});
  title->SetText1("Midnight Drive");
  title->SetColor1(p::Color(p::Text));
  // A hex escape swallows every hex digit that follows it, so the space after B7 is also what ends
  // it.
  title->SetText2("  \xB7  The Night Owls");  // a middle dot in code page 1252
  title->SetColor2(p::Color(p::Accent));
  auto* folder = PlaceLabel(form, "FolderLabel", 162, 69, 256, 14);
  folder->SetText1("Folder: ");
  folder->SetColor1(p::Color(p::TextDim));
  folder->SetText2("the demo playlist");
  folder->SetColor2(p::Color(p::Text));

  auto* position = Place<TLuGradientProgressBar>(form, "TrackProgress", 162, 85);
  position->SetWidth(256);
  position->SetHeight(15);
  // Max and Position count seconds here, in step with the text: 210 is 3:30 and 42 is 0:42, one
  // fifth of the track.
  position->SetMax(210);
  position->SetPosition(42);
  position->SetText("0:42 / 3:30");
  position->SetTrackBarMode(true);  // drag to seek
  position->SetBarForeColorFrom(p::Color(p::AccentDeep));
  position->SetBarForeColorTo(p::Color(p::Accent));
  position->SetBarBackColorFrom(p::Color(p::Panel));
  position->SetBarBackColorTo(p::Color(p::FaceBottom));
  position->SetTextForeColor(p::Color(p::Panel));
  position->SetTextBackColor(p::Color(p::Text));
  position->SetBorderStyle(ebSingle);
  position->SetSingleBorderColor(p::Color(p::Rim));
  bind("TrackProgress.OnChange", "SeekChange");

  auto* play = PlaceButton(form, *skin, "PlayButton", 150, 114, 40, 41, TButtonLook::Round);
  play->SetPicImgIcon(GlyphIcon(TGlyph::Play, 20, p::Text).get());
  bind("PlayButton.OnClick", "PlayClick");
  // Uses the same rectangle as the play button, so exchanging the two by visibility moves nothing
  // on the skin.
  auto* pause = PlaceButton(form, *skin, "PauseButton", 150, 114, 40, 41, TButtonLook::Round);
  pause->SetPicImgIcon(GlyphIcon(TGlyph::Pause, 20, p::Accent).get());
  pause->SetVisible(false);  // takes the play button's place while a track plays
  bind("PauseButton.OnClick", "PauseClick");
  auto* stop = PlaceButton(form, *skin, "StopButton", 196, 114, 40, 41, TButtonLook::Round);
  stop->SetPicImgIcon(GlyphIcon(TGlyph::Stop, 20, p::Text).get());
  bind("StopButton.OnClick", "StopClick");
  auto* choose = PlaceButton(form, *skin, "FolderButton", 242, 118, 188, 33, TButtonLook::Pill);
  // The folder is painted into all three state pictures, so it stays put whichever one is shown.
  // This has to follow PlaceButton, which supplies the pictures. At y 8 and size 16 its middle
  // lies at 16, the middle of the pill's face, which is 32 high.
  for (TBitmap* pic : {choose->GetPicOut(), choose->GetPicOver(), choose->GetPicDown()})
    DrawGlyphOn(*pic, TGlyph::Folder, 16, 8, 16, p::Warm);
  choose->SetCaption("Choose folder...");
  bind("FolderButton.OnClick", "FolderClick");
  // Owned by the form but given no parent, so Place does not fit it; it takes a design position
  // instead of Left and Top.
  auto* browse = new TLuDirBrowse(&form);  // the dialog behind the folder button
  browse->SetName("FolderBrowse");
  browse->SetDesignLeft(300);
  browse->SetDesignTop(8);

  auto* loop = PlaceCheckBox(form, *skin, "LoopBox", 20, 172, "Loop");
  loop->SetChecked(true);
  bind("LoopBox.OnClick", "LoopClick");
  auto* shuffle = PlaceCheckBox(form, *skin, "ShuffleBox", 80, 172, "Shuffle");
  shuffle->SetChecked(false);
  bind("ShuffleBox.OnClick", "ShuffleClick");

  auto* volume = Place<TLuImgTrackBar>(form, "VolumeTrack", 174, 175);
  volume->SetWidth(256);
  volume->SetHeight(9);
  // The tiles are drawn at the bar's own height, 9 here and 18 for the library bar below, so
  // height and tiles change together.
  const TBarTiles trackTiles = DrawTrackTiles(9);
  volume->SetProgressPicFront(trackTiles.Front.get());
  volume->SetProgressPicBack(trackTiles.Back.get());
  volume->SetShowImgFront(true);
  volume->SetPosition(70);
  volume->SetBorderStyle(ebSingle);
  volume->SetSingleBorderColor(p::Color(p::Rim));
  bind("VolumeTrack.OnChange", "VolumeChange");

  auto* library = Place<TLuImgProgressBar>(form, "LibraryProgress", 18, 200);
  library->SetWidth(412);
  library->SetHeight(18);
  const TBarTiles barTiles = DrawProgressTiles(18);
  library->SetProgressPicFront(barTiles.Front.get());
  library->SetProgressPicBack(barTiles.Back.get());
  library->SetShowImgFront(true);
  library->SetPosition(13);
  library->SetText("Track 1 of 8");
  library->SetTextForeColor(p::Color(p::Panel));
  library->SetTextBackColor(p::Color(p::Text));
  library->SetBorderStyle(ebSingle);
  library->SetSingleBorderColor(p::Color(p::Rim));
  library->SetBlockWidth(60);
  library->SetMarqueeInterval(20);
  library->SetAnimateFx(efx1);
  library->SetAnimationInterval(40);
  library->SetAutoUpdate(true);

  auto* status = PlaceLabel(form, "StatusLabel", 20, 226, 408, 16);
  status->SetText1("Ready. ");
  status->SetColor1(p::Color(p::Text));
  status->SetText2("Space plays, arrows seek and set the volume; drag the skin.");
  status->SetColor2(p::Color(p::TextDim));

  // The options hold just a pointer to the table, so the table must outlive the save, and a
  // binding has to be made before this point to be written.
  TFormWriteOptions options;
  options.Methods = &methods;
  SaveFormToFile(form, Dir + "/showcase.dfm", options);
}

}  // namespace lu::examples

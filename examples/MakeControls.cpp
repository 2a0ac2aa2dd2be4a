// One small form per control class, each showing its control in the example palette. The API
// reference draws each control's picture from these files, so the file and component names stay.
#include "MakeControls.hpp"

#include <filesystem>
#include <memory>

#include "art/ControlArt.hpp"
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

namespace lu::examples {

namespace p = palette;

namespace {

// The form gets no owner, so the returned pointer alone frees it. Width and Height are the client
// area, which lets the writers place controls by plain sums without allowing for a border. The
// font colour set here is the one a control with ParentFont takes over.
std::unique_ptr<TForm> NewForm(const std::string& Name, const std::string& Caption, std::int32_t Width,
                               std::int32_t Height) {
  auto form = std::make_unique<TForm>(nullptr);
  form->SetName(Name);
  form->SetCaption(Caption);
  form->SetColor(p::Color(p::Body));
  form->SetPosition(poDesktopCenter);
  form->SetClientWidth(Width);
  form->SetClientHeight(Height);
  form->Font()->SetColor(p::Color(p::Text));
  return form;
}

}  // namespace

// The drawn set is freed when this function returns, so it relies on the setters taking copies
// instead of keeping the pointers. Behind is needed for the drawing alone, which is why callers
// can pass a temporary bitmap.
void SetButtonPictures(TLuImgBtn& Button, const TBitmap& Behind, TButtonLook Look) {
  const TButtonPictures pics = DrawButtonPictures(Behind, Look);
  Button.SetPicOut(pics.Out.get());
  Button.SetPicOver(pics.Over.get());
  Button.SetPicDown(pics.Down.get());
  Button.SetFadeEnable(true);
}

// Supplies all five state pictures, so a hovered box has a picture of its own for both values and
// needs no fallback to the plain one. As with the button pictures, the set is freed on return.
void SetCheckPictures(TLuImgCheckBox& Box, const TBitmap& Behind) {
  const TCheckPictures pics = DrawCheckPictures(Behind);
  Box.SetPicChk(pics.Check.get());
  Box.SetPicChkOver(pics.CheckOver.get());
  Box.SetPicUnChk(pics.UnCheck.get());
  Box.SetPicUnChkOver(pics.UnCheckOver.get());
  Box.SetPicDown(pics.Down.get());
  Box.SetFadeEnable(true);
  Box.SetTextOverColor(p::Color(p::Accent));
}

namespace {

// The scenes leave an 8 pixel margin all round: 8 + 200 + 8 = 216 wide and 8 + 120 + 8 = 136 high.
// Keep the form size in step when the scene size changes.
void WriteFadeImg(const std::string& Dir) {
  auto form = NewForm("FadeImgExample", "TLuFadeImg", 216, 136);
  auto* fade = Place<TLuFadeImg>(*form, "Scene", 8, 8);
  TPicture from, to;
  from.SetGraphic(DrawScene(200, 120, false).get());
  to.SetGraphic(DrawScene(200, 120, true).get());
  fade->SetImgFrom(&from);
  fade->SetImgTo(&to);
  fade->SetFadeFx(efxfTween);
  fade->SetStates(25);
  fade->SetLoop(true);
  fade->SetAutoReverse(true);
  fade->SetAutoUpdate(true);
  // Started last, when both pictures and the fade settings are in place.
  fade->SetFadeStart(true);
  SaveFormToFile(*form, Dir + "/LuFadeImg.dfm");
}

void WriteImgBtn(const std::string& Dir) {
  auto form = NewForm("ImgBtnExample", "TLuImgBtn", 280, 64);
  auto* play = Place<TLuImgBtn>(*form, "PlayButton", 12, 12);
  SetButtonPictures(*play, *SolidBitmap(40, 41, p::Body), TButtonLook::Round);
  play->SetPicImgIcon(GlyphIcon(TGlyph::Play, 20, p::Text).get());
  auto* stop = Place<TLuImgBtn>(*form, "StopButton", 60, 12);
  SetButtonPictures(*stop, *SolidBitmap(40, 41, p::Body), TButtonLook::Round);
  stop->SetPicImgIcon(GlyphIcon(TGlyph::Stop, 20, p::Text).get());
  auto* folder = Place<TLuImgBtn>(*form, "FolderButton", 108, 16);
  auto behind = SolidBitmap(160, 33, p::Body);
  SetButtonPictures(*folder, *behind, TButtonLook::Pill);
  // The getters give access to the button's own bitmaps, so the glyph is drawn after
  // SetButtonPictures has filled them. It goes into all three, otherwise the folder would vanish
  // when the button is hovered or pressed.
  for (TBitmap* b : {folder->GetPicOut(), folder->GetPicOver(), folder->GetPicDown()})
    DrawGlyphOn(*b, TGlyph::Folder, 14, 8, 16, p::Warm);
  folder->SetCaption("Choose folder...");
  folder->SetParentFont(true);
  SaveFormToFile(*form, Dir + "/LuImgBtn.dfm");
}

// One box is checked and the other is not, so the form shows both values. The pictures are 18
// high: the first spans 10 to 28, the second 36 to 54, with 10 left below. No widths are set
// because the box sizes itself when it paints.
void WriteImgCheckBox(const std::string& Dir) {
  auto form = NewForm("ImgCheckBoxExample", "TLuImgCheckBox", 160, 64);
  auto* loop = Place<TLuImgCheckBox>(*form, "LoopBox", 12, 10);
  SetCheckPictures(*loop, *SolidBitmap(18, 18, p::Body));
  loop->SetCaption("Loop");
  loop->SetChecked(true);
  auto* shuffle = Place<TLuImgCheckBox>(*form, "ShuffleBox", 12, 36);
  SetCheckPictures(*shuffle, *SolidBitmap(18, 18, p::Body));
  shuffle->SetCaption("Shuffle");
  shuffle->SetChecked(false);
  SaveFormToFile(*form, Dir + "/LuImgCheckBox.dfm");
}

void WriteLabel(const std::string& Dir) {
  auto form = NewForm("LabelExample", "TLuLabel", 280, 40);
  auto* label = Place<TLuLabel>(*form, "TrackLabel", 12, 11);
  // The label does not fit itself to its texts, so its size is set here; 12 + 256 leaves 12 of the
  // 280 free at the right.
  label->SetWidth(256);
  label->SetHeight(18);
  label->SetParentFont(false);
  label->Font()->SetHeight(-13);
  label->Font()->SetStyle({fsBold});
  // The trailing space is the gap between the texts, since the label paints Text2 directly after
  // Text1. The colours must come from Color1 and Color2, because the label ignores the font's
  // colour.
  label->SetText1("Midnight Drive ");
  label->SetColor1(p::Color(p::Text));
  label->SetText2("- The Night Owls");
  label->SetColor2(p::Color(p::Accent));
  label->SetTextEllipse(etlEndEllipsis);
  SaveFormToFile(*form, Dir + "/LuLabel.dfm");
}

// The bar fills the form up to a margin of 12: 12 + 252 + 12 = 276 and 12 + 20 + 12 = 44.
void WriteGradientProgressBar(const std::string& Dir) {
  auto form = NewForm("GradientProgressBarExample", "TLuGradientProgressBar", 276, 44);
  auto* bar = Place<TLuGradientProgressBar>(*form, "CopyProgress", 12, 12);
  bar->SetWidth(252);
  bar->SetHeight(20);
  bar->SetPosition(65);
  bar->SetText("Copying... $p%");
  bar->SetBarForeColorFrom(p::Color(p::AccentDeep));
  bar->SetBarForeColorTo(p::Color(p::Accent));
  bar->SetBarBackColorFrom(p::Color(p::Panel));
  bar->SetBarBackColorTo(p::Color(p::FaceBottom));
  bar->SetTextForeColor(p::Color(p::Panel));
  bar->SetTextBackColor(p::Color(p::Text));
  bar->SetBorderStyle(ebSingle);
  bar->SetSingleBorderColor(p::Color(p::Rim));
  SaveFormToFile(*form, Dir + "/LuGradientProgressBar.dfm");
}

void WriteImgProgressBar(const std::string& Dir) {
  auto form = NewForm("ImgProgressBarExample", "TLuImgProgressBar", 276, 44);
  auto* bar = Place<TLuImgProgressBar>(*form, "DownloadProgress", 12, 12);
  bar->SetWidth(252);
  bar->SetHeight(20);
  // The 20 repeats the bar's height, so change the two together. The tiles are local and must
  // outlive both setter calls below.
  const TBarTiles tiles = DrawProgressTiles(20);
  bar->SetProgressPicFront(tiles.Front.get());
  bar->SetProgressPicBack(tiles.Back.get());
  bar->SetShowImgFront(true);
  bar->SetPosition(40);
  bar->SetText("$p%");
  bar->SetTextForeColor(p::Color(p::Panel));
  bar->SetTextBackColor(p::Color(p::Text));
  bar->SetBorderStyle(ebSingle);
  bar->SetSingleBorderColor(p::Color(p::Rim));
  // Effect and interval are chosen before the animation is switched on, so it does not begin with
  // other settings.
  bar->SetAnimateFx(efx1);
  bar->SetAnimationInterval(40);
  bar->SetAnimation(true);
  bar->SetAutoUpdate(true);
  SaveFormToFile(*form, Dir + "/LuImgProgressBar.dfm");
}

// Same margin of 12 as the progress bars, around a track of 172 by 10. The tiles are drawn for
// that height of 10.
void WriteImgTrackBar(const std::string& Dir) {
  auto form = NewForm("ImgTrackBarExample", "TLuImgTrackBar", 196, 34);
  auto* track = Place<TLuImgTrackBar>(*form, "VolumeTrack", 12, 12);
  track->SetWidth(172);
  track->SetHeight(10);
  const TBarTiles tiles = DrawTrackTiles(10);
  track->SetProgressPicFront(tiles.Front.get());
  track->SetProgressPicBack(tiles.Back.get());
  track->SetShowImgFront(true);
  track->SetPosition(70);
  track->SetBorderStyle(ebSingle);
  track->SetSingleBorderColor(p::Color(p::Rim));
  SaveFormToFile(*form, Dir + "/LuImgTrackBar.dfm");
}

void WriteImgForm(const std::string& Dir) {
  auto form = NewForm("ImgFormExample", "TLuImgForm", 280, 120);
  auto* skin = Place<TLuImgForm>(*form, "Skin", 0, 0);
  // The skin has the form's client size, 280 by 120. The inset keeps 14 free at the left, right
  // and bottom (280 - 266 and 120 - 106), while its top at 36 leaves a strip for the caption at Y
  // = 11. It is drawn before SetPic so that the skin receives the finished picture.
  auto pic = DrawShapedSkin(280, 120, 22);
  DrawInset(*pic, 14, 36, 266, 106, 10);
  skin->SetPic(pic.get());
  skin->SetPicIcon(GlyphIcon(TGlyph::Note, 16, p::Accent).get());
  skin->SetCaption("Lumira skin: drag me anywhere");
  skin->SetCaptionX(16);
  skin->SetCaptionY(11);
  skin->SetParentFont(false);
  skin->Font()->SetColor(p::Color(p::Text));
  skin->Font()->SetStyle({fsBold});
  SaveFormToFile(*form, Dir + "/LuImgForm.dfm");
}

void WriteDirBrowse(const std::string& Dir) {
  auto form = NewForm("DirBrowseExample", "TLuDirBrowse", 300, 76);
  // The dialog component is not a control and has no parent or bounds; the form owns and frees it.
  // Its design position stands in for a place on the form, at 250, clear of the button picture
  // that ends at 12 + 160 = 172.
  auto* browse = new TLuDirBrowse(form.get());
  browse->SetName("FolderBrowse");
  browse->SetDesignLeft(250);
  browse->SetDesignTop(12);
  auto* button = Place<TLuImgBtn>(*form, "FolderButton", 12, 12);
  SetButtonPictures(*button, *SolidBitmap(160, 33, p::Body), TButtonLook::Pill);
  for (TBitmap* b : {button->GetPicOut(), button->GetPicOver(), button->GetPicDown()})
    DrawGlyphOn(*b, TGlyph::Folder, 14, 8, 16, p::Warm);
  button->SetCaption("Choose folder...");
  auto* path = Place<TLuLabel>(*form, "PathLabel", 14, 53);
  path->SetWidth(274);
  path->SetHeight(14);
  path->SetText1("Folder: ");
  path->SetColor1(p::Color(p::TextDim));
  path->SetText2("none chosen yet");
  path->SetColor2(p::Color(p::Text));
  // A path can be far longer than the 274 pixels given to the label, in which case its end gives
  // way to an ellipsis and "Folder: " stays readable.
  path->SetTextEllipse(etlEndEllipsis);
  SaveFormToFile(*form, Dir + "/LuDirBrowse.dfm");
}

}  // namespace

// The directory is created first because the writers save straight into it; one that already
// exists is no error. Each writer frees its form before the next begins. An exception ends the
// run, leaving the files saved so far. File names are the class names without the leading T.
void WriteControlExamples(const std::string& Dir) {
  std::filesystem::create_directories(Dir);
  WriteFadeImg(Dir);
  WriteImgBtn(Dir);
  WriteImgCheckBox(Dir);
  WriteLabel(Dir);
  WriteGradientProgressBar(Dir);
  WriteImgProgressBar(Dir);
  WriteImgTrackBar(Dir);
  WriteImgForm(Dir);
  WriteDirBrowse(Dir);
}

}  // namespace lu::examples

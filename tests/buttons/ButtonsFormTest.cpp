// Form files holding the image button, the image check box and the two-colour label: defaults
// left out, always-stored values written, literals and pictures read back, and what a loaded form
// shows.
#include <gtest/gtest.h>

#include <string>

#include "buttons/ButtonTestSupport.hpp"
#include "buttons/LuImgBtn.hpp"
#include "buttons/LuImgCheckBox.hpp"
#include "buttons/LuLabel.hpp"
#include "fade/FadeTestPictures.hpp"
#include "package/LumiraPackage.hpp"
#include "platform/streaming/ClassInfo.hpp"
#include "platform/streaming/FormReader.hpp"
#include "platform/streaming/FormWriter.hpp"
#include "support/HeadlessFixture.hpp"
#include "support/PixelAssert.hpp"

namespace lu::test {
namespace {

// Helpers for writing a form and reading it back: Add puts a named control on the form, ObjectText
// cuts that control's lines out of the written text, and ExpectNone checks that given properties
// are missing from them.
class ButtonsFormTest : public HeadlessFixture {
 protected:
  void SetUp() override {
    HeadlessFixture::SetUp();
    InstallLumiraPackage();
    Form().SetName("Form1");
  }

  // T needs a constructor that takes the form. The name given here is the one that ObjectText and
  // FindComponent search for later.
  template <class T>
  T* Add(const std::string& Name) {
    auto* c = new T(&Form());
    c->SetName(Name);
    c->SetParent(&Form());
    return c;
  }

  // The text of one object of the written form, up to the next object.
  static std::string ObjectText(const std::string& Text, const std::string& Name) {
    // The colon ends the name, so looking for Btn does not stop at Btn2.
    const std::size_t start = Text.find("object " + Name + ":");
    if (start == std::string::npos) return {};
    // Starting one character on keeps the search from finding this same object again. For the last
    // object the rest of the text is taken.
    const std::size_t next = Text.find("object ", start + 1);
    return Text.substr(start, next == std::string::npos ? std::string::npos : next - start);
  }

  // Each name is searched with the line's indent before it and a space after it, so Fade does not
  // match FadeFx or FadeEnable.
  static void ExpectNone(const std::string& Object, std::initializer_list<const char*> Names) {
    for (const char* n : Names)
      EXPECT_EQ(Object.find(std::string("\n    ") + n + " "), std::string::npos)
          << n << " written with its default:\n" << Object;
  }
};

TEST_F(ButtonsFormTest, TheThreeControlsAreOnThePalette) {
  for (const char* name : {"TLuImgBtn", "TLuImgCheckBox", "TLuLabel"}) EXPECT_NE(GetClass(name), nullptr) << name;
}

TEST_F(ButtonsFormTest, DefaultsAreLeftOutAndAlwaysStoredValuesWritten) {
  Add<TLuImgBtn>("Btn");
  Add<TLuImgCheckBox>("Box");
  Add<TLuLabel>("Lbl");
  const std::string text = WriteFormToText(Form());
  const std::string btn = ObjectText(text, "Btn");
  ExpectNone(btn, {"Fade", "FadeFx", "FadeUpdateInterval", "FadeLoop", "FadeAutoReverse", "FadeDirection",
                   "FadeStates", "LockSize", "MarginWidth", "MarginHeight", "WordWrap", "Caption", "Transparent",
                   "FadeEnable", "FadeUponLoad", "IconDownXPos", "IconDownYPos", "IconOverXPos", "IconOverYPos",
                   "Visible", "Anchors", "Align"});
  // No picture has been set, so no picture data may appear under any property name.
  EXPECT_EQ(btn.find(".Data"), std::string::npos) << btn;
  // The button starts as a tab stop while its stream default says otherwise.
  EXPECT_NE(btn.find("TabStop = True\n"), std::string::npos) << btn;

  const std::string box = ObjectText(text, "Box");
  // Unlike the button, a new check box has TabStop at its stream default, so the property is left
  // out.
  ExpectNone(box, {"Checked", "TabStop", "TextSpacing", "TextOverColor", "ImgY", "FadeEnable", "Transparent",
                   "Fade", "FadeFx"});

  const std::string lbl = ObjectText(text, "Lbl");
  ExpectNone(lbl, {"TextEllipse", "Color1", "Color2", "Visible"});
  // Both texts are written although they still hold what a new label starts with.
  EXPECT_NE(lbl.find("Text1 = 'Lu'\n"), std::string::npos) << lbl;
  EXPECT_NE(lbl.find("Text2 = 'Label'\n"), std::string::npos) << lbl;
}

TEST_F(ButtonsFormTest, ChangedValuesRoundTripByLiteralAndName) {
  auto* btn = Add<TLuImgBtn>("Btn");
  btn->SetFadeFx(efxfColour2);
  btn->SetFadeEnable(true);
  // Zero counts as a change, since a new button starts with 1, and so it must be written.
  btn->SetIconDownYPos(0);
  btn->SetCaption("Go");
  auto* box = Add<TLuImgCheckBox>("Box");
  // False is what differs from the stream default here: a fresh box leaves Checked out of the
  // text, as the test above shows.
  box->SetChecked(false);
  box->SetTextOverColor(clBlue);
  box->SetTabStop(false);
  auto* lbl = Add<TLuLabel>("Lbl");
  lbl->SetTextEllipse(etlEndEllipsis);
  // A new label holds 'Label' here, so an empty text that was not written would come back as
  // 'Label'.
  lbl->SetText2("");
  const std::string text = WriteFormToText(Form());
  for (const char* line : {"FadeFx = efxfColour2\n", "FadeEnable = True\n", "IconDownYPos = 0\n", "Caption = 'Go'\n",
                           "Checked = False\n", "TextOverColor = clBlue\n", "TabStop = False\n",
                           "TextEllipse = etlEndEllipsis\n", "Text2 = ''\n"})
    EXPECT_NE(text.find(line), std::string::npos) << line << text;

  // The old controls go first, so that their names are free and the lookups after reading cannot
  // return them.
  delete btn;
  delete box;
  delete lbl;
  ReadFormFromText(Form(), text, "buttons.dfm");
  auto* btn2 = dynamic_cast<TLuImgBtn*>(Form().FindComponent("Btn"));
  auto* box2 = dynamic_cast<TLuImgCheckBox*>(Form().FindComponent("Box"));
  auto* lbl2 = dynamic_cast<TLuLabel*>(Form().FindComponent("Lbl"));
  ASSERT_TRUE(btn2 && box2 && lbl2);
  // The text carries the effect by name, and the number checks that the name leads back to the
  // same enum value.
  EXPECT_EQ(static_cast<int>(btn2->FadeFx()), 10);
  EXPECT_TRUE(btn2->FadeEnable());
  EXPECT_EQ(btn2->IconDownYPos(), 0);
  EXPECT_EQ(btn2->Caption(), "Go");
  EXPECT_FALSE(box2->Checked());
  EXPECT_EQ(box2->TextOverColor(), clBlue);
  EXPECT_FALSE(box2->TabStop());
  EXPECT_EQ(lbl2->TextEllipse(), etlEndEllipsis);
  EXPECT_EQ(lbl2->Text2(), "");
  // Writing the loaded form again also covers the properties that are not compared one by one.
  EXPECT_EQ(WriteFormToText(Form()), text);
}

TEST_F(ButtonsFormTest, PicturesRoundTripAndALoadedFormRestsOnThem) {
  auto* btn = Add<TLuImgBtn>("Btn");
  btn->SetPicOut(FlatBitmap(20, 10, kColorA).get());
  btn->SetPicOver(FlatBitmap(20, 10, kColorB).get());
  auto* box = Add<TLuImgCheckBox>("Box");
  box->SetTop(60);
  box->SetCaption("");
  box->SetPicChk(FlatBitmap(13, 13, kColorA).get());
  box->SetPicUnChk(FlatBitmap(13, 13, kColorB).get());
  box->SetChecked(false);
  const std::string text = WriteFormToText(Form());
  for (const char* p : {"ImageOut.Data = {", "ImageOver.Data = {", "ImgCheck.Data = {", "ImgUnCheck.Data = {"})
    EXPECT_NE(text.find(p), std::string::npos) << p;
  EXPECT_EQ(text.find("ImageDown.Data"), std::string::npos);
  delete btn;
  delete box;

  ReadFormFromText(Form(), text, "pictures.dfm");
  ProcessMessages();
  auto* btn2 = dynamic_cast<TLuImgBtn*>(Form().FindComponent("Btn"));
  auto* box2 = dynamic_cast<TLuImgCheckBox*>(Form().FindComponent("Box"));
  ASSERT_TRUE(btn2 && box2);
  // emDisabled is the state in which a loaded button rests, although it was not disabled, and the
  // out picture checked below goes with it.
  EXPECT_EQ(btn2->MouseState(), emDisabled);
  auto shot = CaptureClient();
  EXPECT_TRUE(PixelIs(*shot, btn2->Left() + 10, btn2->Top() + 5, static_cast<TColor>(kColorA)));
  EXPECT_TRUE(PixelIs(*shot, box2->Left() + 6, box2->Top() + 6, static_cast<TColor>(kColorB)))
      << "a loaded unchecked box shows its unchecked picture";
}

// A button loaded without the flag rests in emDisabled, as in the test above, so emLeave shows
// that the flag was already set when the loaded state was chosen. FadeEnable is absent from the
// text, so the state does not depend on it.
TEST_F(ButtonsFormTest, FadeUponLoadIsReadBeforeLoadedRuns) {
  const std::string text =
      "object Form1: TForm\n"
      "  object Btn: TLuImgBtn\n"
      "    FadeUponLoad = True\n"
      "  end\n"
      "end\n";
  ReadFormFromText(Form(), text, "fade.dfm");
  auto* btn = dynamic_cast<TLuImgBtn*>(Form().FindComponent("Btn"));
  ASSERT_NE(btn, nullptr);
  EXPECT_EQ(btn->MouseState(), emLeave);
}

}  // namespace
}  // namespace lu::test

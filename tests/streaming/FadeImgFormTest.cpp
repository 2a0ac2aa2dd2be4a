// Form files holding the fading picture: literals, defaults, always-stored values, pictures in
// the bitmap's data format, and what a loaded form shows.
#include <gtest/gtest.h>

#include <string>

#include "fade/FadeTestPictures.hpp"
#include "fade/LuFadeImg.hpp"
#include "package/LumiraPackage.hpp"
#include "platform/streaming/ClassInfo.hpp"
#include "platform/streaming/FormReader.hpp"
#include "platform/streaming/FormWriter.hpp"
#include "support/HeadlessFixture.hpp"
#include "support/PixelAssert.hpp"

namespace lu::test {
namespace {

class FadeImgFormTest : public HeadlessFixture {
 protected:
  // The reader creates components by class name, so the package must be installed before a test
  // reads a form with a TLuFadeImg in it.
  void SetUp() override {
    HeadlessFixture::SetUp();
    InstallLumiraPackage();
    Form().SetName("Form1");
  }

  // The form becomes both owner and parent. Ownership makes the picture findable by name and part
  // of what the writer stores; the parent makes it show on the form.
  TLuFadeImg* AddImg(const std::string& Name) {
    auto* img = new TLuFadeImg(&Form());
    img->SetName(Name);
    img->SetParent(&Form());
    return img;
  }

  // Moves on by one character after each hit, so overlapping matches count too: "aa" occurs twice
  // in "aaa".
  static std::size_t Count(const std::string& Text, const std::string& Needle) {
    std::size_t n = 0;
    for (std::size_t p = Text.find(Needle); p != std::string::npos; p = Text.find(Needle, p + 1)) ++n;
    return n;
  }
};

TEST_F(FadeImgFormTest, EnumerationsAreReadByLiteralAndWrittenBackByName) {
  const std::string text =
      "object Form1: TForm\n"
      "  object LuFadeImg1: TLuFadeImg\n"
      "    FadeFx = efxfColour2\n"
      "    Direction = edReverse\n"
      "  end\n"
      "end\n";
  ReadFormFromText(Form(), text, "form.dfm");
  auto* img = dynamic_cast<TLuFadeImg*>(Form().FindComponent("LuFadeImg1"));
  ASSERT_NE(img, nullptr);
  // Pins the ordinal behind the literal. Inserting a value earlier in the enumeration would still
  // read and write the name correctly, and only this check would fail.
  EXPECT_EQ(static_cast<int>(img->FadeFx()), 10);
  EXPECT_EQ(img->Direction(), edReverse);
  const std::string written = WriteFormToText(Form());
  EXPECT_NE(written.find("FadeFx = efxfColour2\n"), std::string::npos) << written;
  EXPECT_NE(written.find("Direction = edReverse\n"), std::string::npos) << written;
}

TEST_F(FadeImgFormTest, DefaultsAreNotWrittenAndChangedValuesAreInPublishedOrder) {
  AddImg("Plain");
  TLuFadeImg* changed = AddImg("Changed");
  changed->SetLockSize(false);
  changed->SetAutoUpdate(true);
  changed->SetStates(25);
  changed->SetLoop(true);
  changed->SetCenter(true);
  const std::string text = WriteFormToText(Form());
  // Cuts out the text from "object Plain" up to "object Changed". This relies on components being
  // written in the order they were created.
  const std::string plain = text.substr(text.find("object Plain"), text.find("object Changed") - text.find("object Plain"));
  // The blank after "Fade" matters: without it the search would also match names that merely begin
  // with Fade, such as FadeFx.
  for (const char* p : {"Fade ", "FadeFx", "LockSize", "States", "UpdateInterval", "Direction", "Transparent",
                        "ImgFrom", "ImgTo", "Center", "Loop", "AutoReverse", "UpdateAuto", "Visible", "Anchors"})
    EXPECT_EQ(plain.find(p), std::string::npos) << p << " written with its default:\n" << plain;
  const std::string rest = text.substr(text.find("object Changed"));
  const std::size_t center = rest.find("Center = True"), lock = rest.find("LockSize = False"),
                    loop = rest.find("Loop = True"), states = rest.find("States = 25"),
                    update = rest.find("UpdateAuto = True");
  // Only the last position is checked for being found. The comparisons below cover the others:
  // npos is the largest size_t, so a missing property cannot be less than the one after it.
  ASSERT_NE(update, std::string::npos) << rest;
  EXPECT_LT(center, lock);
  EXPECT_LT(lock, loop);
  EXPECT_LT(loop, states);
  EXPECT_LT(states, update);
}

TEST_F(FadeImgFormTest, PicturesRoundTripInTheBitmapFormatAndShowAgain) {
  TLuFadeImg* img = AddImg("Pic");
  img->SetImgFrom(FlatPicture(12, 6, kColorA).get());
  img->SetImgTo(FlatPicture(12, 6, kColorB).get());
  img->SetFadeFx(efxfFade2);
  const std::string text = WriteFormToText(Form());
  EXPECT_EQ(Count(text, ".Data = {"), 2u);
  // The bitmap data format: a 32-bit byte count, then a BMP file ("BM" is 424D).
  const std::size_t data = text.find("ImgFrom.Data = {");
  ASSERT_NE(data, std::string::npos);
  // Starts just past the opening brace. The loop then keeps the hex digits and drops line breaks
  // and indentation, so the check does not depend on how the writer wraps its lines.
  const std::string head = text.substr(text.find('{', data) + 1);
  std::string hex;
  for (char c : head) {
    if (c == '}') break;
    if (std::isxdigit(static_cast<unsigned char>(c))) hex += c;
  }
  // The 32-bit count takes four bytes, which are eight hex digits, so the BMP signature starts at
  // digit 8.
  EXPECT_EQ(hex.substr(8, 4), "424D");

  // The old component has to go first, because the text creates another one with the same name
  // under the same form, and a duplicate name is an error.
  delete img;
  ReadFormFromText(Form(), text, "pictures.dfm");
  auto* back = dynamic_cast<TLuFadeImg*>(Form().FindComponent("Pic"));
  ASSERT_NE(back, nullptr);
  EXPECT_EQ(back->GetImgFrom()->Width(), 12);
  EXPECT_EQ(back->GetImgFrom()->GetPixel(3, 3), kColorA);
  EXPECT_EQ(back->GetImgTo()->GetPixel(3, 3), kColorB);
  back->SetFadeStart(true);
  ProcessMessages();
  // efxfFade2 at step 2 of 10: (A * 2) div 10 per channel.
  const TColorRef expected = RGB(50 * 2 / 10, 100 * 2 / 10, 200 * 2 / 10);
  // The expected channels work out as 10, 20 and 40. The sampled point, 5 across and 3 down, lies
  // within the 12 x 6 picture, away from its edges.
  EXPECT_TRUE(PixelIs(*CaptureClient(), back->Left() + 5, back->Top() + 3, static_cast<TColor>(expected)));
}

TEST_F(FadeImgFormTest, ALoadedPictureShowsBeforeAnyStepIsComposed) {
  TLuFadeImg* img = AddImg("Shown");
  img->SetImgFrom(FlatPicture(10, 10, kColorA).get());
  const std::string text = WriteFormToText(Form());
  delete img;
  ReadFormFromText(Form(), text, "shown.dfm");
  // Lets the form paint. No fade has been started, so what appears comes from the loaded ImgFrom
  // alone.
  ProcessMessages();
  auto* back = dynamic_cast<TLuFadeImg*>(Form().FindComponent("Shown"));
  ASSERT_NE(back, nullptr);
  EXPECT_TRUE(PixelIs(*CaptureClient(), back->Left() + 5, back->Top() + 5, static_cast<TColor>(kColorA)));
}

// Saves twice around one paint. Before it only ImgFrom has data; painting fills the empty ImgTo,
// so the second save holds two pictures. What a form stores can thus depend on whether it has been
// shown.
TEST_F(FadeImgFormTest, TheCopiedTargetIsStoredAfterTheFirstPaint) {
  TLuFadeImg* img = AddImg("OnlyFrom");
  img->SetImgFrom(FlatPicture(8, 8, kColorA).get());
  EXPECT_EQ(Count(WriteFormToText(Form()), ".Data = {"), 1u);
  ProcessMessages();
  const std::string text = WriteFormToText(Form());
  EXPECT_EQ(Count(text, ".Data = {"), 2u);
  EXPECT_NE(text.find("ImgTo.Data = {"), std::string::npos);
}

// The literal differs from the valid efxfColour2 by a single letter. The message must give the
// file and line, the path from the root down to the property, the rejected text and the
// enumeration's type.
TEST_F(FadeImgFormTest, AWrongLiteralIsAnErrorNamingPositionAndPath) {
  const std::string text =
      "object Form1: TForm\n"
      "  object LuFadeImg1: TLuFadeImg\n"
      "    FadeFx = efxfColor2\n"
      "  end\n"
      "end\n";
  try {
    ReadFormFromText(Form(), text, "bad.dfm");
    FAIL() << "no error";
  } catch (const EReadError& e) {
    const std::string msg = e.what();
    EXPECT_NE(msg.find("bad.dfm:3:"), std::string::npos) << msg;
    EXPECT_NE(msg.find("Form1.LuFadeImg1.FadeFx: 'efxfColor2' is not a value of TLuFadeFx"), std::string::npos) << msg;
  }
  EXPECT_EQ(Form().FindComponent("LuFadeImg1"), nullptr) << "a failed read leaves nothing half-built";
}

TEST_F(FadeImgFormTest, TheBaseClassIsNotOnThePalette) {
  const TClassInfo* base = GetClass("TLuFadeImgBase");
  EXPECT_EQ(base, nullptr);
  // Shows that the package did register its classes, so the null above means that the base class
  // was left out and not that nothing was installed.
  EXPECT_NE(GetClass("TLuFadeImg"), nullptr);
}

}  // namespace
}  // namespace lu::test

namespace lu::test {
namespace {

// The form starts with a sizeable frame and the text sets the client size before it removes that
// frame. The client area must still be 120 x 90 at the end, and with no border the outer width
// equals the client width.
TEST_F(FadeImgFormTest, AClientSizeReadBeforeTheBorderStyleHoldsForTheFinalFrame) {
  Form().SetBorderStyle(bsSizeable);
  const std::string text =
      "object Form1: TForm\n"
      "  ClientHeight = 90\n"
      "  ClientWidth = 120\n"
      "  BorderStyle = bsNone\n"
      "end\n";
  ReadFormFromText(Form(), text, "client.dfm");
  EXPECT_EQ(Form().ClientWidth(), 120);
  EXPECT_EQ(Form().ClientHeight(), 90);
  EXPECT_EQ(Form().Width(), 120);
}

}  // namespace
}  // namespace lu::test

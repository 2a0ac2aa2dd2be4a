// Form files holding a skin: what is written, and a form read back taking the skin's shape once
// the whole file is loaded.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "forms/LuImgForm.hpp"
#include "forms/SkinPictures.hpp"
#include "package/LumiraPackage.hpp"
#include "platform/streaming/FormReader.hpp"
#include "platform/streaming/FormWriter.hpp"
#include "support/HeadlessFixture.hpp"
#include "support/PixelAssert.hpp"

namespace lu::test {
namespace {

constexpr TColorRef kLime = 0x0000FF00;

class LuImgFormStreamTest : public HeadlessFixture {
 protected:
  void SetUp() override {
    HeadlessFixture::SetUp();
    InstallLumiraPackage();
    Form().SetName("Form1");
    Skin = new TLuImgForm(&Form());
    Skin->SetName("LuImgForm1");
    Skin->SetParent(&Form());
  }

  // Reads Text into a new form, shows it and returns it with its skin.
  std::unique_ptr<TForm> ReadBack(const std::string& Text, TLuImgForm*& ReadSkin) {
    auto form = std::make_unique<TForm>(nullptr);
    ReadFormFromText(*form, Text, "skin.dfm");
    ReadSkin = dynamic_cast<TLuImgForm*>(form->FindComponent("LuImgForm1"));
    // The back-end keeps what a window shows once it is on screen.
    form->Show();
    ProcessMessages();
    return form;
  }

  // The window's shape as the back-end holds it, against the skin drawn as text.
  ::testing::AssertionResult ShapeMatches(const TForm& F, const TSkinRows& Rows) {
    const std::vector<std::uint8_t> mask = Backend().ShapeMask(F.WindowId());
    const auto w = static_cast<std::int32_t>(Rows[0].size());
    const auto h = static_cast<std::int32_t>(Rows.size());
    if (mask.size() != static_cast<std::size_t>(w * h))
      return ::testing::AssertionFailure() << "the shape mask has " << mask.size() << " pixels, not " << w * h;
    for (std::int32_t y = 0; y < h; ++y)
      for (std::int32_t x = 0; x < w; ++x)
        if ((mask[static_cast<std::size_t>(y * w + x)] != 0) != SkinCovers(Rows, 0, 0, x, y))
          return ::testing::AssertionFailure() << "pixel (" << x << ", " << y << ") is wrongly "
                                               << (SkinCovers(Rows, 0, 0, x, y) ? "outside" : "inside");
    return ::testing::AssertionSuccess();
  }

  TLuImgForm* Skin = nullptr;
};

TEST_F(LuImgFormStreamTest, ChangedValuesAreWrittenInPublishedOrderAndReadBackShaped) {
  const TSkinRows rows = {".##.", "####", "#..#"};
  Skin->SetPic(SkinBitmap(rows).get());
  Skin->SetCaption("Hello");
  Skin->SetCaptionY(9);
  TIcon icon;
  icon.SetImage(*FlatBitmap(12, 10, 0x000000FF));
  Skin->SetPicIcon(&icon);

  const std::string text = WriteFormToText(Form());
  const std::string own = text.substr(text.find("object LuImgForm1"));
  for (const char* absent : {"CaptionX", "WordWrap", "DesignTimeApply", "TransParentColor", "OnClick", "Visible"})
    EXPECT_EQ(own.find(absent), std::string::npos) << absent << " written with its default:\n" << own;
  const std::size_t caption = own.find("Caption = 'Hello'"), captionY = own.find("CaptionY = 9"),
                    iconData = own.find("Icon.Data"), iconSize = own.find("IconSize = 12"),
                    picture = own.find("Picture.Data");
  ASSERT_NE(picture, std::string::npos) << own;
  EXPECT_LT(caption, captionY);
  EXPECT_LT(captionY, iconData);
  EXPECT_LT(iconData, iconSize);
  EXPECT_LT(iconSize, picture);

  TLuImgForm* read = nullptr;
  auto form = ReadBack(text, read);
  ASSERT_NE(read, nullptr);
  EXPECT_EQ(read->Caption(), "Hello");
  EXPECT_EQ(read->CaptionY(), 9);
  EXPECT_EQ(read->IconSize(), 12);
  EXPECT_EQ(read->GetPicIcon()->Width(), 12);
  EXPECT_TRUE(SamePixels(*SkinBitmap(rows), *read->GetPic()));
  EXPECT_EQ(read->MouseState(), emDisabled);
  EXPECT_EQ(form->BorderStyle(), bsNone);
  EXPECT_EQ(form->Width(), 4);
  EXPECT_EQ(form->Height(), 3);
  EXPECT_TRUE(ShapeMatches(*form, rows));
}

TEST_F(LuImgFormStreamTest, KeyColourIsWrittenByNameAndShapesTheFormReadBack) {
  const TSkinRows rows = {"#..#", "####"};
  Skin->SetPic(SkinBitmap(rows, kSkinColor, kLime).get());
  Skin->SetFTransParentColor(clLime);
  const std::string text = WriteFormToText(Form());
  EXPECT_NE(text.find("TransParentColor = clLime\n"), std::string::npos) << text;

  TLuImgForm* read = nullptr;
  auto form = ReadBack(text, read);
  ASSERT_NE(read, nullptr);
  EXPECT_EQ(read->TransParentColor(), clLime);
  EXPECT_TRUE(ShapeMatches(*form, rows));
}

// The form file stores the client size the form had when it was saved; the skin's Loaded then
// sizes the form to the picture's shape, and that size is the one the loaded form keeps.
TEST_F(LuImgFormStreamTest, TheShapeSizesTheLoadedFormWhateverClientSizeTheFileStores) {
  struct {
    const char* Name;
    TSkinRows Rows;
    std::int32_t Width, Height;  // what the shape leaves the form
    TSkinRows Window;            // what the window then shows of the skin
  } const cases[] = {
      {"key-coloured right columns", {"##......", "###.....", "#......."}, 3, 3, {"##.", "###", "#.."}},
      {"no picture", {}, 0, 0, {}},
  };
  for (const auto& c : cases) {
    Skin->SetPic(SkinBitmap(c.Rows).get());
    Form().SetClientWidth(271);
    Form().SetClientHeight(188);
    const std::string text = WriteFormToText(Form());
    ASSERT_NE(text.find("ClientWidth = 271"), std::string::npos) << text;

    TLuImgForm* read = nullptr;
    auto form = ReadBack(text, read);
    ASSERT_NE(read, nullptr);
    EXPECT_EQ(form->Width(), c.Width) << c.Name;
    EXPECT_EQ(form->Height(), c.Height) << c.Name;
    if (!c.Window.empty()) {
      EXPECT_TRUE(ShapeMatches(*form, c.Window)) << c.Name;
    }
  }
}

}  // namespace
}  // namespace lu::test

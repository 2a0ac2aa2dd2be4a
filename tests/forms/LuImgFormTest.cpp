// The form skin control: what constructing it does to its form, the picture and icon setters, the
// key colour, and loading a skin from a file.
#include "forms/LuImgForm.hpp"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include "forms/SkinPictures.hpp"
#include "platform/core/Exceptions.hpp"
#include "support/HeadlessFixture.hpp"
#include "support/PixelAssert.hpp"

namespace lu::test {
namespace {

// Tests get a skin from AddSkin, drive its setters and then read back both the skin and the form,
// because the control changes its owner as well as itself. The shape checks tell two routes apart:
// SetPic alone leaves the form without a window region, while a new key colour or LoadNewImage
// gives it one at once.
class LuImgFormTest : public HeadlessFixture {
 protected:
  // Call this after preparing the form, because the constructor already changes its owner. The
  // form owns the result, so tests don't delete it.
  TLuImgForm* AddSkin() {
    auto* skin = new TLuImgForm(&Form());
    skin->SetParent(&Form());
    return skin;
  }
};

TEST_F(LuImgFormTest, ConstructionTurnsTheOwnerIntoABorderlessSnappingCentredForm) {
  // These properties start at values other than the ones expected below, so the checks cannot pass
  // on the form's own defaults.
  Form().SetBorderStyle(bsSizeable);
  Form().SetAutoSize(true);
  Form().SetAutoScroll(true);
  Form().SetPosition(poDesigned);
  Form().SetScreenSnap(false);

  TLuImgForm* skin = AddSkin();

  EXPECT_TRUE(Form().BorderIcons().Empty());
  EXPECT_EQ(Form().BorderStyle(), bsNone);
  EXPECT_FALSE(Form().AutoSize());
  EXPECT_FALSE(Form().AutoScroll());
  EXPECT_EQ(Form().Position(), poDesktopCenter);
  EXPECT_TRUE(Form().ScreenSnap());
  EXPECT_FALSE(Form().HasWindowShape()) << "the shape waits for a picture";

  EXPECT_TRUE(skin->ControlStyle().Contains(csOpaque));
  EXPECT_EQ(skin->Width(), 271);
  EXPECT_EQ(skin->Height(), 188);
  EXPECT_EQ(skin->TransParentColor(), clFuchsia);
  EXPECT_TRUE(skin->WordWrap());
  EXPECT_EQ(skin->IconSize(), 16);
  EXPECT_EQ(skin->CaptionX(), 7);
  EXPECT_EQ(skin->CaptionY(), 4);
  EXPECT_FALSE(skin->DesignTimeApply());
  EXPECT_EQ(skin->MouseState(), emUp);
  EXPECT_TRUE(skin->GetPic()->Empty());
  EXPECT_TRUE(skin->GetPicIcon()->Empty());
}

TEST_F(LuImgFormTest, ConstructionWithoutAFormOwnerFailsWithAnInvalidCast) {
  EXPECT_THROW(TLuImgForm(nullptr), EInvalidCast);
  TComponent module(nullptr);
  EXPECT_THROW(new TLuImgForm(&module), EInvalidCast);
  // When a constructor throws, the new expression releases the memory, so an entry left in the
  // module's list would dangle.
  EXPECT_EQ(module.ComponentCount(), 0) << "a refused control is not left in its owner's list";
}

TEST_F(LuImgFormTest, SetPicPlacesTheControlSizesTheFormAndWaitsWithTheShape) {
  TLuImgForm* skin = AddSkin();
  // The sibling makes the stacking order visible: BringToFront puts the skin at index 1, so
  // finding it at index 0 later must be the work of SetPic.
  auto other = new TGraphicControl(&Form());
  other->SetParent(&Form());
  skin->SetBounds(10, 20, 50, 50);
  skin->BringToFront();
  ASSERT_EQ(Form().Controls(1), skin);

  auto picture = FlatBitmap(300, 200, kSkinColor, pf32bit);
  picture->SetPixel(0, 0, kKeyColor);
  skin->SetPic(picture.get());

  EXPECT_EQ(skin->Left(), 0);
  EXPECT_EQ(skin->Top(), 0);
  EXPECT_EQ(skin->Width(), 300);
  EXPECT_EQ(skin->Height(), 200);
  EXPECT_EQ(Form().Width(), 300);
  EXPECT_EQ(Form().Height(), 200);
  EXPECT_EQ(Form().Controls(0), skin) << "the skin lies behind its siblings";
  EXPECT_EQ(skin->GetPic()->PixelFormat(), pf24bit);
  EXPECT_EQ(skin->GetPic()->HandleType(), bmDIB);
  EXPECT_EQ(skin->GetPic()->GetPixel(0, 0), kKeyColor);
  EXPECT_NE(skin->GetPic(), picture.get());
  EXPECT_EQ(picture->PixelFormat(), pf32bit) << "the caller keeps what it passed";
  EXPECT_FALSE(Form().HasWindowShape());

  // The key colour it already has changes nothing; a new one reshapes at once.
  skin->SetFTransParentColor(clFuchsia);
  EXPECT_FALSE(Form().HasWindowShape());
  // The picture's own colour becomes the key, so 59,999 of its 60,000 pixels are cut away and only
  // the corner set to kKeyColor stays inside the region.
  skin->SetFTransParentColor(ColorOf(kSkinColor));
  ASSERT_TRUE(Form().HasWindowShape());
  EXPECT_TRUE(PtInRegion(Form().WindowRegion(), 0, 0));
  EXPECT_FALSE(PtInRegion(Form().WindowRegion(), 1, 0));
}

TEST_F(LuImgFormTest, EmptyPictureNeitherMovesTheControlNorResizesTheForm) {
  TLuImgForm* skin = AddSkin();
  skin->SetBounds(10, 20, 50, 50);
  TBitmap empty;
  skin->SetPic(&empty);
  EXPECT_EQ(skin->BoundsRect(), Bounds(10, 20, 50, 50));
  EXPECT_EQ(Form().Width(), 200);
  EXPECT_EQ(Form().Height(), 150);
}

TEST_F(LuImgFormTest, PictureChangedInPlaceResizesTheControlAndStaysTwentyFourBit) {
  TLuImgForm* skin = AddSkin();
  auto picture = FlatBitmap(30, 20, kSkinColor);
  skin->SetPic(picture.get());
  // GetPic hands out the control's own bitmap, so these edits bypass SetPic and the control has to
  // react to the bitmap changing.
  skin->GetPic()->SetSize(40, 25);
  skin->GetPic()->SetPixelFormat(pf32bit);
  EXPECT_EQ(skin->Width(), 40);
  EXPECT_EQ(skin->Height(), 25);
  EXPECT_EQ(skin->GetPic()->PixelFormat(), pf24bit);
}

TEST_F(LuImgFormTest, IconSetsTheRoomBeforeTheCaptionToItsWidth) {
  TLuImgForm* skin = AddSkin();
  TIcon icon;
  // Width and height differ, so 12 shows that IconSize follows the width; the default would be 16.
  icon.SetImage(*FlatBitmap(12, 10, 0x000000FF));
  skin->SetPicIcon(&icon);
  EXPECT_EQ(skin->IconSize(), 12);
  EXPECT_EQ(skin->GetPicIcon()->Width(), 12);
  EXPECT_NE(skin->GetPicIcon(), &icon);

  // An empty icon empties the control's own and leaves the room as it was.
  TIcon none;
  skin->SetPicIcon(&none);
  EXPECT_TRUE(skin->GetPicIcon()->Empty());
  EXPECT_EQ(skin->IconSize(), 12);
}

class LuImgFormFileTest : public LuImgFormTest {
 protected:
  void TearDown() override {
    std::error_code ignored;
    // The error_code overload doesn't throw, which matters because some listed paths, such as
    // missing.bmp, are never created.
    for (const auto& p : FFiles) std::filesystem::remove(p, ignored);
    LuImgFormTest::TearDown();
  }
  std::string TempPath(const std::string& Name) {
    // The process id keeps test processes running at the same time from sharing a file.
    const std::string path = (std::filesystem::temp_directory_path() /
                              ("lumira-imgform-" + std::to_string(getpid()) + "-" + Name))
                                 .string();
    // Recorded before the file exists, so it is removed even if the test stops early.
    FFiles.push_back(path);
    return path;
  }

 private:
  std::vector<std::string> FFiles;
};

TEST_F(LuImgFormFileTest, LoadNewImageShowsTheFilesSkinShapedByTheKeyColour) {
  TLuImgForm* skin = AddSkin();
  const TSkinRows rows = {".###.", "#####", "##.##"};
  const std::string path = TempPath("skin.bmp");
  SkinBitmap(rows)->SaveToFile(path);

  skin->LoadNewImage(path);

  EXPECT_TRUE(SamePixels(*SkinBitmap(rows), *skin->GetPic()));
  EXPECT_EQ(Form().Width(), 5);
  EXPECT_EQ(Form().Height(), 3);
  EXPECT_FALSE(Form().DoubleBuffered());
  ASSERT_TRUE(Form().HasWindowShape());
  // Both loops run one step past the 5 by 3 picture, so column 5 and row 3 are checked to lie
  // outside the region too. In row 0, x = 0 is outside and x = 1 inside.
  for (std::int32_t y = 0; y < 4; ++y)
    for (std::int32_t x = 0; x < 6; ++x)
      EXPECT_EQ(PtInRegion(Form().WindowRegion(), x, y), SkinCovers(rows, 0, 0, x, y)) << x << ", " << y;
}

TEST_F(LuImgFormFileTest, LoadNewImageFromAnUnreadableFileRaisesAndChangesNothing) {
  TLuImgForm* skin = AddSkin();
  auto before = FlatBitmap(30, 20, kSkinColor);
  skin->SetPic(before.get());
  const std::string garbage = TempPath("garbage.bmp");
  // The text opens with the bitmap signature, so a check of the first two bytes alone would accept
  // it. The temporary stream closes at the end of the statement, so the content is on disk before
  // the load.
  std::ofstream(garbage, std::ios::binary) << "BM this is not a bitmap";

  // Both paths run against the same skin, so the second pass also shows that it still works from
  // the original picture after the first failure.
  for (const std::string& path : {TempPath("missing.bmp"), garbage}) {
    SCOPED_TRACE(path);
    EXPECT_THROW(skin->LoadNewImage(path), Exception);
    EXPECT_TRUE(SamePixels(*before, *skin->GetPic()));
    EXPECT_EQ(Form().Width(), 30);
    EXPECT_EQ(Form().Height(), 20);
    // SetPic left the form unshaped, so a region here could only come from the failed load.
    EXPECT_FALSE(Form().HasWindowShape());
    EXPECT_FALSE(Form().DoubleBuffered());
  }
}

}  // namespace
}  // namespace lu::test

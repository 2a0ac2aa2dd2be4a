// Pressing the skin: the form follows the cursor until the left button comes up, and the
// control's own click handler runs with a nil sender.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "forms/LuImgForm.hpp"
#include "forms/SkinPictures.hpp"
#include "support/HeadlessFixture.hpp"

namespace lu::test {
namespace {

class LuImgFormMouseTest : public HeadlessFixture {
 protected:
  void SetUp() override {
    HeadlessFixture::SetUp();
    Skin = new TLuImgForm(&Form());
    Skin->SetParent(&Form());
  }

  // Sets the handler that counts clicks and remembers where the form was at each.
  void CountClicks() {
    Skin->SetClicked([this](TObject* Sender) {
      Senders.push_back(Sender);
      FormLeftAtClick.push_back(Form().Left());
    });
  }

  TLuImgForm* Skin = nullptr;
  std::vector<TObject*> Senders;
  std::vector<std::int32_t> FormLeftAtClick;
};

struct TDragCase {
  const char* Name;
  TMouseButton Button;
  std::vector<TPoint> Path;  // screen positions the cursor moves through while the button is held
  TPoint FormAfter;
  bool Clicked;
};

class DragCases : public LuImgFormMouseTest, public ::testing::WithParamInterface<TDragCase> {};

TEST_P(DragCases, FormFollowsTheHeldLeftButtonAndStopsAtTheRelease) {
  const TDragCase& c = GetParam();
  Skin->SetPic(FlatBitmap(60, 40, kSkinColor).get());
  CountClicks();
  ProcessMessages();
  ASSERT_EQ(Form().BoundsRect(), Bounds(100, 50, 60, 40));

  // Pressed at client (20, 20): screen (120, 70).
  Driver().MoveTo(TPoint{120, 70});
  Driver().QueuePress(c.Button);
  for (TPoint p : c.Path) Driver().QueueMoveTo(p);
  Driver().QueueRelease(c.Button);
  Driver().QueueMoveTo(TPoint{400, 400});  // after the release: the form stays
  Driver().Flush();

  EXPECT_EQ(Form().Left(), c.FormAfter.X);
  EXPECT_EQ(Form().Top(), c.FormAfter.Y);
  EXPECT_EQ(Form().Width(), 60);
  EXPECT_EQ(Form().Height(), 40);
  if (c.Clicked) {
    // The skin lies at the form's top-left, so the release the form is sent as the move begins
    // reaches it: the click comes as the button goes down, before the form has moved.
    ASSERT_EQ(Senders.size(), 1u);
    EXPECT_EQ(Senders[0], nullptr);
    EXPECT_EQ(FormLeftAtClick[0], 100);
  } else {
    EXPECT_TRUE(Senders.empty());
  }
  EXPECT_NE(Skin->MouseState(), emDown);
}

INSTANTIATE_TEST_SUITE_P(
    Paths, DragCases,
    ::testing::Values(
        TDragCase{"LeftButtonMovesTheForm", mbLeft, {{150, 90}, {200, 120}}, {180, 100}, true},
        // Left would end at 5, within the snap distance of the work area's edge.
        TDragCase{"SnapsToTheWorkAreaEdge", mbLeft, {{60, 80}, {25, 70}}, {0, 50}, true},
        TDragCase{"RightButtonDoesNotMoveIt", mbRight, {{150, 90}, {200, 120}}, {100, 50}, false}),
    [](const ::testing::TestParamInfo<TDragCase>& Case) { return std::string(Case.param.Name); });

TEST_F(LuImgFormMouseTest, SkinCoveredAtTheCornerDragsAgainAfterEveryRelease) {
  Skin->SetPic(FlatBitmap(60, 40, kSkinColor).get());
  auto* corner = new TGraphicControl(&Form());
  corner->SetParent(&Form());
  corner->SetBounds(0, 0, 10, 10);  // over the skin, so the skin never sees the form's release
  CountClicks();
  ProcessMessages();

  for (int drag = 1; drag <= 2; ++drag) {
    SCOPED_TRACE(testing::Message() << "drag " << drag);
    const TPoint from = ToScreen(20, 20);
    Driver().MoveTo(from);
    Driver().QueuePress();
    Driver().QueueMoveTo(TPoint{from.X + 30, from.Y + 20});
    Driver().QueueRelease();
    Driver().Flush();
    EXPECT_EQ(Form().Left(), 100 + 30 * drag);
    EXPECT_EQ(Form().Top(), 50 + 20 * drag);
    EXPECT_EQ(Skin->MouseState(), emUp) << "the press ended with the move";
  }
  EXPECT_TRUE(Senders.empty()) << "the release ended the move and was no click";
}

// A skin away from the form's top-left stays pressed until its own release comes.
class HeldSkinTest : public LuImgFormMouseTest {
 protected:
  void SetUp() override {
    LuImgFormMouseTest::SetUp();
    Skin->SetBounds(10, 10, 50, 40);
    ProcessMessages();
  }
};

TEST_F(HeldSkinTest, HandlerCannotBeSwappedWhileTheButtonIsHeld) {
  std::vector<std::string> calls;
  Skin->SetClicked([&calls](TObject* Sender) { calls.push_back(Sender == nullptr ? "first(nil)" : "first(sender)"); });
  bool mouseDown = false;
  Skin->OnMouseDown = [&mouseDown](TObject*, TMouseButton, TShiftState, std::int32_t, std::int32_t) { mouseDown = true; };

  Press(20, 20);
  EXPECT_TRUE(mouseDown) << "the platform's handling comes first";
  ASSERT_EQ(Skin->MouseState(), emDown);
  Skin->SetClicked([&calls](TObject*) { calls.push_back("second"); });
  Release(20, 20);

  EXPECT_EQ(calls, std::vector<std::string>{"first(nil)"});
  EXPECT_EQ(Skin->MouseState(), emUp);
  Skin->SetClicked([&calls](TObject*) { calls.push_back("second"); });
  ClickAt(20, 20);
  EXPECT_EQ(calls, (std::vector<std::string>{"first(nil)", "second"}));
}

TEST_F(HeldSkinTest, OnlyAReleaseInsideTheClientAreaClicks) {
  struct TCase {
    TPoint At;  // control coordinates
    bool Clicks;
  };
  const std::vector<TCase> cases = {
      {{0, 0}, true}, {{49, 39}, true}, {{50, 0}, false}, {{0, 40}, false}, {{-1, 0}, false}, {{0, -1}, false},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(testing::Message() << "release at (" << c.At.X << ", " << c.At.Y << ")");
    int clicks = 0;
    Skin->SetClicked([&clicks](TObject*) { ++clicks; });
    Press(20, 20);
    ASSERT_EQ(Skin->MouseState(), emDown);
    Skin->Perform(WM_LBUTTONUP, 0, MakeLParam(c.At.X, c.At.Y));
    EXPECT_EQ(clicks, c.Clicks ? 1 : 0);
    EXPECT_EQ(Skin->MouseState(), emUp);
    Release(150, 120);  // the real button, away from the skin
    EXPECT_EQ(clicks, c.Clicks ? 1 : 0);
  }
}

}  // namespace
}  // namespace lu::test

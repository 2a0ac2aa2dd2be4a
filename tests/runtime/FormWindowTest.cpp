// What a form tells the window system about its frame, after the window exists.
#include <gtest/gtest.h>

#include "platform/runtime/WinApi.hpp"
#include "support/HeadlessFixture.hpp"

namespace lu::test {
namespace {

using FormWindowTest = HeadlessFixture;

TEST_F(FormWindowTest, ChangedBorderIconsAndStyleReachTheShownWindow) {
  // The form's window already exists here, so this tests passing the change on to a live window
  // rather than creating one with it.
  Form().SetBorderIcons({biSystemMenu});
  const auto* info = Backend().Window(Form().WindowId());
  ASSERT_NE(info, nullptr);
  EXPECT_EQ(info->Desc.BorderIcons, TBorderIcons({biSystemMenu}));
  EXPECT_TRUE(info->Visible);
  Form().SetBorderStyle(bsDialog);
  // Looked up afresh by the form's current id, so the check does not rely on the earlier pointer
  // or id outliving the style change.
  info = Backend().Window(Form().WindowId());
  ASSERT_NE(info, nullptr);
  EXPECT_EQ(info->Desc.BorderStyle, bsDialog);
  // The icons set first must survive the later style change.
  EXPECT_EQ(info->Desc.BorderIcons, TBorderIcons({biSystemMenu}));
}

TEST_F(FormWindowTest, GetCursorPosReadsTheLoopsCursorOnTheHeadlessBackEnd) {
  MoveTo(12, 7);
  TPoint p;
  ASSERT_TRUE(GetCursorPos(&p));
  EXPECT_EQ(p, ToScreen(12, 7));
}

}  // namespace
}  // namespace lu::test

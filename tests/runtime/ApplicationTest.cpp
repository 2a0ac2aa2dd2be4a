#include <gtest/gtest.h>

#include <cstdint>
#include <memory>

#include "platform/runtime/Timer.hpp"
#include "support/HeadlessFixture.hpp"

namespace lu {
namespace {

using ApplicationTest = test::HeadlessFixture;

// Every headless back-end numbers its windows from the same start and every application its
// handles, so a second application's form has the same window id and handle as the fixture's.
// Whether the second application frees that form itself (even when no longer current, as a
// session does) or the form is kept past it and freed later, the fixture's window and handle
// must stay.
TEST_F(ApplicationTest, FormsOfAnotherApplicationLeaveTheCurrentOnesWindowsAlone) {
  const TWindowId window = Form().WindowId();
  HWND handle = Form().Handle();
  for (const bool keptPastItsApplication : {false, true}) {
    SCOPED_TRACE(keptPastItsApplication ? "kept past its application" : "owned by its application");
    std::unique_ptr<TForm> survivor;
    {
      THeadlessSession inner;
      TForm* other = keptPastItsApplication ? new TForm(nullptr) : inner.App().CreateForm<TForm>();
      if (keptPastItsApplication) survivor.reset(other);
      other->Show();
      inner.App().ProcessMessages();
      ASSERT_EQ(other->WindowId(), window);
      ASSERT_EQ(other->Handle(), handle);
    }
    if (survivor) {
      EXPECT_EQ(survivor->WindowId(), 0u);  // its window went with its back-end
      survivor.reset();
    }
    EXPECT_EQ(Backend().WindowCount(), 1u);
    EXPECT_EQ(Application->FindControl(handle), &Form());
    EXPECT_EQ(Form().WindowId(), window);
  }
}

// An application freed while it is still the current one must not stay current: whatever
// registers with the current application next (here a timer) finds the default one.
TEST(ApplicationLifetimeTest, FreeingTheCurrentApplicationMakesTheDefaultOneCurrent) {
  TApplication* const before = Application;
  auto app = std::make_unique<TApplication>();
  SetApplication(app.get());
  const auto freed = reinterpret_cast<std::uintptr_t>(app.get());
  app.reset();
  EXPECT_NE(reinterpret_cast<std::uintptr_t>(Application), freed);
  {
    TTimer timer;
    EXPECT_TRUE(Application->NextTimerDue().has_value());
  }
  SetApplication(before);
}

}  // namespace
}  // namespace lu

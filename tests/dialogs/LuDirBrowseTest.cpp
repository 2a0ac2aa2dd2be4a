// TLuDirBrowse over the runtime's own dialog: what Execute does to its fields and to InitPath,
// where the dialog goes, and how it reads and writes in a form file.
#include <gtest/gtest.h>

#include <cstring>

#include "dialogs/LuDirBrowse.hpp"
#include "package/LumiraPackage.hpp"
#include "platform/runtime/WinApi.hpp"
#include "platform/shell/FolderBrowseService.hpp"
#include "platform/shell/FolderDialog.hpp"
#include "platform/shell/FolderTreeView.hpp"
#include "platform/streaming/FormReader.hpp"
#include "platform/streaming/FormWriter.hpp"
#include "platform/streaming/Palette.hpp"
#include "support/HeadlessFixture.hpp"
#include "support/ShellTestSupport.hpp"

namespace lu::test {
namespace {

// InitPath and the prepared dialog answer outlive a test, so both are cleared before and after
// each one; a leftover would change where the next dialog opens or what it replies.
class LuDirBrowseTest : public HeadlessFixture {
 protected:
  void SetUp() override {
    HeadlessFixture::SetUp();
    std::memset(InitPath, 0, sizeof InitPath);
    (void)TakeFolderDialogAnswer();
    // The form is the owner, so the fixture keeps a plain pointer and deletes nothing itself.
    Dir = new TLuDirBrowse(&Form());
  }
  void TearDown() override {
    (void)TakeFolderDialogAnswer();
    std::memset(InitPath, 0, sizeof InitPath);
    HeadlessFixture::TearDown();
  }
  // The answer has to be set before Execute, which runs the dialog to its end before it returns.
  static void Choose(const std::string& Path) { SetNextFolderDialogAnswer(TFolderDialogAnswer{true, Path}); }
  static void Cancel() { SetNextFolderDialogAnswer(TFolderDialogAnswer{false, {}}); }

  // Make creates a folder, while Path just names one; that is how the tests get a path with
  // nothing behind it.
  TTempFolders Dirs;
  TLuDirBrowse* Dir = nullptr;
};

// An accepted folder goes to SelectedPath and InitPath, and to StartPath only when that was not
// empty. A cancel keeps both fields, yet InitPath still takes a non-empty start: with start a and
// InitPath b, it ends as a. Choosing a missing folder counts as a cancel.
TEST_F(LuDirBrowseTest, ExecuteSetsTheFieldsAndInitPathAsTheUserAnswers) {
  const std::string a = Dirs.Make("a"), b = Dirs.Make("b");
  struct Case {
    const char* What;
    std::string Start, InitBefore;
    bool Accept;
    std::string Answer;
    bool Result;
    std::string StartAfter, SelectedAfter, InitAfter;
  } cases[] = {
      {"nothing preset, a folder chosen", "", "", true, a, true, "", a, a},
      {"another folder than the start chosen", a, "", true, b, true, b, b, b},
      {"the start folder chosen", a, "", true, a, true, a, a, a},
      {"empty start opens at the last choice", "", b, true, a, true, "", a, a},
      {"cancelled with a start", a, b, false, "", false, a, "old", a},
      {"cancelled without a start", "", b, false, "", false, "", "old", b},
      {"a folder that is not there cannot be chosen", "", "", true, Dirs.Path("missing"), false, "", "old", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.What);
    Dir->StartPath = c.Start;
    // A marker no case can produce, so an untouched field differs from one that was cleared or
    // set.
    Dir->SelectedPath = "old";
    std::strcpy(InitPath, c.InitBefore.c_str());
    if (c.Accept)
      Choose(c.Answer);
    else
      Cancel();
    EXPECT_EQ(Dir->Execute(), c.Result);
    EXPECT_EQ(Dir->StartPath, c.StartAfter);
    EXPECT_EQ(Dir->SelectedPath, c.SelectedAfter);
    EXPECT_EQ(std::string(InitPath), c.InitAfter);
  }
}

TEST_F(LuDirBrowseTest, DialogOpensAtInitPathCentredWithThePathAsStatus) {
  const std::string a = Dirs.Make("a");
  Dir->StartPath = a;
  Dir->Title = "Pick one";
  Dir->OwnerWnd = Form().Handle();
  TRect place;
  std::string status, title, selected;
  TWindowId owner = 0;
  // The dialog exists only while Execute is running, so the lambda copies what it needs into
  // locals and the checks follow after Execute has returned.
  TWhileModal look(Backend(), [&] {
    TFolderDialog* d = TFolderDialog::Current();
    GetWindowRect(d->Handle(), &place);
    status = d->StatusText();
    title = d->TitleText();
    selected = d->TreeView().Selected() ? d->TreeView().Selected()->Path : "";
    owner = Backend().Window(d->WindowId())->Desc.Owner;
    // Ends the dialog; without it Execute would go on waiting for an answer.
    d->PressCancel();
    return false;
  });
  EXPECT_FALSE(Dir->Execute());
  // A 400 x 300 dialog on the work area (0, 0, 1024, 738).
  EXPECT_EQ(place, Bounds(312, 219, 400, 300));
  EXPECT_EQ(selected, a);
  EXPECT_EQ(status, a);
  EXPECT_EQ(title, "Pick one");
  EXPECT_EQ(owner, Form().WindowId());
}

// The work area's middle is (512, 369), and half the window's size is taken from it. A window
// larger than the area gets a negative origin instead of being held at the edge: 512 - 1000 = -488
// and 369 - 500 = -131. The size stays as it was.
TEST_F(LuDirBrowseTest, CenterWndUsesTheScreenOriginAndTruncates) {
  struct Case {
    TRect Window;
    TPoint Want;
  } cases[] = {
      {Bounds(5, 5, 400, 300), {312, 219}},
      {Bounds(0, 0, 401, 301), {312, 219}},  // 512 - 200, 369 - 150: halves truncate
      {Bounds(0, 0, 2000, 1000), {-488, -131}},
  };
  for (const Case& c : cases) {
    Form().SetBoundsRect(c.Window);
    TLuDirBrowse::CenterWnd(Form().Handle());
    EXPECT_EQ(Form().BoundsRect(), Bounds(c.Want.X, c.Want.Y, c.Window.Width(), c.Window.Height()));
  }
  TLuDirBrowse::CenterWnd(nullptr);  // no window: nothing happens
}

TEST_F(LuDirBrowseTest, OverlongOrGarbagePathsEndTerminated) {
  // A start path of 300 characters is cut to its first 260 in InitPath.
  Dir->StartPath = "/" + std::string(299, 'p');
  // Even a cancelled run copies the start path to InitPath, so the cut shows there while StartPath
  // keeps its full length.
  Cancel();
  EXPECT_FALSE(Dir->Execute());
  EXPECT_EQ(std::string(InitPath), Dir->StartPath.substr(0, MAX_PATH));
  EXPECT_EQ(Dir->StartPath.size(), 300u);

  // A buffer filled to its last byte reads as its first 260 characters; the dialog opens without
  // a preselection (the text names no folder) and nothing reads past the buffer.
  std::memset(InitPath, 'g', sizeof InitPath);
  // With an empty start, Execute takes the opening folder from InitPath, which puts the filled
  // buffer to use.
  Dir->StartPath.clear();
  // Tells a lambda that never ran from a selection whose path is empty.
  std::string selected = "unset";
  TWhileModal look(Backend(), [&] {
    TFolderDialog* d = TFolderDialog::Current();
    // Some node is selected even when no folder matches, so the pointer can be used directly; its
    // path is then empty.
    selected = d->TreeView().Selected()->Path;
    d->PressCancel();
    return false;
  });
  EXPECT_FALSE(Dir->Execute());
  EXPECT_EQ(selected, "");
  // This byte held 'g' before the call, so a zero here shows that Execute itself ended the text.
  EXPECT_EQ(InitPath[MAX_PATH], '\0');
  EXPECT_EQ(std::strlen(InitPath), MAX_PATH);
}

// Two levels are missing below a, so the dialog climbs to a. OK without another choice accepts
// that folder, and the stale StartPath is replaced by it.
TEST_F(LuDirBrowseTest, StartPathThatIsGoneOpensAtTheNearestFolder) {
  const std::string a = Dirs.Make("a");
  Dir->StartPath = a + "/was/here";
  std::string selected;
  TWhileModal look(Backend(), [&] {
    selected = TFolderDialog::Current()->TreeView().Selected()->Path;
    TFolderDialog::Current()->PressOk();
    return false;
  });
  EXPECT_TRUE(Dir->Execute());
  EXPECT_EQ(selected, a);
  EXPECT_EQ(Dir->SelectedPath, a);
  EXPECT_EQ(Dir->StartPath, a);
}

TEST_F(LuDirBrowseTest, FormFileHoldsTheComponentButNotItsFields) {
  InstallLumiraPackage();
  Dir->SetName("Dir");
  // Both fields are filled before saving; otherwise finding them empty after loading would prove
  // nothing.
  Dir->StartPath = "/tmp";
  Dir->Title = "Title";
  Dir->SetDesignLeft(8);
  Dir->SetDesignTop(16);
  Form().SetName("Form1");
  const std::string file = Dirs.Path("form.dfm");
  SaveFormToFile(Form(), file, {});
  std::unique_ptr<TComponent> loaded = CreateFormFromFile(file, {});
  auto* back = dynamic_cast<TLuDirBrowse*>(loaded->FindComponent("Dir"));
  // Stops the test here, because the lines below use the pointer.
  ASSERT_NE(back, nullptr);
  EXPECT_EQ(back->DesignLeft(), 8);
  EXPECT_EQ(back->DesignTop(), 16);
  EXPECT_TRUE(back->StartPath.empty());
  EXPECT_TRUE(back->Title.empty());
  // A second round trip shows that a component which came from a file can be written and read
  // again.
  SaveFormToFile(*loaded, Dirs.Path("again.dfm"), {});
  std::unique_ptr<TComponent> again = CreateFormFromFile(Dirs.Path("again.dfm"), {});
  EXPECT_NE(dynamic_cast<TLuDirBrowse*>(again->FindComponent("Dir")), nullptr);
}

}  // namespace
}  // namespace lu::test

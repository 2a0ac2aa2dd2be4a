// TLuDirBrowse over a back-end that supplies the system's own folder dialog: the calls reach that
// dialog, and the window calls its callback makes reach the dialog's window, which is not one of
// the runtime's.
#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <set>

#include "dialogs/LuDirBrowse.hpp"
#include "platform/backends/headless/HeadlessBackend.hpp"
#include "platform/runtime/Application.hpp"
#include "platform/shell/FolderBrowser.hpp"

namespace lu::test {
namespace {

// What the system hands out: its own item records and a window of its own.
struct TSystemItem {
  std::string Path;
};
// A made-up value that the fakes only compare, never follow as a pointer.
const HWND kSystemDialog = reinterpret_cast<HWND>(std::uintptr_t{0xD1A106});

// Plays the system's part in one call: Browse reports the dialog as ready, reports a selection,
// then returns the item or nullptr. A returned item belongs to the caller, who must hand it to
// FreeItem; on a cancel Browse frees it itself.
class TFakeSystemBrowser : public TFolderBrowser {
 public:
  std::string Chosen;  // the folder the "user" picks; empty: cancel
  // Items made and not yet freed. OwnsItem looks them up here, and an empty set after Execute
  // shows that nothing leaked.
  std::set<const void*> Live;
  // A shallow copy: lpszTitle still points at the caller's text, which must live until the test
  // has read it.
  BROWSEINFOA Seen{};

  LPITEMIDLIST Browse(BROWSEINFOA& Info) override {
    Seen = Info;
    Info.lpfn(kSystemDialog, BFFM_INITIALIZED, 0, Info.lParam);
    // A cancelled run also reports a selection, so the test can tell that merely browsing past a
    // folder does not change the component's fields.
    LPITEMIDLIST item = Make(Chosen.empty() ? "/somewhere" : Chosen);
    Info.lpfn(kSystemDialog, BFFM_SELCHANGED, reinterpret_cast<LPARAM>(item), Info.lParam);
    if (Chosen.empty()) {
      FreeItem(item);
      return nullptr;
    }
    return item;
  }
  bool OwnsItem(LPCITEMIDLIST Item) const override { return Live.count(Item) != 0; }
  // Item must come from Make, since it is cast back to the fake's own record, and Path needs room
  // for the whole text and its terminator.
  bool PathFromItem(LPCITEMIDLIST Item, char* Path) override {
    const auto* s = reinterpret_cast<const TSystemItem*>(Item);
    std::strcpy(Path, s->Path.c_str());
    return true;
  }
  void FreeItem(LPITEMIDLIST Item) override {
    Live.erase(Item);
    delete reinterpret_cast<TSystemItem*>(Item);
  }

 private:
  LPITEMIDLIST Make(const std::string& Path) {
    auto* item = reinterpret_cast<LPITEMIDLIST>(new TSystemItem{Path});
    Live.insert(item);
    return item;
  }
};

// Each window call answers for the fake dialog's handle alone and returns false for other windows.
// What the callback sends is recorded for the tests to read.
class TBackendWithSystemDialog : public THeadlessBackend {
 public:
  TFakeSystemBrowser Browser;
  std::string Selection, Status;
  TRect DialogRect = Bounds(0, 0, 400, 300);
  bool Repainted = false;

  TFolderBrowser* SystemFolderBrowser() override { return &Browser; }
  bool ForeignSendMessage(HWND Window, std::uint32_t Msg, WPARAM WParam, LPARAM LParam, LRESULT& Result) override {
    if (Window != kSystemDialog) return false;
    const char* text = reinterpret_cast<const char*>(LParam);
    // WParam 1 says that LParam is a path; with 0 it would be an item pointer and not readable as
    // text.
    if (Msg == BFFM_SETSELECTIONA && WParam == 1) Selection = text;
    if (Msg == BFFM_SETSTATUSTEXTA) Status = text;
    Result = 1;
    return true;
  }
  bool ForeignWindowRect(HWND Window, TRect& Rect) override {
    if (Window != kSystemDialog) return false;
    Rect = DialogRect;
    return true;
  }
  bool ForeignMoveWindow(HWND Window, const TRect& Bounds, bool Repaint) override {
    if (Window != kSystemDialog) return false;
    // Kept as the current rectangle, so a later ForeignWindowRect reports the moved window.
    DialogRect = Bounds;
    Repainted = Repaint;
    return true;
  }
};

class SystemBrowserTest : public ::testing::Test {
 protected:
  void SetUp() override {
    auto backend = std::make_unique<TBackendWithSystemDialog>();
    // The application takes over the back-end below, so a plain pointer is kept first; it is valid
    // until FApp is reset.
    FBackend = backend.get();
    FApp = std::make_unique<TApplication>(std::move(backend));
    FPrevious = SetApplication(FApp.get());
    std::memset(InitPath, 0, sizeof InitPath);
  }
  void TearDown() override {
    // The previous application goes back in place before this one is destroyed, so the global
    // never refers to a dead object.
    SetApplication(FPrevious);
    FApp.reset();
    std::memset(InitPath, 0, sizeof InitPath);
  }
  TBackendWithSystemDialog* FBackend = nullptr;
  std::unique_ptr<TApplication> FApp;
  TApplication* FPrevious = nullptr;
};

TEST_F(SystemBrowserTest, TheSystemDialogIsPreselectedCentredAndAnswers) {
  TLuDirBrowse dir(nullptr);
  dir.StartPath = "/start";
  dir.Title = "Where?";
  FBackend->Browser.Chosen = "/picked";
  EXPECT_TRUE(dir.Execute());
  EXPECT_EQ(FBackend->Browser.Seen.ulFlags, 0x45u);
  EXPECT_STREQ(FBackend->Browser.Seen.lpszTitle, "Where?");
  EXPECT_EQ(FBackend->Selection, "/start");
  // The selection change comes after the initialisation, so the last status is the picked folder
  // and not the start.
  EXPECT_EQ(FBackend->Status, "/picked");
  EXPECT_EQ(FBackend->DialogRect, Bounds(312, 219, 400, 300));
  EXPECT_TRUE(FBackend->Repainted);
  EXPECT_EQ(dir.SelectedPath, "/picked");
  EXPECT_EQ(dir.StartPath, "/picked");
  EXPECT_STREQ(InitPath, "/picked");
  EXPECT_TRUE(FBackend->Browser.Live.empty()) << "the returned item was not released";
}

// Chosen stays empty, which makes the fake cancel after reporting "/somewhere". That path must
// appear in none of the fields, and InitPath holds the start path.
TEST_F(SystemBrowserTest, ACancelledSystemDialogChangesNothingButInitPath) {
  TLuDirBrowse dir(nullptr);
  dir.StartPath = "/start";
  dir.SelectedPath = "/before";
  EXPECT_FALSE(dir.Execute());
  EXPECT_EQ(dir.SelectedPath, "/before");
  EXPECT_EQ(dir.StartPath, "/start");
  EXPECT_STREQ(InitPath, "/start");
  EXPECT_TRUE(FBackend->Browser.Live.empty());
}

}  // namespace
}  // namespace lu::test

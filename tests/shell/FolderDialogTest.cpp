// The runtime's own folder dialog: the callback protocol, the flags, the keys and the mouse, and
// how it ends.
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <vector>

#include "platform/runtime/WinApi.hpp"
#include "platform/shell/DialogButton.hpp"
#include "platform/shell/FolderBrowseService.hpp"
#include "platform/shell/FolderDialog.hpp"
#include "platform/shell/FolderTreeView.hpp"
#include "support/CodePageScope.hpp"
#include "support/HeadlessFixture.hpp"
#include "support/PixelAssert.hpp"
#include "support/ShellTestSupport.hpp"

namespace lu::test {
namespace {

struct TCall {
  HWND Wnd;
  std::uint32_t Msg;
  std::string Path;  // SELCHANGED: the item's path
  bool Shown;        // whether the dialog was showing at the time
};

struct TRecorder {
  std::vector<TCall> Calls;
  std::string SelectOnInit;  // sent as BFFM_SETSELECTIONA from BFFM_INITIALIZED
} gRecorder;

int LU_CALLBACK Record(HWND Wnd, std::uint32_t Msg, LPARAM Param, LPARAM Data) {
  EXPECT_EQ(Data, 42);
  std::string path;
  if (Msg == BFFM_SELCHANGED) {
    char buf[MAX_PATH + 1];
    SHGetPathFromIDListA(reinterpret_cast<LPCITEMIDLIST>(Param), buf);
    path = buf;
    SendMessageA(Wnd, BFFM_SETSTATUSTEXTA, 0, reinterpret_cast<LPARAM>(buf));
  }
  TFolderDialog* d = TFolderDialog::Current();
  gRecorder.Calls.push_back(TCall{Wnd, Msg, path, d != nullptr && d->Showing()});
  if (Msg == BFFM_INITIALIZED && !gRecorder.SelectOnInit.empty())
    SendMessageA(Wnd, BFFM_SETSELECTIONA, 1, reinterpret_cast<LPARAM>(gRecorder.SelectOnInit.c_str()));
  return 0;
}

class FolderDialogTest : public HeadlessFixture {
 protected:
  void SetUp() override {
    HeadlessFixture::SetUp();
    gRecorder = TRecorder{};
    (void)TakeFolderDialogAnswer();
    Info.ulFlags = BIF_RETURNONLYFSDIRS | BIF_STATUSTEXT | BIF_NEWDIALOGSTYLE;
    Info.lpfn = &Record;
    Info.lParam = 42;
    Info.pszDisplayName = DisplayName;
  }
  void TearDown() override {
    (void)TakeFolderDialogAnswer();
    HeadlessFixture::TearDown();
  }
  // Runs a dialog over the temporary folders; Keys are pressed once it waits for input.
  std::string Run(std::vector<std::uint16_t> Keys, bool* Accepted = nullptr) {
    TFolderDialog dialog(Info, Dirs.Root());
    bool pressed = false;
    TWhileModal keys(Backend(), [&] {
      if (pressed) return false;
      pressed = true;
      for (std::uint16_t k : Keys) {
        Driver().QueueKeyDown(k);
        Driver().QueueKeyUp(k);
      }
      return true;
    });
    LPITEMIDLIST item = dialog.Execute();
    char path[MAX_PATH + 1];
    const bool ok = SHGetPathFromIDListA(item, path);
    if (Accepted != nullptr) *Accepted = item != nullptr;
    ILFree(item);
    return ok ? path : "";
  }

  TTempFolders Dirs;
  BROWSEINFOA Info{};
  char DisplayName[MAX_PATH + 1] = {};
};

TEST_F(FolderDialogTest, CallbackHearsInitializedBeforeShowingThenEverySelectionChange) {
  Dirs.Make("a/inner");
  Dirs.Make("b");
  gRecorder.SelectOnInit = Dirs.Path("a");
  EXPECT_EQ(Run({VK_DOWN, VK_RETURN}), Dirs.Path("b"));
  EXPECT_STREQ(DisplayName, "b");
  const auto& calls = gRecorder.Calls;
  ASSERT_EQ(calls.size(), 3u);
  EXPECT_EQ(calls[0].Msg, BFFM_INITIALIZED);
  EXPECT_FALSE(calls[0].Shown);
  EXPECT_EQ(calls[1].Msg, BFFM_SELCHANGED);
  EXPECT_EQ(calls[1].Path, Dirs.Path("a"));  // from the selection sent on BFFM_INITIALIZED
  EXPECT_FALSE(calls[1].Shown);
  EXPECT_EQ(calls[2].Path, Dirs.Path("b"));
  EXPECT_TRUE(calls[2].Shown);
  for (const TCall& c : calls) EXPECT_EQ(c.Wnd, calls[0].Wnd);
}

TEST_F(FolderDialogTest, StatusLineShowsWhatTheCallbackSends) {
  Dirs.Make("x");
  gRecorder.SelectOnInit = Dirs.Path("x");
  TFolderDialog dialog(Info, Dirs.Root());
  std::string status;
  TWhileModal look(Backend(), [&] {
    status = dialog.StatusText();
    dialog.PressCancel();
    return false;
  });
  EXPECT_EQ(dialog.Execute(), nullptr);
  EXPECT_EQ(status, Dirs.Path("x"));
}

TEST_F(FolderDialogTest, KeysWalkTheTree) {
  for (const char* n : {"a/a1", "a/a2", "b", "c"}) Dirs.Make(n);
  // Rows: Computer, root, a, b, c. The dialog starts on Computer.
  struct Case {
    std::vector<std::uint16_t> Keys;
    std::string Chosen;  // relative; "." for the root, empty for none
  } cases[] = {
      {{VK_DOWN, VK_RETURN}, "."},
      {{VK_END, VK_RETURN}, "c"},
      {{VK_END, VK_UP, VK_RETURN}, "b"},
      {{VK_DOWN, VK_RIGHT, VK_RIGHT, VK_RETURN}, "a"},           // into the open root, open a
      {{VK_DOWN, VK_RIGHT, VK_RIGHT, VK_RIGHT, VK_RETURN}, "a/a1"},  // and into a
      {{VK_DOWN, VK_LEFT, VK_DOWN, VK_RETURN}, "."},             // Left closes the root: no row below
      {{VK_NEXT, VK_RETURN}, "c"},                                        // a page holds every row
      {{VK_END, VK_HOME, VK_RETURN}, ""},                                 // Computer has no path: OK is off
      {{VK_END, VK_LEFT, VK_RETURN}, "."},                                // Left goes to the parent
      {{VK_END, VK_ESCAPE}, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Chosen);
    std::string want = c.Chosen.empty() ? "" : c.Chosen == "." ? Dirs.Root() : Dirs.Path(c.Chosen);
    EXPECT_EQ(Run(c.Keys), want);
  }
}

TEST_F(FolderDialogTest, TypingALetterSelectsTheNextFolderStartingWithIt) {
  for (const char* n : {"apple", "Banana", "berry", "cherry"}) Dirs.Make(n);
  TFolderDialog dialog(Info, Dirs.Root());
  dialog.Show();
  dialog.TreeView().SetFocus();
  auto type = [&](char c) {
    Driver().TypeChar(c);
    return dialog.TreeView().Selected()->Path;
  };
  EXPECT_EQ(type('b'), Dirs.Path("Banana"));
  EXPECT_EQ(type('B'), Dirs.Path("berry"));  // the same letter again walks on, any case
  EXPECT_EQ(type('b'), Dirs.Path("Banana"));  // and round
  EXPECT_EQ(type('c'), Dirs.Path("cherry"));
  EXPECT_EQ(type('z'), Dirs.Path("cherry"));  // no folder starts with it: the selection stays
}

TEST_F(FolderDialogTest, TypingAMultiByteLetterInUtf8SelectsByTheWholeLetter) {
#ifdef _WIN32
  GTEST_SKIP() << "Windows' byte-string file calls take names in the ANSI code page, not UTF-8";
#endif
  // A letter of several bytes arrives as one character message per byte. The folders share
  // first bytes (Cyrillic letters all start with 0xD0 or 0xD1), so matching byte by byte would
  // select the first of them for any Cyrillic letter.
  TCodePageScope utf8(cpUtf8);
  for (const char* n : {"Жук", "Рис", "Рыба", "Ωμέγα", "apple"}) Dirs.Make(n);
  TFolderDialog dialog(Info, Dirs.Root());
  dialog.Show();
  dialog.TreeView().SetFocus();
  auto type = [&](std::string_view letter) {
    for (char byte : letter) Driver().TypeChar(byte);
    return dialog.TreeView().Selected()->Path;
  };
  EXPECT_EQ(type("Р"), Dirs.Path("Рис"));
  EXPECT_EQ(type("Р"), Dirs.Path("Рыба"));  // the same letter again walks on
  EXPECT_EQ(type("Ж"), Dirs.Path("Жук"));
  EXPECT_EQ(type("Ω"), Dirs.Path("Ωμέγα"));
  EXPECT_EQ(type("Д"), Dirs.Path("Ωμέγα"));  // no folder starts with it: the selection stays
  EXPECT_EQ(type("日"), Dirs.Path("Ωμέγα"));
  EXPECT_EQ(type("\x96"), Dirs.Path("Ωμέγα"));  // a stray continuation byte selects nothing
  EXPECT_EQ(type("A"), Dirs.Path("apple"));  // and leaves single-byte letters as they were
}

TEST_F(FolderDialogTest, AShownNameLongerThanTheDisplayBufferIsCutBetweenCharacters) {
#ifdef _WIN32
  GTEST_SKIP() << "a name of raw bytes past MAX_PATH is no file name Windows' byte-string calls make";
#endif
  // In UTF-8 each byte of a name that is not UTF-8 shows as U+FFFD (three bytes), so a name of
  // 200 bytes of Latin-1 (its path still within MAX_PATH) is shown in 600 bytes. The display name
  // buffer holds MAX_PATH bytes: it gets as many whole characters as fit, not a broken last one.
  TCodePageScope utf8(cpUtf8);
  const std::string name(200, '\xE9');
  Dirs.Make(name);
  gRecorder.SelectOnInit = Dirs.Path(name);
  EXPECT_EQ(Run({VK_RETURN}), Dirs.Path(name));
  std::string want;
  while (want.size() + 3 <= MAX_PATH) want += "\xEF\xBF\xBD";
  EXPECT_EQ(std::string(DisplayName), want);
}

TEST_F(FolderDialogTest, OnlyFileSystemFoldersDisableOkOnTheVirtualRoot) {
  TFolderDialog dialog(Info, Dirs.Root());
  EXPECT_EQ(dialog.TreeView().Selected(), &dialog.Tree().Root());
  EXPECT_FALSE(dialog.OkButton().Enabled());
  dialog.SelectPath(Dirs.Root());
  EXPECT_TRUE(dialog.OkButton().Enabled());

  Info.ulFlags &= ~BIF_RETURNONLYFSDIRS;
  TFolderDialog loose(Info, Dirs.Root());
  EXPECT_TRUE(loose.OkButton().Enabled());
}

TEST_F(FolderDialogTest, NewStyleIsResizableWithAMinimumAndTheNewFolderButton) {
  TFolderDialog dialog(Info, Dirs.Root());
  EXPECT_EQ(dialog.BorderStyle(), bsSizeable);
  ASSERT_NE(dialog.NewFolderButton(), nullptr);
  dialog.SetBounds(0, 0, 100, 100);
  EXPECT_EQ(dialog.Width(), kFolderDialogMinSize.cx);
  EXPECT_EQ(dialog.Height(), kFolderDialogMinSize.cy);
  dialog.SetBounds(0, 0, 600, 500);
  // The tree and the buttons follow the size.
  const TRect cancel = dialog.CancelButton().BoundsRect();
  EXPECT_EQ(cancel.Right, dialog.ClientWidth() - 8);
  EXPECT_EQ(cancel.Bottom, dialog.ClientHeight() - 8);
  EXPECT_EQ(dialog.TreeView().BoundsRect().Right, dialog.ClientWidth() - 8);

  Info.ulFlags = BIF_RETURNONLYFSDIRS;
  TFolderDialog old(Info, Dirs.Root());
  EXPECT_EQ(old.BorderStyle(), bsDialog);
  EXPECT_EQ(old.NewFolderButton(), nullptr);
}

TEST_F(FolderDialogTest, MakeNewFolderMakesANewNameEachTimeAndSelectsIt) {
  TFolderDialog dialog(Info, Dirs.Root());
  ASSERT_TRUE(dialog.SelectPath(Dirs.Root()));
  ASSERT_TRUE(dialog.MakeNewFolder());
  ASSERT_TRUE(dialog.SelectPath(Dirs.Root()));
  ASSERT_TRUE(dialog.MakeNewFolder());
  EXPECT_TRUE(std::filesystem::is_directory(Dirs.Path("New Folder")));
  EXPECT_TRUE(std::filesystem::is_directory(Dirs.Path("New Folder (2)")));
  EXPECT_EQ(dialog.TreeView().Selected()->Path, Dirs.Path("New Folder (2)"));
}

TEST_F(FolderDialogTest, EnterAfterMakeNewFolderTakesTheNewFolder) {
  gRecorder.SelectOnInit = Dirs.Root();
  TFolderDialog dialog(Info, Dirs.Root());
  bool clicked = false;
  TWhileModal act(Backend(), [&] {
    if (clicked) return false;
    clicked = true;
    TDialogButton& button = *dialog.NewFolderButton();
    Driver().QueueMoveTo(button.ClientToScreen(TPoint{button.Width() / 2, button.Height() / 2}));
    Driver().QueuePress();
    Driver().QueueRelease();
    Driver().QueueKeyDown(VK_RETURN);
    Driver().QueueKeyUp(VK_RETURN);
    return true;
  });
  LPITEMIDLIST item = dialog.Execute();
  char path[MAX_PATH + 1] = {};
  EXPECT_TRUE(SHGetPathFromIDListA(item, path));
  ILFree(item);
  EXPECT_EQ(std::string(path), Dirs.Path("New Folder"));
  EXPECT_FALSE(std::filesystem::exists(Dirs.Path("New Folder/New Folder")));
  EXPECT_FALSE(std::filesystem::exists(Dirs.Path("New Folder (2)")));
}

TEST_F(FolderDialogTest, AFolderDeletedWhileShownIsDroppedInsteadOfChosen) {
  Dirs.Make("doomed");
  gRecorder.SelectOnInit = Dirs.Path("doomed");
  TFolderDialog dialog(Info, Dirs.Root());
  int step = 0;
  TWhileModal act(Backend(), [&] {
    if (step++ == 0) {
      std::filesystem::remove(Dirs.Path("doomed"));
      dialog.PressOk();  // the folder is gone: the tree drops it, the selection moves up
      EXPECT_EQ(dialog.TreeView().Selected()->Path, Dirs.Root());
      Driver().QueueKeyDown(VK_RETURN);
      return true;
    }
    return false;
  });
  LPITEMIDLIST item = dialog.Execute();
  char path[MAX_PATH + 1];
  EXPECT_TRUE(SHGetPathFromIDListA(item, path));
  EXPECT_EQ(std::string(path), Dirs.Root());
  ILFree(item);
}

TEST_F(FolderDialogTest, EndsAsACancelWhenClosedOrWhenNoInputCanCome) {
  bool accepted = true;
  EXPECT_EQ(Run({}, &accepted), "");
  EXPECT_FALSE(accepted);

  TFolderDialog dialog(Info, Dirs.Root());
  bool sent = false;
  TWhileModal close(Backend(), [&] {
    if (sent) return false;
    sent = true;
    dialog.SelectPath(Dirs.Root());
    TBackendEvent e;
    e.Kind = bekCloseRequest;
    e.Window = dialog.WindowId();
    Backend().Queue(e);
    return true;
  });
  EXPECT_EQ(dialog.Execute(), nullptr);
  EXPECT_FALSE(dialog.Visible());
}

TEST_F(FolderDialogTest, IsModalOverItsOwnerAndBelongsToIt) {
  Info.hwndOwner = Form().Handle();
  int ownerClicks = 0;
  Form().OnClick = [&](TObject*) { ++ownerClicks; };
  TFolderDialog dialog(Info, Dirs.Root());
  TWindowId owner = 0;
  TWindowId focused = 0;
  bool clicked = false;
  TWhileModal act(Backend(), [&] {
    if (clicked) return false;
    clicked = true;
    owner = Backend().Window(dialog.WindowId())->Desc.Owner;
    focused = Backend().ActivatedWindow();
    // A click on the owner, away from the dialog, goes nowhere.
    Driver().QueueMoveTo(TPoint{Form().Left() + 2, Form().Top() + 2});
    Driver().QueuePress();
    Driver().QueueRelease();
    return true;
  });
  EXPECT_EQ(dialog.Execute(), nullptr);
  EXPECT_EQ(owner, Form().WindowId());
  EXPECT_EQ(ownerClicks, 0);
  // The dialog asked for the keyboard focus while it showed and handed it back when it closed.
  EXPECT_EQ(focused, dialog.WindowId());
  EXPECT_EQ(Backend().ActivatedWindow(), Form().WindowId());
}

TEST_F(FolderDialogTest, MouseOpensFoldersAndScrollsALongList) {
  for (int i = 0; i < 60; ++i) Dirs.Make("f" + std::to_string(100 + i));
  TFolderDialog dialog(Info, Dirs.Root());
  TFolderTreeView& tree = dialog.TreeView();
  std::int32_t topAfterWheel = -1, topAfterPage = -1;
  std::string selected;
  int step = 0;
  TWhileModal act(Backend(), [&] {
    auto at = [&](TPoint client) { return tree.ClientToScreen(client); };
    switch (step++) {
      case 0:
      case 1: {
        // The root opens with the dialog: a click on its expander closes it, a second opens it.
        EXPECT_EQ(tree.HasScrollBar(), step == 1);
        Backend().SetNow(Backend().NowMs() + kDoubleClickTimeMs + 1);  // two clicks, not a double click
        const TRect box = tree.ExpanderRect(1);
        Driver().QueueMoveTo(at(TPoint{box.Left + 4, box.Top + 4}));
        Driver().QueuePress();
        Driver().QueueRelease();
        return true;
      }
      case 2: {
        EXPECT_TRUE(tree.HasScrollBar());
        TBackendEvent wheel;
        wheel.Kind = bekWheel;
        wheel.ScreenPos = at(TPoint{20, 20});
        wheel.WheelDelta = -240;  // two notches towards the user: six rows down
        Backend().Queue(wheel);
        return true;
      }
      case 3: {
        topAfterWheel = tree.TopRow();
        // A press on the track below the thumb pages down.
        Driver().QueueMoveTo(at(TPoint{tree.ClientWidth() - 8, tree.ClientHeight() - 25}));
        Driver().QueuePress();
        Driver().QueueRelease();
        return true;
      }
      case 4: {
        topAfterPage = tree.TopRow();
        // A click on a row's text selects it; Enter chooses it.
        const TRect text = tree.TextRect(tree.TopRow());
        Driver().QueueMoveTo(at(TPoint{text.Left + 2, text.Top + 4}));
        Driver().QueuePress();
        Driver().QueueRelease();
        Driver().QueueKeyDown(VK_RETURN);
        return true;
      }
      default: return false;
    }
  });
  LPITEMIDLIST item = dialog.Execute();
  char path[MAX_PATH + 1];
  ASSERT_TRUE(SHGetPathFromIDListA(item, path));
  ILFree(item);
  EXPECT_EQ(topAfterWheel, 6);
  EXPECT_EQ(topAfterPage, 6 + tree.PageRows());
  // Rows: Computer, root, f100...: row r holds f(100 + r - 2).
  EXPECT_EQ(std::string(path), Dirs.Path("f" + std::to_string(100 + topAfterPage - 2)));
}

TEST_F(FolderDialogTest, DraggingTheThumbScrollsInProportion) {
  for (int i = 0; i < 100; ++i) Dirs.Make("f" + std::to_string(100 + i));
  TFolderDialog dialog(Info, Dirs.Root());
  dialog.Show();
  ProcessMessages();
  TFolderTreeView& tree = dialog.TreeView();
  ASSERT_TRUE(tree.HasScrollBar());
  const std::int32_t rows = static_cast<std::int32_t>(dialog.Tree().Rows().size());
  const std::int32_t maxTop = rows - tree.PageRows();
  const std::int32_t x = tree.ClientWidth() - 1 - TFolderTreeView::kScrollBarWidth / 2;
  // The thumb starts just below the up arrow; grabbed there and dragged far down, the list ends.
  const TPoint grab = tree.ClientToScreen(TPoint{x, 1 + TFolderTreeView::kScrollBarWidth + 2});
  Driver().MoveTo(grab);
  Driver().Press();
  Driver().MoveTo(TPoint{grab.X, grab.Y + 1000});
  EXPECT_EQ(tree.TopRow(), maxTop);
  Driver().MoveTo(grab);
  EXPECT_EQ(tree.TopRow(), 0);
  Driver().Release();
  Driver().MoveTo(TPoint{grab.X, grab.Y + 1000});
  EXPECT_EQ(tree.TopRow(), 0) << "the thumb follows only while held";
}

TEST_F(FolderDialogTest, TreeDrawsExpandersAndTheSelection) {
  Dirs.Make("a/b");
  TFolderDialog dialog(Info, Dirs.Root());
  dialog.Show();
  TFolderTreeView& tree = dialog.TreeView();
  tree.SetFocus();
  ASSERT_TRUE(dialog.SelectPath(Dirs.Path("a")));
  ProcessMessages();
  std::unique_ptr<TBitmap> shown = Backend().Capture(dialog.WindowId());
  ASSERT_TRUE(shown);
  const TPoint origin = tree.SurfaceOrigin();
  const std::map<char, TColor> legend{{'#', clBtnShadow}, {'.', clWindow}, {'+', clWindowText}};
  // Row 1 (the open root) shows a minus, row 2 ("a", not yet opened) a plus.
  const TRect open = OffsetRect(tree.ExpanderRect(1), origin.X, origin.Y);
  EXPECT_TRUE(MatchesMask(*shown, {open.Left, open.Top},
                          {"#########", "#.......#", "#.......#", "#.......#", "#.+++++.#", "#.......#", "#.......#",
                           "#.......#", "#########"},
                          legend));
  const TRect closed = OffsetRect(tree.ExpanderRect(2), origin.X, origin.Y);
  EXPECT_TRUE(MatchesMask(*shown, {closed.Left, closed.Top},
                          {"#########", "#.......#", "#...+...#", "#...+...#", "#.+++++.#", "#...+...#", "#...+...#",
                           "#.......#", "#########"},
                          legend));
  // The selected name sits on the highlight while the tree has the focus, on the face without.
  const TRect text = OffsetRect(tree.TextRect(2), origin.X, origin.Y);
  EXPECT_TRUE(PixelIs(*shown, text.Left, text.Top + 1, clHighlight));
  dialog.OkButton().SetFocus();
  ProcessMessages();
  shown = Backend().Capture(dialog.WindowId());
  EXPECT_TRUE(PixelIs(*shown, text.Left, text.Top + 1, clBtnFace));
}

TEST(ShellItems, PathsOnlyForLiveItemsThatFit) {
  char path[MAX_PATH + 1];
  std::memset(path, 'x', sizeof path);
  EXPECT_FALSE(SHGetPathFromIDListA(nullptr, path));
  EXPECT_EQ(path[0], '\0');
  int notAnItem = 0;
  EXPECT_FALSE(SHGetPathFromIDListA(reinterpret_cast<LPCITEMIDLIST>(&notAnItem), path));
  EXPECT_FALSE(SHGetPathFromIDListA(nullptr, nullptr));
  ILFree(nullptr);
  ILFree(reinterpret_cast<LPITEMIDLIST>(&notAnItem));  // not ours: left alone
  EXPECT_EQ(SHBrowseForFolderA(nullptr), nullptr);
}

}  // namespace
}  // namespace lu::test

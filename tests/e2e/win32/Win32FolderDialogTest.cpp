// TLuDirBrowse on the Win32 back-end: SHBrowseForFolderA is the system's own dialog, driving the
// control's callback. The test answers the dialog from a thread timer, which the dialog's own
// loop dispatches, after reading what the callback did to it.
#include <gtest/gtest.h>

#include <cctype>
#include <memory>
#include <string>

#include "dialogs/LuDirBrowse.hpp"
#include "platform/backends/win32/Win32Backend.hpp"
#include "platform/runtime/Application.hpp"
#include "platform/runtime/Forms.hpp"

#ifndef NOMINMAX
#define NOMINMAX
#endif
#ifndef WIN32_LEAN_AND_MEAN
#define WIN32_LEAN_AND_MEAN
#endif
#include <windows.h>

namespace lu {
namespace {

// The status line of the system's folder dialog.
constexpr int KStatusControl = 0x3743;

struct TSeen {
  bool Found = false;
  RECT Rect{};
  std::string Status;
};
TSeen Seen;

BOOL CALLBACK FindDialog(::HWND W, ::LPARAM P) {
  char cls[16] = {};
  GetClassNameA(W, cls, sizeof cls);
  if (std::string(cls) != "#32770" || !IsWindowVisible(W)) return TRUE;
  *reinterpret_cast<::HWND*>(P) = W;
  return FALSE;
}

// Runs inside the dialog's loop: once the dialog shows, notes its place and status line and
// presses OK, as a user would.
void CALLBACK AnswerDialog(::HWND, UINT, UINT_PTR Timer, DWORD) {
  ::HWND dialog = nullptr;
  EnumThreadWindows(GetCurrentThreadId(), &FindDialog, reinterpret_cast<::LPARAM>(&dialog));
  if (dialog == nullptr) return;
  KillTimer(nullptr, Timer);
  Seen.Found = true;
  GetWindowRect(dialog, &Seen.Rect);
  char status[MAX_PATH + 1] = {};
  GetDlgItemTextA(dialog, KStatusControl, status, sizeof status);
  Seen.Status = status;
  PostMessageA(dialog, WM_COMMAND, IDOK, 0);
}

std::string Lower(std::string S) {
  for (char& c : S) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return S;
}

TEST(Win32FolderDialog, TheSystemsDialogIsCentredPreselectedShowsTheStatusAndReturnsTheChoice) {
  std::string error;
  std::unique_ptr<TWin32Backend> backend = TWin32Backend::Open(error);
  ASSERT_TRUE(backend) << error;
  ASSERT_NE(backend->SystemFolderBrowser(), nullptr);
  TApplication app(std::move(backend));
  TApplication* previous = SetApplication(&app);
  {
    auto* form = new TForm(&app);
    form->SetBounds(40, 40, 300, 200);
    app.SetMainForm(form);
    form->Show();
    app.ProcessMessages();
    auto* dir = new TLuDirBrowse(form);
    dir->StartPath = "C:\\windows";
    dir->Title = "Pick a folder";
    dir->OwnerWnd = form->Handle();

    const UINT_PTR timer = SetTimer(nullptr, 0, 50, &AnswerDialog);
    ASSERT_NE(timer, 0u);
    const bool chosen = dir->Execute();
    KillTimer(nullptr, timer);

    ASSERT_TRUE(Seen.Found) << "no dialog showed";
    EXPECT_TRUE(chosen);
    EXPECT_EQ(Lower(dir->SelectedPath), "c:\\windows");
    EXPECT_EQ(Lower(InitPath), "c:\\windows");
    EXPECT_EQ(Lower(Seen.Status), "c:\\windows") << "the preselected folder's path as status text";
    // Centred on the work area, measured from the screen's origin.
    RECT work{};
    SystemParametersInfoA(SPI_GETWORKAREA, 0, &work, 0);
    const LONG width = Seen.Rect.right - Seen.Rect.left, height = Seen.Rect.bottom - Seen.Rect.top;
    EXPECT_EQ(Seen.Rect.left, (work.right - work.left) / 2 - width / 2);
    EXPECT_EQ(Seen.Rect.top, (work.bottom - work.top) / 2 - height / 2);
  }
  app.DestroyComponents();
  SetApplication(previous);
}

// The tool for scripts: the system's dialog opens preselected on --start, and the choice comes
// out on standard output with exit 0.
TEST(Win32FolderDialog, LumiraPickFolderPrintsTheChoice) {
  SECURITY_ATTRIBUTES inherit{sizeof(SECURITY_ATTRIBUTES), nullptr, TRUE};
  HANDLE readOut = nullptr, writeOut = nullptr;
  ASSERT_TRUE(CreatePipe(&readOut, &writeOut, &inherit, 0));
  SetHandleInformation(readOut, HANDLE_FLAG_INHERIT, 0);
  STARTUPINFOA startup{};
  startup.cb = sizeof startup;
  startup.dwFlags = STARTF_USESTDHANDLES;
  startup.hStdOutput = writeOut;
  startup.hStdError = GetStdHandle(STD_ERROR_HANDLE);
  startup.hStdInput = GetStdHandle(STD_INPUT_HANDLE);
  std::string command = "\"" + std::string(LUMIRA_PICK_FOLDER_EXE) + "\" --start C:\\windows";
  PROCESS_INFORMATION process{};
  ASSERT_TRUE(CreateProcessA(nullptr, command.data(), nullptr, nullptr, TRUE, 0, nullptr, nullptr, &startup, &process));
  CloseHandle(writeOut);
  // Its dialog, once it shows and says what is selected; then OK, pressed from here.
  ::HWND dialog = nullptr;
  std::string status;
  const ULONGLONG deadline = GetTickCount64() + 30000;
  while (GetTickCount64() < deadline && WaitForSingleObject(process.hProcess, 20) == WAIT_TIMEOUT) {
    EnumThreadWindows(process.dwThreadId, &FindDialog, reinterpret_cast<::LPARAM>(&dialog));
    if (dialog == nullptr) continue;
    char text[MAX_PATH + 1] = {};
    GetDlgItemTextA(dialog, KStatusControl, text, sizeof text);
    status = text;
    if (!status.empty()) break;
  }
  ASSERT_NE(dialog, nullptr) << "no dialog showed";
  EXPECT_EQ(Lower(status), "c:\\windows");
  PostMessageA(dialog, WM_COMMAND, IDOK, 0);
  std::string out;
  char chunk[512];
  DWORD n = 0;
  while (ReadFile(readOut, chunk, sizeof chunk, &n, nullptr) && n > 0) out.append(chunk, n);
  CloseHandle(readOut);
  ASSERT_EQ(WaitForSingleObject(process.hProcess, 30000), WAIT_OBJECT_0);
  DWORD exitCode = 99;
  GetExitCodeProcess(process.hProcess, &exitCode);
  CloseHandle(process.hProcess);
  CloseHandle(process.hThread);
  EXPECT_EQ(exitCode, 0u);
  EXPECT_EQ(Lower(out), "c:\\windows\r\n");
}

}  // namespace
}  // namespace lu

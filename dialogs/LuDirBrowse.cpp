#include "dialogs/LuDirBrowse.hpp"

#include <algorithm>
#include <cstring>
#include <memory>

#include "platform/runtime/Forms.hpp"
#include "platform/runtime/WinApi.hpp"
#include "platform/streaming/ClassInfo.hpp"
#include "platform/streaming/Palette.hpp"
#include "platform/streaming/RuntimeMetadata.hpp"

namespace lu {

char InitPath[MAX_PATH + 1] = {};

namespace {

constexpr std::uint32_t kBrowseFlags = BIF_RETURNONLYFSDIRS | BIF_STATUSTEXT | BIF_NEWDIALOGSTYLE;  // 0x45

// The buffer is the application's to write as well: whatever was put in it, its last byte is
// made the terminator before the text is read, so a buffer filled to the end reads as its first
// MAX_PATH characters instead of running past it.
void TerminateInitPath() { InitPath[MAX_PATH] = '\0'; }

void CopyToInitPath(const std::string& Path) {
  const std::size_t n = std::min(strnlen(Path.c_str(), Path.size()), MAX_PATH);
  std::memcpy(InitPath, Path.data(), n);
  InitPath[n] = '\0';
}

struct TItemFree {
  void operator()(ITEMIDLIST* Item) const { ILFree(Item); }
};

}  // namespace

bool TLuDirBrowse::Execute() {
  BROWSEINFOA info{};
  char displayName[MAX_PATH + 1] = {};
  char path[MAX_PATH + 1] = {};
  info.hwndOwner = OwnerWnd;
  info.pidlRoot = nullptr;
  info.pszDisplayName = displayName;
  info.lpszTitle = Title.empty() ? nullptr : Title.c_str();
  info.ulFlags = kBrowseFlags;
  info.lpfn = &TLuDirBrowse::BrowseCallBack;
  if (!StartPath.empty()) CopyToInitPath(StartPath);
  TerminateInitPath();

  std::unique_ptr<ITEMIDLIST, TItemFree> item(SHBrowseForFolderA(&info));
  if (!SHGetPathFromIDListA(item.get(), path)) return false;
  const std::string chosen = path;
  if (!StartPath.empty() && StartPath != chosen) StartPath = chosen;
  CopyToInitPath(chosen);
  SelectedPath = chosen;
  return true;
}

int LU_CALLBACK TLuDirBrowse::BrowseCallBack(HWND Wnd, std::uint32_t Msg, LPARAM Param, LPARAM Data) {
  (void)Data;
  switch (Msg) {
    case BFFM_INITIALIZED:
      TerminateInitPath();
      SendMessageA(Wnd, BFFM_SETSELECTIONA, 1, reinterpret_cast<LPARAM>(InitPath));
      CenterWnd(Wnd);
      break;
    case BFFM_SELCHANGED: {
      char path[MAX_PATH + 1] = {};
      SHGetPathFromIDListA(reinterpret_cast<LPCITEMIDLIST>(Param), path);
      SendMessageA(Wnd, BFFM_SETSTATUSTEXTA, 0, reinterpret_cast<LPARAM>(path));
      break;
    }
    default:
      break;
  }
  return 0;
}

void TLuDirBrowse::CenterWnd(HWND Wnd) {
  TRect r;
  if (!GetWindowRect(Wnd, &r)) return;
  const TRect work = Screen->WorkAreaRect();
  // 64-bit arithmetic: extreme rectangles give extreme places, not overflow; each result fits
  // 32 bits again for any rectangle of 32-bit corners.
  const std::int64_t width = std::int64_t{r.Right} - r.Left, height = std::int64_t{r.Bottom} - r.Top;
  const std::int64_t x = (std::int64_t{work.Right} - work.Left) / 2 - width / 2;
  const std::int64_t y = (std::int64_t{work.Bottom} - work.Top) / 2 - height / 2;
  auto fit = [](std::int64_t v) { return static_cast<std::int32_t>(std::clamp<std::int64_t>(v, INT32_MIN, INT32_MAX)); };
  MoveWindow(Wnd, fit(x), fit(y), fit(width), fit(height), true);
}

const TClassInfo TLuDirBrowseInfo =
    ClassInfo<TLuDirBrowse>("TLuDirBrowse", &TComponentInfo)
        // A non-visual component's place on the designer's form, as the designer writes it.
        .Int("Left", &TLuDirBrowse::DesignLeft, &TLuDirBrowse::SetDesignLeft, 0)
        .Int("Top", &TLuDirBrowse::DesignTop, &TLuDirBrowse::SetDesignTop, 0)
        .String("StartPath", &TLuDirBrowse::StartPath, &TLuDirBrowse::StartPath)
        .PublicField()
        .String("SelectedPath", &TLuDirBrowse::SelectedPath, &TLuDirBrowse::SelectedPath)
        .PublicField()
        .String("Title", &TLuDirBrowse::Title, &TLuDirBrowse::Title)
        .PublicField()
        .Int(
            "OwnerWnd",
            [](TLuDirBrowse& d) { return static_cast<std::int32_t>(reinterpret_cast<std::uintptr_t>(d.OwnerWnd)); },
            [](TLuDirBrowse& d, std::int32_t v) {
              d.OwnerWnd = reinterpret_cast<HWND>(static_cast<std::uintptr_t>(static_cast<std::uint32_t>(v)));
            })
        .PublicField()
        .Operation("Execute", &TLuDirBrowse::Execute);

namespace LuDirBrowse {
void Register() { RegisterComponents("LumiraVCL", {&TLuDirBrowseInfo}); }
}  // namespace LuDirBrowse

}  // namespace lu

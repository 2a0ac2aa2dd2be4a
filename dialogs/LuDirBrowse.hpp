#pragma once
// TLuDirBrowse: asks the user for a folder with the shell's folder dialog. It preselects a start
// folder, centres the dialog on the work area, shows the selected path as status text, and keeps
// the last chosen folder in InitPath, which every instance shares. Its settings are public
// fields set from code; it publishes no properties of its own.
#include <string>

#include "platform/runtime/Classes.hpp"
#include "platform/runtime/Messages.hpp"
#include "platform/shell/ShellApi.hpp"

namespace lu {

class TClassInfo;

// The folder the next dialog preselects: zero-terminated, at most MAX_PATH characters. Zero at
// start; a successful Execute leaves the chosen folder in it, and an application may write one.
extern char InitPath[MAX_PATH + 1];

class TLuDirBrowse : public TComponent {
 public:
  explicit TLuDirBrowse(TComponent* AOwner) : TComponent(AOwner) {}
  std::string ClassName() const override { return "TLuDirBrowse"; }

  std::string StartPath;     // folder to preselect; after a choice, the chosen one (when set)
  std::string SelectedPath;  // the chosen folder's path, set by a successful Execute
  std::string Title;         // instruction text above the tree; empty for none
  HWND OwnerWnd = nullptr;   // the dialog's owner window

  // Runs the dialog modally; true when the user chose a folder that has a file-system path.
  bool Execute();
  // The dialog's callback: preselects InitPath when it opens (and centres it), shows each new
  // selection's path as status text. Data is not used. Always 0.
  static int LU_CALLBACK BrowseCallBack(HWND Wnd, std::uint32_t Msg, LPARAM Param, LPARAM Data);
  // Centres a window on the work area (measured from the screen's origin), keeping its size.
  static void CenterWnd(HWND Wnd);

  // Where the form designer shows the component (a non-visual component's Left and Top).
  std::int32_t DesignLeft() const { return FDesignLeft; }
  void SetDesignLeft(std::int32_t v) { FDesignLeft = v; }
  std::int32_t DesignTop() const { return FDesignTop; }
  void SetDesignTop(std::int32_t v) { FDesignTop = v; }

 private:
  std::int32_t FDesignLeft = 0;
  std::int32_t FDesignTop = 0;
};

extern const TClassInfo TLuDirBrowseInfo;

namespace LuDirBrowse {
// Puts TLuDirBrowse on the "LumiraVCL" palette page.
void Register();
}  // namespace LuDirBrowse

}  // namespace lu

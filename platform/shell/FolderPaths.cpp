/*
 * Joins, splits and matches folder paths as plain text in either spelling, and asks the running
 * system about drives, folders and rights. The system half is compiled in one of two forms, for
 * Windows or for other platforms. A path such as "\Users" has to pass through AnchorFolderPath
 * before FolderPathBelow can match it to a drive's top.
 */
#include "platform/shell/FolderPaths.hpp"

#include <sys/stat.h>
#include <unistd.h>
#ifdef _WIN32
#include <direct.h>
#define WIN32_LEAN_AND_MEAN
#include <windows.h>
#endif

namespace lu {

namespace {

char FoldAscii(char C) { return (C >= 'A' && C <= 'Z') ? static_cast<char>(C - 'A' + 'a') : C; }

bool IsDriveLetter(char C) { return (C >= 'A' && C <= 'Z') || (C >= 'a' && C <= 'z'); }

// One character of a Windows path against another: separators are one, letters one in either case.
bool SameWindowsChar(char A, char B) {
  if (IsFolderSeparator(A, fpsWindows)) return IsFolderSeparator(B, fpsWindows);
  return FoldAscii(A) == FoldAscii(B);
}

// Walks both strings in step and returns the tail of Path as a view, which lives only as long as
// Path's characters. Top "C:\" against "c:/Users" matches three characters and yields "Users".
std::optional<std::string_view> WindowsPathBelow(std::string_view Top, std::string_view Path) {
  std::size_t i = 0;
  for (; i < Top.size(); ++i) {
    // Path ran out before Top, which is a match only when the one missing character is the
    // separator ending a drive root.
    if (i == Path.size()) {
      // "C:" is the drive "C:\" itself.
      if (i + 1 == Top.size() && IsFolderSeparator(Top[i], fpsWindows) && IsDriveRoot(Top, fpsWindows))
        return Path.substr(i);
      return std::nullopt;
    }
    if (!SameWindowsChar(Top[i], Path[i])) return std::nullopt;
  }
  // "C:\data" holds "C:\data\x", not "C:\database".
  if (i < Path.size() && !Top.empty() && !IsFolderSeparator(Top.back(), fpsWindows) &&
      !IsFolderSeparator(Path[i], fpsWindows))
    return std::nullopt;
  return Path.substr(i);
}

}  // namespace

bool IsFolderSeparator(char C, TFolderPathStyle Style) { return C == '/' || (Style == fpsWindows && C == '\\'); }

std::string JoinFolderPath(std::string_view Parent, std::string_view Name, TFolderPathStyle Style) {
  std::string p(Parent);
  // A parent that already ends in a separator, such as "/" or "C:\", gets no second one.
  if (p.empty() || !IsFolderSeparator(p.back(), Style)) p += Style == fpsWindows ? '\\' : '/';
  p += Name;
  return p;
}

// A path that ends in a separator gives an empty part.
std::string_view LastFolderPart(std::string_view Path, TFolderPathStyle Style) {
  std::size_t i = Path.size();
  while (i > 0 && !IsFolderSeparator(Path[i - 1], Style)) --i;
  return Path.substr(i);
}

// Only ASCII letters are folded, so names that differ in the case of an accented letter count as
// different.
bool SameFolderName(std::string_view A, std::string_view B, TFolderPathStyle Style) {
  if (Style == fpsPosix) return A == B;
  if (A.size() != B.size()) return false;
  for (std::size_t i = 0; i < A.size(); ++i)
    if (FoldAscii(A[i]) != FoldAscii(B[i])) return false;
  return true;
}

std::optional<std::string_view> FolderPathBelow(std::string_view Top, std::string_view Path, TFolderPathStyle Style) {
  if (Style == fpsWindows) return WindowsPathBelow(Top, Path);
  if (Path.substr(0, Top.size()) != Top) return std::nullopt;
  // The character after Top must be a separator, or "/home" would hold "/home2"; "/" is exempt
  // because it is itself that separator.
  if (Top != "/" && Path.size() > Top.size() && Path[Top.size()] != '/') return std::nullopt;
  return Path.substr(Top.size());
}

std::string AnchorFolderPath(std::string_view Path, char CurrentDrive, TFolderPathStyle Style) {
  const bool fromRoot = !Path.empty() && IsFolderSeparator(Path[0], Style);
  // Two separators begin a network share's name, which belongs to no drive.
  const bool share = Path.size() > 1 && IsFolderSeparator(Path[1], Style);
  // On drive C, "\Users" becomes "C:\Users", while "\\server\x" and "C:\x" come back unchanged.
  if (Style == fpsPosix || !fromRoot || share || !IsDriveLetter(CurrentDrive)) return std::string(Path);
  std::string anchored{CurrentDrive, ':'};
  anchored += Path;
  return anchored;
}

bool IsDriveRoot(std::string_view Path, TFolderPathStyle Style) {
  return Style == fpsWindows && Path.size() == 3 && IsDriveLetter(Path[0]) && Path[1] == ':' &&
         IsFolderSeparator(Path[2], Style);
}

bool FolderExists(const std::string& Path) {
  // stat follows symbolic links, so a link to a folder counts, and a failure of any kind reads as
  // "no folder".
  struct stat st {};
  return ::stat(Path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

#ifdef _WIN32

std::vector<std::string> SystemFolderTops() {
  std::vector<std::string> tops;
  // 26 drives take 4 bytes each plus a closing zero, 105 in all. A result of 0 or one too large
  // for the buffer leads to the bit mask below.
  char buffer[4 * 26 + 2] = {};
  const DWORD n = ::GetLogicalDriveStringsA(sizeof buffer, buffer);
  if (n > 0 && n < sizeof buffer) {
    // "A:\", "C:\", ... each with its zero, one more zero at the end.
    for (const char* p = buffer; *p != '\0'; p += std::string_view(p).size() + 1)
      if (IsDriveRoot(p)) tops.emplace_back(p);
  } else {
    const DWORD mask = ::GetLogicalDrives();
    for (int d = 0; d < 26; ++d)
      if ((mask & (DWORD{1} << d)) != 0) tops.push_back(std::string{static_cast<char>('A' + d), ':', '\\'});
  }
  return tops;
}

std::string DriveName(std::string_view Root) {
  const std::string root(Root);
  const char* kind = "Drive";
  // The kind only: asking for a volume's label would wait on an empty or sleeping drive.
  switch (::GetDriveTypeA(root.c_str())) {
    case DRIVE_FIXED: kind = "Local Disk"; break;
    case DRIVE_REMOVABLE: kind = "Removable Disk"; break;
    case DRIVE_CDROM: kind = "CD Drive"; break;
    case DRIVE_REMOTE: kind = "Network Drive"; break;
    case DRIVE_RAMDISK: kind = "RAM Disk"; break;
    default: break;
  }
  return std::string(kind) + " (" + root.substr(0, 2) + ")";
}

std::string AnchorSystemFolderPath(std::string_view Path) {
  char current[MAX_PATH + 1] = {};
  const DWORD n = ::GetCurrentDirectoryA(sizeof current, current);
  // The call returns the size it needs when the buffer is too small, so n is checked at both ends.
  // A network folder has no colon in second place and gives no drive.
  const char drive = n >= 2 && n < sizeof current && current[1] == ':' ? current[0] : '\0';
  return AnchorFolderPath(Path, drive);
}

bool CanListFolder(const std::string& Path) { return ::access(Path.c_str(), R_OK) == 0; }

int MakeFolder(const std::string& Path) { return ::_mkdir(Path.c_str()); }

#else

std::vector<std::string> SystemFolderTops() { return {"/"}; }

std::string DriveName(std::string_view Root) { return "Drive (" + std::string(Root.substr(0, 2)) + ")"; }

std::string AnchorSystemFolderPath(std::string_view Path) { return std::string(Path); }

// The search right matters as well as the read right, because listing may have to stat entries by
// their path.
bool CanListFolder(const std::string& Path) { return ::access(Path.c_str(), R_OK | X_OK) == 0; }

int MakeFolder(const std::string& Path) { return ::mkdir(Path.c_str(), 0777); }

#endif

}  // namespace lu

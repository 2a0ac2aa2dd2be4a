#pragma once
// How the runtime's own folder dialog spells and checks paths on the system it runs on: one tree
// under "/" with '/' between names on POSIX systems; on Windows one tree per drive ("C:\"), names
// joined with '\', either slash taken, names and drive letters matched without regard to case,
// and a path from the root of no drive ("\Users") taken on the current drive, as Windows does.
//
// The spelling rules take the style as an argument so both can be checked on any system; the
// system calls (drives, folder checks) are the running system's.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace lu {

enum TFolderPathStyle : std::uint8_t { fpsPosix, fpsWindows };

#ifdef _WIN32
inline constexpr TFolderPathStyle kSystemFolderPaths = fpsWindows;
#else
inline constexpr TFolderPathStyle kSystemFolderPaths = fpsPosix;
#endif

bool IsFolderSeparator(char C, TFolderPathStyle Style = kSystemFolderPaths);
// Path joined with one more name.
std::string JoinFolderPath(std::string_view Parent, std::string_view Name, TFolderPathStyle Style = kSystemFolderPaths);
// The name after the last separator (the whole path when there is none).
std::string_view LastFolderPart(std::string_view Path, TFolderPathStyle Style = kSystemFolderPaths);
// Whether two names in one folder name the same folder.
bool SameFolderName(std::string_view A, std::string_view B, TFolderPathStyle Style = kSystemFolderPaths);
// Where Path lies in the tree under Top: what follows Top in it (possibly empty, possibly with
// separators first); nothing when Path is not Top or below it.
std::optional<std::string_view> FolderPathBelow(std::string_view Top, std::string_view Path,
                                                TFolderPathStyle Style = kSystemFolderPaths);
// Path with a Windows path from the root of no drive put on CurrentDrive ('C'); other paths, and
// every path in the POSIX style, as they are. Without a current drive (0) such a path stays as it
// is and so lies under no drive.
std::string AnchorFolderPath(std::string_view Path, char CurrentDrive, TFolderPathStyle Style = kSystemFolderPaths);
// "C:\" or "c:/": a drive's root, in the Windows style only.
bool IsDriveRoot(std::string_view Path, TFolderPathStyle Style = kSystemFolderPaths);

// The tops of the system's folder tree: "/", or the root of every drive in letter order.
std::vector<std::string> SystemFolderTops();
// The name a drive's root shows, by the kind of drive: "Local Disk (C:)", "CD Drive (D:)" ...
std::string DriveName(std::string_view Root);
// AnchorFolderPath on the system's current drive.
std::string AnchorSystemFolderPath(std::string_view Path);

bool FolderExists(const std::string& Path);
// Whether the folder can be listed: read and search rights (Windows knows only the first).
bool CanListFolder(const std::string& Path);
// 0, or -1 with errno as mkdir sets it.
int MakeFolder(const std::string& Path);

}  // namespace lu

// How the folder dialog spells paths in either style (checked on every system), and, on Windows,
// the tree of drives it shows.
#include <gtest/gtest.h>

#include <cctype>
#include <string>
#include <vector>

#include "platform/shell/FolderPaths.hpp"
#include "platform/shell/FolderTree.hpp"
#include "support/ShellTestSupport.hpp"

namespace lu::test {
namespace {

const char* StyleName(TFolderPathStyle Style) { return Style == fpsWindows ? "windows" : "posix"; }

TEST(FolderPaths, WhereAPathLiesBelowATopFolder) {
  struct Case {
    TFolderPathStyle Style;
    const char* Top;
    const char* Path;
    const char* Below;  // nullptr: not below Top
  } cases[] = {
      {fpsPosix, "/", "/", ""},
      {fpsPosix, "/", "/usr/lib", "usr/lib"},
      {fpsPosix, "/data", "/data/x", "/x"},
      {fpsPosix, "/data", "/data", ""},
      {fpsPosix, "/data", "/database", nullptr},
      {fpsPosix, "/data", "/Data/x", nullptr},
      {fpsPosix, "/", "C:\\Users", nullptr},
      {fpsPosix, "/", "\\usr", nullptr},
      {fpsWindows, "C:\\", "C:\\Users\\x", "Users\\x"},
      {fpsWindows, "C:\\", "c:/Users/x", "Users/x"},
      {fpsWindows, "C:\\", "C:\\", ""},
      {fpsWindows, "C:\\", "C:", ""},
      {fpsWindows, "C:\\", "C:Users", nullptr},  // relative to C:'s current folder: no place in the tree
      {fpsWindows, "C:\\", "D:\\Users", nullptr},
      {fpsWindows, "C:\\", "\\Users", nullptr},
      {fpsWindows, "C:\\", "Users", nullptr},
      {fpsWindows, "C:\\Temp\\run", "c:/temp/RUN/a", "/a"},
      {fpsWindows, "C:\\Temp\\run", "C:\\Temp\\run", ""},
      {fpsWindows, "C:\\Temp\\run", "C:\\Temp\\running", nullptr},
      {fpsWindows, "C:\\Temp\\run", "C:\\Temp", nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(StyleName(c.Style)) + " " + c.Top + " " + c.Path);
    const auto below = FolderPathBelow(c.Top, c.Path, c.Style);
    if (c.Below == nullptr) {
      EXPECT_FALSE(below.has_value()) << *below;
    } else {
      ASSERT_TRUE(below.has_value());
      EXPECT_EQ(*below, c.Below);
    }
  }
}

TEST(FolderPaths, JoinsSplitsAndComparesNamesAsTheSystemDoes) {
  EXPECT_EQ(JoinFolderPath("/", "usr", fpsPosix), "/usr");
  EXPECT_EQ(JoinFolderPath("/usr", "lib", fpsPosix), "/usr/lib");
  EXPECT_EQ(JoinFolderPath("C:\\", "Users", fpsWindows), "C:\\Users");
  EXPECT_EQ(JoinFolderPath("C:\\Users", "x", fpsWindows), "C:\\Users\\x");
  EXPECT_EQ(JoinFolderPath("C:/Users/", "x", fpsWindows), "C:/Users/x");
  // A backslash is part of a POSIX name.
  EXPECT_EQ(LastFolderPart("/a/b\\c", fpsPosix), "b\\c");
  EXPECT_EQ(LastFolderPart("C:\\a/b\\c", fpsWindows), "c");
  EXPECT_EQ(LastFolderPart("C:\\", fpsWindows), "");
  EXPECT_TRUE(SameFolderName("Users", "USERS", fpsWindows));
  EXPECT_FALSE(SameFolderName("Users", "USERS", fpsPosix));
  EXPECT_FALSE(SameFolderName("User", "Users", fpsWindows));

  struct Root {
    const char* Path;
    bool Drive;
  } roots[] = {{"C:\\", true}, {"z:/", true}, {"C:", false}, {"C:\\x", false}, {"1:\\", false}, {"/", false}};
  for (const Root& r : roots) EXPECT_EQ(IsDriveRoot(r.Path, fpsWindows), r.Drive) << r.Path;
  EXPECT_FALSE(IsDriveRoot("C:\\", fpsPosix));
}

TEST(FolderPaths, APathFromNoDrivesRootIsOnTheCurrentDrive) {
  struct Case {
    TFolderPathStyle Style;
    const char* Path;
    char Drive;
    const char* Anchored;
  } cases[] = {
      {fpsWindows, "\\Users\\x", 'Z', "Z:\\Users\\x"},
      {fpsWindows, "/tmp/x", 'Z', "Z:/tmp/x"},
      {fpsWindows, "C:\\Users", 'Z', "C:\\Users"},
      {fpsWindows, "\\\\server\\share", 'Z', "\\\\server\\share"},  // a network share is no drive's
      {fpsWindows, "relative", 'Z', "relative"},
      {fpsWindows, "\\Users", '\0', "\\Users"},  // no current drive (working on a share)
      {fpsPosix, "/tmp/x", 'Z', "/tmp/x"},
  };
  for (const Case& c : cases)
    EXPECT_EQ(AnchorFolderPath(c.Path, c.Drive, c.Style), c.Anchored) << StyleName(c.Style) << " " << c.Path;
}

#ifdef _WIN32
// The system's tree: "Computer" holds the drives, and a folder is found from a path spelt in any
// of the ways Windows takes.
TEST(FolderPaths, TheSystemTreeHoldsTheDrivesAndFindsAFolderSpeltAnyWay) {
  TTempFolders dirs;
  const std::string inner = dirs.Make("Alpha/beta");
  TFolderTree tree;
  const auto& tops = tree.Root().Children;
  ASSERT_FALSE(tops.empty());
  bool hasTempDrive = false;
  for (const auto& top : tops) {
    EXPECT_TRUE(IsDriveRoot(top->Path)) << top->Path;
    EXPECT_NE(top->Name.find(" (" + top->Path.substr(0, 2) + ")"), std::string::npos) << top->Name;
    EXPECT_FALSE(top->Expanded) << top->Path;
    hasTempDrive = hasTempDrive || SameFolderName(top->Path.substr(0, 1), inner.substr(0, 1));
  }
  EXPECT_TRUE(hasTempDrive) << inner;

  std::string forward = inner, lower = inner;
  for (char& ch : forward)
    if (ch == '\\') ch = '/';
  for (char& ch : lower) ch = static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
  for (const std::string& spelt : {inner, forward, lower, inner + "\\", inner.substr(2)}) {
    if (spelt == inner.substr(2) && !SameFolderName(AnchorSystemFolderPath("\\").substr(0, 1), inner.substr(0, 1)))
      continue;  // a path from the root of no drive is on the current drive, which may be another
    bool exact = false;
    TFolderNode* node = tree.Reveal(spelt, &exact);
    ASSERT_NE(node, nullptr) << spelt;
    EXPECT_TRUE(exact) << spelt;
    EXPECT_EQ(node->Path, inner) << spelt;  // as the folders are spelt on the disk
  }
  TFolderNode* drive = tree.Reveal(inner.substr(0, 2));
  ASSERT_NE(drive, nullptr);
  EXPECT_EQ(drive->Path, inner.substr(0, 2) + "\\");
}
#endif

}  // namespace
}  // namespace lu::test

// The folder tree model: what it lists, in what order, how it shows names, and what it does with
// folders it cannot read or that went away.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "platform/shell/FolderTree.hpp"
#include "support/CodePageScope.hpp"
#include "support/ShellTestSupport.hpp"

namespace lu::test {
namespace {

std::vector<std::string> Names(const TFolderNode& Node) {
  std::vector<std::string> names;
  for (const auto& c : Node.Children) names.push_back(c->Name);
  return names;
}

TFolderNode& Top(TFolderTree& Tree) { return *Tree.Root().Children.front(); }

TEST(FolderTree, ListsOnlyFoldersSortedByNameWithoutRegardToCase) {
  TTempFolders dirs;
  std::ofstream(dirs.Path("afile")) << "not a folder";
#ifdef _WIN32
  // Names that differ only in case are one folder on Windows.
  for (const char* n : {"beta", "Alpha", "gamma", "alpha2"}) dirs.Make(n);
  std::vector<std::string> expected{"Alpha", "alpha2", "beta", "gamma"};
#else
  for (const char* n : {"beta", "Alpha", "gamma", "alpha2", "Beta"}) dirs.Make(n);
  std::vector<std::string> expected{"Alpha", "alpha2", "Beta", "beta", "gamma"};
  // A link to a folder is a folder too (Windows lets only administrators make links).
  std::filesystem::create_directory_symlink(dirs.Path("gamma"), dirs.Path("link-to-gamma"));
  expected.push_back("link-to-gamma");
#endif
  TFolderTree tree(dirs.Root());
  ASSERT_TRUE(tree.Expand(Top(tree)));
  EXPECT_EQ(Names(Top(tree)), expected);
  // Rows: the virtual root, the top folder, its folders.
  ASSERT_EQ(tree.Rows().size(), 2 + expected.size());
  EXPECT_EQ(tree.Rows()[0]->Name, "Computer");
  EXPECT_TRUE(tree.Rows()[0]->Path.empty());
  EXPECT_EQ(tree.Rows()[2]->Path, dirs.Path("Alpha"));
}

TEST(FolderTree, NamesThatAreNoTextShowWithSubstitutes) {
  struct Case {
    std::string Raw;
    std::string Shown;
  } cases[] = {
      {"caf\xC3\xA9", "caf\xE9"},             // UTF-8 e-acute: the code page has it
      {"euro\xE2\x82\xAC", "euro\x80"},       // U+20AC is 0x80 in the code page
      {"bad\xFFname", "bad?name"},            // a byte that starts no UTF-8 sequence
      {"ctl\x01\x7F", "ctl??"},               // control bytes
      {"cut\xE2\x82", "cut??"},               // a sequence cut short
      {"over\xC0\xAF", "over??"},             // an overlong '/'
      {"\xE4\xB8\xAD", "?"},                  // a character the code page lacks
  };
  for (const Case& c : cases) EXPECT_EQ(FolderDisplayName(c.Raw), c.Shown) << c.Raw;

  // In the UTF-8 code page names show as they are; what is no text shows U+FFFD or '?'.
  {
    test::TCodePageScope utf8(cpUtf8);
    const Case utf8Cases[] = {
        {"caf\xC3\xA9", "caf\xC3\xA9"},
        {"\xE4\xB8\xAD\xD0\x96", "\xE4\xB8\xAD\xD0\x96"},
        {"bad\xFFname", "bad\xEF\xBF\xBDname"},
        {"cut\xE2\x82", "cut\xEF\xBF\xBD"},
        {"ctl\x01\x7F", "ctl??"},
    };
    for (const Case& c : utf8Cases) EXPECT_EQ(FolderDisplayName(c.Raw), c.Shown) << c.Raw;
  }

  // The path keeps the bytes, so the folder chosen is the one on disk.
  TTempFolders dirs;
  dirs.Make("bad\xFFname");
  TFolderTree tree(dirs.Root());
  ASSERT_TRUE(tree.Expand(Top(tree)));
  EXPECT_EQ(Top(tree).Children[0]->Name, "bad?name");
  EXPECT_EQ(Top(tree).Children[0]->Path, dirs.Path("bad\xFFname"));
}

TEST(FolderTree, AFolderThatWentAwayIsDropped) {
  TTempFolders dirs;
  dirs.Make("keep");
  dirs.Make("gone/inner");
  TFolderTree tree(dirs.Root());
  ASSERT_TRUE(tree.Expand(Top(tree)));
  TFolderNode* gone = Top(tree).Children[0].get();
  ASSERT_EQ(gone->Name, "gone");
  std::filesystem::remove_all(dirs.Path("gone"));
  bool wasGone = false;
  EXPECT_FALSE(tree.Expand(*gone, &wasGone));
  EXPECT_TRUE(wasGone);
  EXPECT_EQ(Names(Top(tree)), std::vector<std::string>{"keep"});
  EXPECT_EQ(tree.Rows().size(), 3u);
}

TEST(FolderTree, AnUnreadableFolderShowsButDoesNotOpen) {
#ifdef _WIN32
  GTEST_SKIP() << "the C library's modes cannot take a folder's read right away on Windows";
#else
  if (::geteuid() == 0) GTEST_SKIP() << "every folder is readable for the superuser";
#endif
  TTempFolders dirs;
  dirs.Make("locked/inside");
  ::chmod(dirs.Path("locked").c_str(), 0);
  TFolderTree tree(dirs.Root());
  ASSERT_TRUE(tree.Expand(Top(tree)));
  TFolderNode& locked = *Top(tree).Children[0];
  EXPECT_EQ(locked.Name, "locked");
  EXPECT_FALSE(locked.CanExpand);
  EXPECT_FALSE(tree.Expand(locked));
  EXPECT_TRUE(locked.Children.empty());
}

TEST(FolderTree, RevealOpensDownToAPathOrItsNearestFolder) {
  TTempFolders dirs;
  dirs.Make("a/b/c");
  TFolderTree tree(dirs.Root());
  struct Case {
    std::string Path;
    std::string Found;  // empty: nothing found
    bool Exact;
  } cases[] = {
      {dirs.Path("a/b/c"), dirs.Path("a/b/c"), true},
      {dirs.Root() + "//a/./b/../b/c/", dirs.Path("a/b/c"), true},
      {dirs.Path("a/b/missing/deeper"), dirs.Path("a/b"), false},
      {dirs.Root(), dirs.Root(), true},
      {"relative/path", "", false},
      {"", "", false},
  };
  for (const Case& c : cases) {
    bool exact = !c.Exact;
    TFolderNode* n = tree.Reveal(c.Path, &exact);
    if (c.Found.empty()) {
      EXPECT_EQ(n, nullptr) << c.Path;
      continue;
    }
    ASSERT_NE(n, nullptr) << c.Path;
    EXPECT_EQ(n->Path, c.Found) << c.Path;
    EXPECT_EQ(exact, c.Exact) << c.Path;
    // Every folder above it is open, so it has a row.
    ASSERT_GE(n->Row, 0);
    EXPECT_EQ(tree.Rows()[n->Row], n);
  }
}

}  // namespace
}  // namespace lu::test

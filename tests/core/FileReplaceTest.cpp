// What the save keeps on a POSIX system: modes, owners, links, the cleaning of stale temporaries
// and a failed write's cause. Windows' save is a plain replace (MoveFileEx), which the form and
// picture tests cover there.
#ifndef _WIN32
#include <gtest/gtest.h>

#include <algorithm>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

#include "platform/core/Stream.hpp"

namespace lu {
namespace {

namespace fs = std::filesystem;

class FileReplaceTest : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string pattern = ::testing::TempDir() + "replace-XXXXXX";
    ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
    Dir = pattern;
  }
  void TearDown() override { fs::remove_all(Dir); }

  static void Write(const fs::path& Path, const std::string& Text) { std::ofstream(Path, std::ios::binary) << Text; }
  static std::string Read(const fs::path& Path) {
    std::ifstream in(Path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
  }
  static void Save(const fs::path& Path, const std::string& Text) {
    SaveBytesAtomically(Path.string(), std::vector<std::uint8_t>(Text.begin(), Text.end()));
  }
  static mode_t ModeOf(const fs::path& Path) {
    struct stat st {};
    EXPECT_EQ(::stat(Path.c_str(), &st), 0);
    return st.st_mode & 07777;
  }
  std::vector<std::string> Names() const {
    std::vector<std::string> names;
    for (const auto& e : fs::directory_iterator(Dir)) names.push_back(e.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
  }

  fs::path Dir;
};

TEST_F(FileReplaceTest, ReplacingKeepsTheTargetsPermissions) {
  for (mode_t mode : {mode_t{0600}, mode_t{0640}, mode_t{0755}, mode_t{0444}}) {
    const fs::path file = Dir / "form.dfm";
    Write(file, "old");
    ASSERT_EQ(::chmod(file.c_str(), mode), 0);
    Save(file, "new");
    EXPECT_EQ(Read(file), "new");
    EXPECT_EQ(ModeOf(file), mode) << std::oct << mode;
    fs::remove(file);
  }
  // A new file gets what the process's umask allows, as any created file does.
  const mode_t mask = ::umask(022);
  Save(Dir / "fresh.dfm", "x");
  ::umask(mask);
  EXPECT_EQ(ModeOf(Dir / "fresh.dfm"), 0644u);
}

TEST_F(FileReplaceTest, ASymbolicLinkStaysALinkAndItsTargetIsReplaced) {
  fs::create_directory(Dir / "real");
  Write(Dir / "real" / "form.dfm", "old");
  ASSERT_EQ(::chmod((Dir / "real" / "form.dfm").c_str(), 0600), 0);
  fs::create_symlink("real/form.dfm", Dir / "relative.dfm");     // relative to the link's folder
  fs::create_symlink(Dir / "relative.dfm", Dir / "chain.dfm");    // a link to a link
  Save(Dir / "chain.dfm", "new");
  EXPECT_TRUE(fs::is_symlink(Dir / "chain.dfm"));
  EXPECT_TRUE(fs::is_symlink(Dir / "relative.dfm"));
  EXPECT_EQ(Read(Dir / "real" / "form.dfm"), "new");
  EXPECT_EQ(ModeOf(Dir / "real" / "form.dfm"), 0600u);
  // A link to a file that does not exist yet creates that file.
  fs::create_symlink("real/later.dfm", Dir / "dangling.dfm");
  Save(Dir / "dangling.dfm", "made");
  EXPECT_TRUE(fs::is_symlink(Dir / "dangling.dfm"));
  EXPECT_EQ(Read(Dir / "real" / "later.dfm"), "made");
  // A loop of links is an error naming the path, and nothing is written.
  fs::create_symlink("loop-b", Dir / "loop-a");
  fs::create_symlink("loop-a", Dir / "loop-b");
  try {
    Save(Dir / "loop-a", "x");
    FAIL() << "a loop of links was saved through";
  } catch (const EFCreateError& e) {
    EXPECT_NE(std::string(e.what()).find((Dir / "loop-a").string()), std::string::npos) << e.what();
  }
}

TEST_F(FileReplaceTest, ALaterSaveRemovesStaleTemporariesOfItsOwnTarget) {
  // Process numbers that cannot be running: above the kernel's limit, which is at most 2^22.
  Write(Dir / "form.dfm.tmp-999999999", "debris");
  Write(Dir / "form.dfm.tmp-999999998", "debris");
  // A save still running (this test's parent) keeps its temporary; other files are left alone.
  const std::string live = "form.dfm.tmp-" + std::to_string(::getppid());
  Write(Dir / live, "in progress");
  Write(Dir / "other.dfm.tmp-999999999", "another target's");
  Write(Dir / "form.dfm.tmp-notapid", "not ours");
  Save(Dir / "form.dfm", "new");
  std::vector<std::string> kept = {"form.dfm", "form.dfm.tmp-notapid", live, "other.dfm.tmp-999999999"};
  std::sort(kept.begin(), kept.end());
  EXPECT_EQ(Names(), kept);
}

TEST_F(FileReplaceTest, AFailedWriteNamesTheCauseAndThePathAndKeepsTheOldFile) {
  const fs::path file = Dir / "form.dfm";
  Write(file, "old");
  // A file size limit makes the write fail the way a full disk does, with the system's reason.
  struct rlimit previous {};
  ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &previous), 0);
  const auto oldHandler = std::signal(SIGXFSZ, SIG_IGN);
  struct rlimit small = previous;
  small.rlim_cur = 1024;
  ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &small), 0);
  std::string message;
  try {
    Save(file, std::string(4096, 'x'));
  } catch (const EWriteError& e) {
    message = e.what();
  }
  ::setrlimit(RLIMIT_FSIZE, &previous);
  std::signal(SIGXFSZ, oldHandler);
  EXPECT_EQ(message, "Cannot write file \"" + file.string() + "\": File too large");
  EXPECT_EQ(Read(file), "old");
  EXPECT_EQ(Names(), std::vector<std::string>{"form.dfm"}) << "the temporary is removed";
  // A folder that does not exist: the path and the reason.
  try {
    Save(Dir / "no" / "such.dfm", "x");
    FAIL() << "saved into a missing folder";
  } catch (const EFCreateError& e) {
    EXPECT_EQ(std::string(e.what()),
              "Cannot create file \"" + (Dir / "no" / "such.dfm").string() + "\": No such file or directory");
  }
}

}  // namespace
}  // namespace lu

#endif

// Replacing a file's contents as one step (SaveBytesAtomically): the bytes go to a temporary file
// beside the target, are flushed to the disk, and a rename puts them in place. The target keeps
// what it was: its permissions and owner, and a symbolic link stays a link, the file it names
// being the one replaced. A save killed part way leaves "TARGET.tmp-PID" behind; the next save of
// the same target removes those whose process is gone.
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "platform/core/Stream.hpp"

#ifdef _WIN32
#include <process.h>
#include <windows.h>
#else
#include <dirent.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace lu {

namespace {

std::string Quoted(const std::string& Path) { return "\"" + Path + "\""; }

[[noreturn]] void FailCreate(const std::string& Path, int Error) {
  throw EFCreateError("Cannot create file " + Quoted(Path) + ": " + std::strerror(Error));
}

[[noreturn]] void FailWrite(const std::string& Path, int Error) {
  throw EWriteError("Cannot write file " + Quoted(Path) + ": " + std::strerror(Error));
}

#ifndef _WIN32

// How many links a save follows before it gives up, as the kernel does for a path (ELOOP).
constexpr int kMaxLinkHops = 40;

// The file a save replaces: symbolic links are followed to the path they name, even a link whose
// target does not exist yet (the save creates it).
std::string ResolveLinks(const std::string& FileName) {
  std::string path = FileName;
  for (int hop = 0; hop < kMaxLinkHops; ++hop) {
    struct stat st {};
    if (::lstat(path.c_str(), &st) != 0 || !S_ISLNK(st.st_mode)) return path;
    std::vector<char> buffer(static_cast<std::size_t>(st.st_size > 0 ? st.st_size : 4095) + 1);
    const ssize_t n = ::readlink(path.c_str(), buffer.data(), buffer.size());
    if (n < 0) FailCreate(FileName, errno);
    std::string link(buffer.data(), static_cast<std::size_t>(n));
    if (link.empty() || link.front() != '/') {
      const std::size_t slash = path.rfind('/');
      link = (slash == std::string::npos ? std::string() : path.substr(0, slash + 1)) + link;
    }
    path = std::move(link);
  }
  FailCreate(FileName, ELOOP);
}

std::string FolderOf(const std::string& Path) {
  const std::size_t slash = Path.rfind('/');
  if (slash == std::string::npos) return ".";
  return slash == 0 ? "/" : Path.substr(0, slash);
}

std::string BaseOf(const std::string& Path) {
  const std::size_t slash = Path.rfind('/');
  return slash == std::string::npos ? Path : Path.substr(slash + 1);
}

// Temporaries of this target left by saves whose process no longer runs.
void RemoveStaleTemporaries(const std::string& Target) {
  const std::string folder = FolderOf(Target);
  const std::string prefix = BaseOf(Target) + ".tmp-";
  DIR* dir = ::opendir(folder.c_str());
  if (dir == nullptr) return;
  std::vector<std::string> stale;
  while (const dirent* entry = ::readdir(dir)) {
    const std::string name = entry->d_name;
    if (name.size() <= prefix.size() || name.compare(0, prefix.size(), prefix) != 0) continue;
    const std::string digits = name.substr(prefix.size());
    if (digits.size() > 9 || digits.find_first_not_of("0123456789") != std::string::npos) continue;
    const auto pid = static_cast<pid_t>(std::stol(digits));
    // A process that still runs may be saving this very file; only a vanished one left debris.
    if (pid > 0 && pid != ::getpid() && ::kill(pid, 0) != 0 && errno == ESRCH) stale.push_back(name);
  }
  ::closedir(dir);
  for (const std::string& name : stale) ::unlink((folder + "/" + name).c_str());
}

void WriteAll(int Fd, const std::vector<std::uint8_t>& Bytes, const std::string& FileName) {
  std::size_t done = 0;
  while (done < Bytes.size()) {
    const ssize_t n = ::write(Fd, Bytes.data() + done, Bytes.size() - done);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) FailWrite(FileName, errno);
    if (n == 0) FailWrite(FileName, EIO);
    done += static_cast<std::size_t>(n);
  }
}

// A rename is durable once the folder that holds the name is on the disk as well. The new file
// is already in place by then, so a folder that cannot be flushed (some file systems refuse) is
// not reported as a failed save.
void FlushFolder(const std::string& Folder) {
  const int fd = ::open(Folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return;
  (void)::fsync(fd);
  ::close(fd);
}

#endif

}  // namespace

#ifndef _WIN32

void SaveBytesAtomically(const std::string& FileName, const std::vector<std::uint8_t>& Bytes) {
  const std::string target = ResolveLinks(FileName);
  RemoveStaleTemporaries(target);
  struct stat existing {};
  const bool exists = ::stat(target.c_str(), &existing) == 0;
  if (exists && S_ISDIR(existing.st_mode)) FailCreate(FileName, EISDIR);

  const std::string temp = target + ".tmp-" + std::to_string(::getpid());
  ::unlink(temp.c_str());  // our own leftover from an earlier process with this number
  const int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
  if (fd < 0) FailCreate(FileName, errno);
  try {
    if (exists) {
      // Owner first: changing it may clear the set-id bits that the mode then restores. Only a
      // privileged process may give a file away, so a refusal leaves the saver as owner.
      (void)::fchown(fd, existing.st_uid, existing.st_gid);
      if (::fchmod(fd, existing.st_mode & 07777) != 0) FailWrite(FileName, errno);
    }
    WriteAll(fd, Bytes, FileName);
    if (::fsync(fd) != 0) FailWrite(FileName, errno);
  } catch (...) {
    ::close(fd);
    ::unlink(temp.c_str());
    throw;
  }
  if (::close(fd) != 0) {
    const int error = errno;
    ::unlink(temp.c_str());
    FailWrite(FileName, error);
  }
  if (::rename(temp.c_str(), target.c_str()) != 0) {
    const int error = errno;
    ::unlink(temp.c_str());
    FailCreate(FileName, error);
  }
  FlushFolder(FolderOf(target));
}

#else

void SaveBytesAtomically(const std::string& FileName, const std::vector<std::uint8_t>& Bytes) {
  const std::string temp = FileName + ".tmp-" + std::to_string(::_getpid());
  std::FILE* f = std::fopen(temp.c_str(), "wb");
  if (f == nullptr) FailCreate(FileName, errno);
  int error = 0;
  if (!Bytes.empty() && std::fwrite(Bytes.data(), 1, Bytes.size(), f) != Bytes.size()) error = errno;
  if (std::fflush(f) != 0 && error == 0) error = errno;
  if (std::fclose(f) != 0 && error == 0) error = errno;
  if (error != 0) {
    std::remove(temp.c_str());
    FailWrite(FileName, error);
  }
  if (!::MoveFileExA(temp.c_str(), FileName.c_str(), MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH)) {
    std::remove(temp.c_str());
    FailCreate(FileName, EACCES);
  }
}

#endif

}  // namespace lu

#include "ChildProcess.hpp"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <sstream>

namespace lu::e2e {
namespace {

int DecodeStatus(int Status) {
  if (WIFEXITED(Status)) return WEXITSTATUS(Status);
  if (WIFSIGNALED(Status)) return 128 + WTERMSIG(Status);
  return -1;
}

}  // namespace

TChildProcess::TChildProcess(const std::vector<std::string>& Argv, const std::vector<std::string>& ExtraEnv,
                             int KeepFd) {
  char path[] = "/tmp/lumira-e2e-XXXXXX";
  const int out = mkstemp(path);
  if (out < 0) return;
  FOutputPath = path;
  std::vector<char*> args;
  for (const std::string& a : Argv) args.push_back(const_cast<char*>(a.c_str()));
  args.push_back(nullptr);
  const pid_t parent = getpid();
  FPid = fork();
  if (FPid == 0) {
    setpgid(0, 0);
    prctl(PR_SET_PDEATHSIG, SIGKILL);
    if (getppid() != parent) _exit(127);  // the parent died before the line above took hold
    dup2(out, STDOUT_FILENO);
    dup2(out, STDERR_FILENO);
    const int devnull = open("/dev/null", O_RDONLY);
    if (devnull >= 0) dup2(devnull, STDIN_FILENO);
    for (int fd = 3; fd < 1024; ++fd) {
      if (fd != KeepFd) close(fd);
    }
    for (const std::string& e : ExtraEnv) putenv(const_cast<char*>(e.c_str()));
    execvp(args[0], args.data());
    _exit(127);
  }
  close(out);
  if (FPid > 0) setpgid(FPid, FPid);  // also from here, so the group exists before we signal it
}

TChildProcess::~TChildProcess() {
  if (FPid > 0 && !Poll()) {
    // Asked first, so a server removes its socket and lock; made to if it does not.
    kill(-FPid, SIGTERM);
    if (!WaitFor(2000)) kill(-FPid, SIGKILL);
    int status = 0;
    if (!FStatus) waitpid(FPid, &status, 0);
  }
  if (FPid > 0) kill(-FPid, SIGKILL);  // whatever the child left behind in its group
  if (!FOutputPath.empty()) unlink(FOutputPath.c_str());
}

std::optional<int> TChildProcess::Poll() {
  if (FStatus || FPid <= 0) return FStatus;
  int status = 0;
  if (waitpid(FPid, &status, WNOHANG) == FPid) FStatus = DecodeStatus(status);
  return FStatus;
}

std::optional<int> TChildProcess::WaitFor(int TimeoutMs) {
  if (Poll() || FPid <= 0) return FStatus;
  // A pid file descriptor becomes readable when the child ends: no polling loop.
  const int fd = static_cast<int>(syscall(SYS_pidfd_open, FPid, 0));
  if (fd < 0) return Poll();
  pollfd p{fd, POLLIN, 0};
  poll(&p, 1, TimeoutMs);
  close(fd);
  return Poll();
}

void TChildProcess::Signal(int Sig) {
  if (FPid > 0 && !FStatus) kill(FPid, Sig);
}

std::string TChildProcess::Output() const {
  std::ifstream in(FOutputPath, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

}  // namespace lu::e2e

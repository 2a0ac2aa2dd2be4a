#pragma once
// A child program for the end-to-end tests, in a process group of its own. Whatever happens to
// the test (a failed assertion, an exception, the test being killed), the child does not outlive
// it: the destructor kills the group, and the kernel kills the child when its parent dies.
#include <sys/types.h>

#include <optional>
#include <string>
#include <vector>

namespace lu::e2e {

class TChildProcess {
 public:
  // Starts Argv[0] (searched on PATH) with Argv. Standard output and error go to a temporary
  // file that Output() reads; KeepFd, when not -1, stays open in the child.
  TChildProcess(const std::vector<std::string>& Argv, const std::vector<std::string>& ExtraEnv = {},
                int KeepFd = -1);
  ~TChildProcess();
  TChildProcess(const TChildProcess&) = delete;
  TChildProcess& operator=(const TChildProcess&) = delete;

  pid_t Pid() const { return FPid; }
  bool Started() const { return FPid > 0; }
  // The exit status once the child has ended: the code, or 128 + the signal. None while it runs.
  std::optional<int> Poll();
  // Waits up to TimeoutMs for the child to end; none when it is still running.
  std::optional<int> WaitFor(int TimeoutMs);
  void Signal(int Sig);
  // Everything the child wrote to standard output and error so far.
  std::string Output() const;

 private:
  pid_t FPid = -1;
  std::optional<int> FStatus;
  std::string FOutputPath;
};

}  // namespace lu::e2e

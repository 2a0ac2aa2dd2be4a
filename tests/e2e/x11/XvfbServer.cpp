/*
 * Starts an Xvfb child for a test and can end it abruptly. Start looks for the program on PATH,
 * then tries display numbers in turn, giving each child the write end of a pipe and waiting on the
 * read end for its number. Only a child that reports the expected number is stored with its
 * display name, and Kill acts on that stored process.
 */
#include "XvfbServer.hpp"

#include <poll.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>

namespace lu::e2e {
namespace {

bool XvfbInstalled() {
  const char* path = std::getenv("PATH");
  std::string dirs = path ? path : "/usr/bin:/bin";
  std::size_t start = 0;
  while (start <= dirs.size()) {
    const std::size_t end = dirs.find(':', start);
    const std::string dir = dirs.substr(start, end == std::string::npos ? std::string::npos : end - start);
    if (!dir.empty() && access((dir + "/Xvfb").c_str(), X_OK) == 0) return true;
    if (end == std::string::npos) break;
    start = end + 1;
  }
  return false;
}

// Reads what Xvfb writes to the -displayfd pipe: its display number, once it accepts clients.
// Empty when it exits first (the number was taken) or says nothing within TimeoutMs.
std::string ReadReadyLine(int Fd, int TimeoutMs) {
  std::string line;
  pollfd p{Fd, POLLIN, 0};
  while (line.find('\n') == std::string::npos) {
    // The timeout applies to each wait, so it starts afresh after a partial line.
    if (poll(&p, 1, TimeoutMs) <= 0) return {};
    char buffer[32];
    const ssize_t n = read(Fd, buffer, sizeof buffer);
    if (n <= 0) return {};
    line.append(buffer, static_cast<std::size_t>(n));
  }
  return line;
}

}  // namespace

bool TXvfbServer::Start(const std::vector<std::string>& ExtraArgs, std::string& Error) {
  if (!XvfbInstalled()) {
    Error = "Xvfb is not installed (scripts/setup installs it)";
    return false;
  }
  const std::string screen =
      std::to_string(KTestScreenWidth) + "x" + std::to_string(KTestScreenHeight) + "x24";
  for (int number = 90; number < 190; ++number) {
    const std::string lock = "/tmp/.X" + std::to_string(number) + "-lock";
    struct stat st{};
    // A lock left behind by a dead server also rules its number out.
    if (stat(lock.c_str(), &st) == 0) continue;
    int fds[2];
    if (pipe(fds) != 0) break;
    std::vector<std::string> argv = {"Xvfb", ":" + std::to_string(number), "-nolisten", "tcp", "-screen", "0", screen,
                                     "-displayfd", std::to_string(fds[1])};
    argv.insert(argv.end(), ExtraArgs.begin(), ExtraArgs.end());
    auto process = std::make_unique<TChildProcess>(argv, std::vector<std::string>{}, fds[1]);
    // The parent must drop its write end, or a child that exits early would not show as end of
    // file and the read would wait out the timeout.
    close(fds[1]);
    const std::string ready = ReadReadyLine(fds[0], 20000);
    close(fds[0]);
    // atoi stops at the newline, so "93\n" matches 93.
    if (!ready.empty() && std::atoi(ready.c_str()) == number) {
      FProcess = std::move(process);
      FDisplay = ":" + std::to_string(number);
      return true;
    }
    // Another server took the number between our look and its start: try the next one.
  }
  Error = "no free display number from :90 to :189 for Xvfb";
  return false;
}

void TXvfbServer::Kill() {
  // Does nothing unless Start has succeeded. SIGKILL cannot be caught, so the server gets no
  // chance to clean up.
  if (FProcess) {
    FProcess->Signal(SIGKILL);
    FProcess->WaitFor(10000);
  }
}

}  // namespace lu::e2e

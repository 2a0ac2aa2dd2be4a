#pragma once
// A private X server for one test: Xvfb on the first free display number from :90 up, without
// TCP, ready when Start returns true. It is killed with the test.
#include <memory>
#include <string>
#include <vector>

#include "ChildProcess.hpp"

namespace lu::e2e {

class TXvfbServer {
 public:
  // ExtraArgs go to Xvfb (e.g. "-extension", "SHAPE" to run without shaping). Fails with a reason
  // in Error when Xvfb is missing or no display number could be taken.
  bool Start(const std::vector<std::string>& ExtraArgs, std::string& Error);
  const std::string& DisplayName() const { return FDisplay; }
  // Ends the server as a crash would, for the connection-loss tests.
  void Kill();

 private:
  std::unique_ptr<TChildProcess> FProcess;
  std::string FDisplay;
};

// Screen size the tests' servers use.
constexpr int KTestScreenWidth = 800;
constexpr int KTestScreenHeight = 600;

}  // namespace lu::e2e

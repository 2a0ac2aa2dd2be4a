#pragma once
// An application on a fresh headless back-end, installed as the current one for as long as the
// session lives (the one it replaced comes back after), with a driver for its clock and input.
// Tests, benchmarks and tools that run the library off-screen start from one.
#include <memory>

#include "platform/backends/headless/HeadlessBackend.hpp"
#include "platform/backends/headless/HeadlessDriver.hpp"
#include "platform/runtime/Application.hpp"

namespace lu {

class THeadlessSession {
 public:
  THeadlessSession();
  ~THeadlessSession();
  THeadlessSession(const THeadlessSession&) = delete;
  THeadlessSession& operator=(const THeadlessSession&) = delete;

  TApplication& App() { return *FApp; }
  THeadlessBackend& Backend() { return *FBackend; }
  THeadlessDriver& Driver() { return *FDriver; }
  // Makes this session's application the current one again (for programs that run two).
  void Activate() { SetApplication(FApp.get()); }

 private:
  std::unique_ptr<TApplication> FApp;
  TApplication* FPrevious = nullptr;
  THeadlessBackend* FBackend = nullptr;
  std::unique_ptr<THeadlessDriver> FDriver;
};

}  // namespace lu

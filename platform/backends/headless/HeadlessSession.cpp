/*
 * Builds back-end, application and driver in dependency order and takes them down starting from
 * the driver.
 */
#include "platform/backends/headless/HeadlessSession.hpp"

namespace lu {

THeadlessSession::THeadlessSession() {
  auto backend = std::make_unique<THeadlessBackend>();
  FBackend = backend.get();
  FApp = std::make_unique<TApplication>(std::move(backend));
  FPrevious = SetApplication(FApp.get());
  FDriver = std::make_unique<THeadlessDriver>(*FBackend);
}

THeadlessSession::~THeadlessSession() {
  FDriver.reset();
  // Put back before FApp goes, so the current application is not left dangling.
  SetApplication(FPrevious);
  FApp.reset();
}

}  // namespace lu

#include "support/HeadlessFixture.hpp"

namespace lu::test {

void HeadlessFixture::SetUp() {
  auto backend = std::make_unique<THeadlessBackend>();
  FBackend = backend.get();
  FApp = std::make_unique<TApplication>(std::move(backend));
  FPrevious = SetApplication(FApp.get());
  FDriver = std::make_unique<THeadlessDriver>(*FBackend);
  FForm = new TForm(nullptr);
  FForm->SetBorderStyle(bsNone);
  FForm->SetBounds(100, 50, 200, 150);
  FForm->Show();
  Application->ProcessMessages();
}

void HeadlessFixture::TearDown() {
  delete FForm;
  FForm = nullptr;
  FDriver.reset();
  SetApplication(FPrevious);
  FApp.reset();
}

void HeadlessFixture::MoveTo(std::int32_t X, std::int32_t Y) { FDriver->MoveTo(ToScreen(X, Y)); }

void HeadlessFixture::Press(std::int32_t X, std::int32_t Y, TMouseButton Button) {
  FDriver->MoveTo(ToScreen(X, Y));
  FDriver->Press(Button);
}

void HeadlessFixture::Release(std::int32_t X, std::int32_t Y, TMouseButton Button) {
  FDriver->MoveTo(ToScreen(X, Y));
  FDriver->Release(Button);
}

void HeadlessFixture::ClickAt(std::int32_t X, std::int32_t Y) {
  Press(X, Y);
  Release(X, Y);
}

std::unique_ptr<TBitmap> HeadlessFixture::CaptureClient() { return FBackend->Capture(FForm->WindowId()); }

}  // namespace lu::test

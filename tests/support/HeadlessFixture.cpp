/*
 * Builds and takes down the application around each test, and turns client coordinates into driver
 * input. The session comes first and goes last, because the form lives on its back-end.
 */
#include "support/HeadlessFixture.hpp"

namespace lu::test {

void HeadlessFixture::SetUp() {
  FSession = std::make_unique<THeadlessSession>();
  FForm = new TForm(nullptr);
  FForm->SetBorderStyle(bsNone);
  FForm->SetBounds(100, 50, 200, 150);
  FForm->Show();
  // Handles what showing the form has queued, so a test starts with an idle application.
  Application->ProcessMessages();
}

void HeadlessFixture::TearDown() {
  delete FForm;
  FForm = nullptr;
  FSession.reset();
}

void HeadlessFixture::MoveTo(std::int32_t X, std::int32_t Y) { Driver().MoveTo(ToScreen(X, Y)); }

void HeadlessFixture::Press(std::int32_t X, std::int32_t Y, TMouseButton Button) {
  // The pointer moves first, so the button acts at the given point. With the form at (100, 50),
  // client (10, 10) is screen (110, 60).
  Driver().MoveTo(ToScreen(X, Y));
  Driver().Press(Button);
}

void HeadlessFixture::Release(std::int32_t X, std::int32_t Y, TMouseButton Button) {
  Driver().MoveTo(ToScreen(X, Y));
  Driver().Release(Button);
}

void HeadlessFixture::ClickAt(std::int32_t X, std::int32_t Y) {
  Press(X, Y);
  Release(X, Y);
}

std::unique_ptr<TBitmap> HeadlessFixture::CaptureClient() { return Backend().Capture(FForm->WindowId()); }

}  // namespace lu::test

#pragma once
// A fresh application on a fresh headless back-end for every test, with one shown form
// (bsNone unless a test changes it, so client and screen coordinates differ only by the form's
// place), and helpers that drive it in the form's client coordinates.
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>

#include "platform/backends/headless/HeadlessSession.hpp"
#include "platform/runtime/Forms.hpp"

namespace lu::test {

class HeadlessFixture : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;

  TForm& Form() { return *FForm; }
  THeadlessBackend& Backend() { return FSession->Backend(); }
  THeadlessDriver& Driver() { return FSession->Driver(); }

  void Advance(std::int64_t Ms) { Driver().Advance(Ms); }
  // Client coordinates of the form.
  void MoveTo(std::int32_t X, std::int32_t Y);
  void Press(std::int32_t X, std::int32_t Y, TMouseButton Button = mbLeft);
  void Release(std::int32_t X, std::int32_t Y, TMouseButton Button = mbLeft);
  void ClickAt(std::int32_t X, std::int32_t Y);
  void PressKey(std::uint16_t Key, TShiftState Shift = {}, char Char = 0) { Driver().PressKey(Key, Shift, Char); }
  void ProcessMessages() { Application->ProcessMessages(); }
  TPoint ToScreen(std::int32_t X, std::int32_t Y) const { return FForm->ClientToScreen(TPoint{X, Y}); }

  // What the form's window shows now (client area).
  std::unique_ptr<TBitmap> CaptureClient();

 private:
  std::unique_ptr<THeadlessSession> FSession;
  TForm* FForm = nullptr;
};

}  // namespace lu::test

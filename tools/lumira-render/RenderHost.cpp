#include "RenderHost.hpp"

namespace lu::render {

TRenderHost::TRenderHost() {
  auto backend = std::make_unique<THeadlessBackend>();
  FBackend = backend.get();
  FApp = std::make_unique<TApplication>(std::move(backend));
  FPrevious = SetApplication(FApp.get());
  FDriver = std::make_unique<THeadlessDriver>(*FBackend);
}

TRenderHost::~TRenderHost() {
  FDriver.reset();
  SetApplication(FPrevious);
  FApp.reset();
}

void TRenderHost::Idle() { FDriver->Flush(); }
void TRenderHost::Wait(std::int32_t Ms) { FDriver->Advance(Ms); }
void TRenderHost::MoveTo(TPoint ScreenPos) { FDriver->MoveTo(ScreenPos); }

void TRenderHost::Button(TMouseButton Button, bool Down) {
  if (Down)
    FDriver->Press(Button);
  else
    FDriver->Release(Button);
}

void TRenderHost::Key(std::uint16_t VirtualKey, bool Down, TShiftState Shift) {
  if (Down)
    FDriver->KeyDown(VirtualKey, Shift);
  else
    FDriver->KeyUp(VirtualKey, Shift);
}

void TRenderHost::WriteShot(TCustomForm& Form, TStream& Stream, bool Png) const {
  if (Png)
    FBackend->WritePng(Stream, Form.WindowId());
  else
    FBackend->WriteBmp(Stream, Form.WindowId());
}

}  // namespace lu::render

#include "RenderHost.hpp"

namespace lu::render {

TRenderHost::TRenderHost() {
  auto backend = std::make_unique<THeadlessBackend>();
  FBackend = backend.get();
  FApp = std::make_unique<TApplication>(std::move(backend));
  FPrevious = SetApplication(FApp.get());
  FDriver = std::make_unique<THeadlessDriver>(*FBackend);
  FBackend->OnInputStarved = [this] {
    if (FFeeding || !FFeeder || Application->ModalLevel() == 0) return;
    FFeeding = true;
    try {
      // The loop asks for input before it paints what the last input changed: handle that first,
      // so a shot or print after an input command sees it done, as it does outside a modal loop.
      FDriver->Flush();
      FFeeder();
    } catch (...) {
      FFeeding = false;
      throw;
    }
    FFeeding = false;
  };
}

TRenderHost::~TRenderHost() {
  FDriver.reset();
  SetApplication(FPrevious);
  FApp.reset();
}

void TRenderHost::Idle() { FDriver->Flush(); }
void TRenderHost::Wait(std::int32_t Ms) { FDriver->Advance(Ms); }
void TRenderHost::MoveTo(TPoint ScreenPos) {
  FDriver->QueueMoveTo(ScreenPos);
  if (!FFeeding) FDriver->Flush();
}

void TRenderHost::Button(TMouseButton Button, bool Down) {
  if (Down)
    FDriver->QueuePress(Button);
  else
    FDriver->QueueRelease(Button);
  if (!FFeeding) FDriver->Flush();
}

void TRenderHost::Key(std::uint16_t VirtualKey, bool Down, TShiftState Shift) {
  if (Down)
    FDriver->QueueKeyDown(VirtualKey, Shift);
  else
    FDriver->QueueKeyUp(VirtualKey, Shift);
  if (!FFeeding) FDriver->Flush();
}

void TRenderHost::WriteShot(TCustomForm& Form, TStream& Stream, bool Png) const {
  if (Png)
    FBackend->WritePng(Stream, Form.WindowId());
  else
    FBackend->WriteBmp(Stream, Form.WindowId());
}

}  // namespace lu::render

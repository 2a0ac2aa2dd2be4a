#pragma once
// The value range, position and drag-to-set tracking that every bar control carries. A bar owns
// one TLuBarValue and forwards its published Min, Max, Position, Step, PercentAt and
// TrackBarMode to it; painting asks it for the filled width.
//
// The bars differ only in two ways, given by TLuBarTraits: whether drag-to-set is switchable
// (TrackBarMode) or always on, and the initial Step.
#include <cstdint>
#include <functional>
#include <memory>

#include "platform/core/Types.hpp"
#include "platform/runtime/Controls.hpp"
#include "platform/runtime/Timer.hpp"
#include "platform/runtime/UiTypes.hpp"

namespace lu {

struct TLuBarTraits {
  // The track bar drags always; the progress bars only while TrackBarMode is set.
  bool AlwaysTracking = false;
  std::int32_t InitialStep = 10;
};

class TLuBarValue {
 public:
  // Change is the bar's own change notification (which fires OnChange); the model calls it where
  // the bar must fire OnChange.
  TLuBarValue(TControl& Bar, TLuBarTraits Traits, std::function<void()> Change);
  ~TLuBarValue();
  TLuBarValue(const TLuBarValue&) = delete;
  TLuBarValue& operator=(const TLuBarValue&) = delete;

  std::int32_t Min() const { return FMin; }
  std::int32_t Max() const { return FMax; }
  std::int32_t Position() const { return FPosition; }
  std::int32_t Step() const { return FStep; }
  double PercentAt() const { return FPercentAt; }
  std::int32_t PixelWidth() const { return FPixelWidth; }
  bool TrackBarMode() const { return FTrackBarMode; }
  void SetTrackBarMode(bool Value) { FTrackBarMode = Value; }
  bool Dragging() const { return FDragging; }
  bool MouseInside() const { return FMouseInside; }
  TPoint CursorPos() const { return FCursorPos; }
  TTimer& MouseTimer() { return *FMouseTimer; }

  void SetMin(std::int32_t Value);
  void SetMax(std::int32_t Value);
  void SetPosition(std::int32_t Value);
  void SetStepValue(std::int32_t Value) { FStep = Value; }
  void StepIt();
  void StepBy(std::int32_t Delta);

  void CalculatePercentDone();
  void CalculatePixelWidth(std::int32_t ClientWidth);

  // Called by the bar after the platform's own handling of each input.
  void MouseDown(TMouseButton Button, std::int32_t X);
  void MouseUp(TMouseButton Button);
  void MouseEnter();
  void MouseLeave();
  void MouseTimerHandler();

 private:
  bool InTrackBarMode() const { return FTraits.AlwaysTracking || FTrackBarMode; }
  // Clamps a 64-bit candidate into Min ... Max.
  std::int32_t Limit(std::int64_t Value) const;

  TControl& FBar;
  TLuBarTraits FTraits;
  std::function<void()> FChange;
  bool FDragging = false;
  bool FMouseInside = false;
  bool FTrackBarMode = false;
  std::int32_t FMin = 0;
  std::int32_t FMax = 100;
  std::int32_t FPosition = 0;
  std::int32_t FPixelWidth = 0;
  std::int32_t FStep = 10;
  double FPercentAt = 0.0;
  TPoint FCursorPos{};
  std::unique_ptr<TTimer> FMouseTimer;
  bool FMouseTimerArmed = false;
};

}  // namespace lu

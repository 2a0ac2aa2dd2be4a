#include "bars/LuBarValue.hpp"

#include <cmath>
#include <utility>

#include "platform/core/Rounding.hpp"
#include "platform/runtime/WinApi.hpp"

namespace lu {

namespace {

constexpr std::uint32_t kMouseTimerInterval = 30;

// Ranges span up to 2^32 - 1, so an offset from Min may not fit 32 bits before it is limited.
// Same rule as RoundHalfEven (nearest, halves to even), kept in 64 bits; anything past +-2^40 is
// beyond every range and limited there.
std::int64_t RoundWide(double Value) {
  constexpr double kWide = 1099511627776.0;  // 2^40
  if (std::isnan(Value)) return 0;
  if (Value > kWide) Value = kWide;
  if (Value < -kWide) Value = -kWide;
  return static_cast<std::int64_t>(std::nearbyint(Value));
}

}  // namespace

TLuBarValue::TLuBarValue(TControl& Bar, TLuBarTraits Traits, std::function<void()> Change)
    : FBar(Bar), FTraits(Traits), FChange(std::move(Change)), FStep(Traits.InitialStep) {
  FMouseTimer = std::make_unique<TTimer>(nullptr);
  FMouseTimer->SetEnabled(false);
  FMouseTimer->SetInterval(kMouseTimerInterval);
  FMouseTimer->OnTimer = [this](TObject*) { MouseTimerHandler(); };
}

TLuBarValue::~TLuBarValue() { FMouseTimer.reset(); }

std::int32_t TLuBarValue::Limit(std::int64_t Value) const {
  if (Value < FMin) return FMin;
  if (Value > FMax) return FMax;
  return static_cast<std::int32_t>(Value);
}

void TLuBarValue::SetMin(std::int32_t Value) {
  if (Value == FMin) return;
  FMin = Value > FMax ? FMax : Value;
  if (FMin > FPosition) FPosition = FMin;
  FBar.Repaint();
}

void TLuBarValue::SetMax(std::int32_t Value) {
  if (Value == FMax) return;
  FMax = Value < FMin ? FMin : Value;
  if (FMax < FPosition) FPosition = FMax;
  FBar.Repaint();
}

void TLuBarValue::SetPosition(std::int32_t Value) {
  FPosition = Limit(Value);
  FBar.Repaint();
}

void TLuBarValue::StepIt() {
  FPosition = Limit(std::int64_t{FPosition} + FStep);
  FBar.Repaint();
}

void TLuBarValue::StepBy(std::int32_t Delta) {
  FPosition = Limit(std::int64_t{FPosition} + Delta);
  if (FChange) FChange();
  FBar.Repaint();
}

void TLuBarValue::CalculatePercentDone() {
  // In 64 bits: Max - Min of the widest range does not fit 32.
  const auto range = static_cast<double>(std::int64_t{FMax} - FMin);
  const auto done = static_cast<double>(std::int64_t{FPosition} - FMin);
  FPercentAt = range == 0.0 ? 100.0 : done / range * 100.0;
}

void TLuBarValue::CalculatePixelWidth(std::int32_t ClientWidth) {
  FPixelWidth = RoundHalfEven(static_cast<double>(ClientWidth) * FPercentAt / 100.0);
}

void TLuBarValue::MouseDown(TMouseButton Button, std::int32_t X) {
  if (!InTrackBarMode()) return;
  if (Button != mbLeft || FDragging || !FMouseInside) return;
  const std::int32_t width = FBar.Width();
  // A control without width has no pixel to map; it takes the low end.
  if (width > 0) {
    const auto range = static_cast<float>(std::int64_t{FMax} - FMin);
    const float perPixel = range / static_cast<float>(width);
    const float offset = static_cast<float>(X) * perPixel;
    FPosition = Limit(std::int64_t{FMin} + RoundWide(offset));
  } else {
    FPosition = FMin;
  }
  FDragging = true;
  FMouseTimer->SetEnabled(true);
  FMouseTimerArmed = true;
  FBar.Repaint();
}

void TLuBarValue::MouseTimerHandler() {
  if (!FMouseTimerArmed) return;
  const bool stops = FTraits.AlwaysTracking ? !FDragging : !FDragging && !FTrackBarMode;
  if (stops) {
    FMouseTimer->SetEnabled(false);
    return;
  }
  GetCursorPos(&FCursorPos);
  const std::int32_t cx = FCursorPos.X - FBar.ClientOrigin().X;
  // The product of a far-off cursor and a wide range needs 64 bits.
  const std::int64_t product = std::int64_t{cx} * (std::int64_t{FMax} - FMin);
  const std::int32_t width = FBar.Width();
  const float offset = width > 0 ? static_cast<float>(static_cast<double>(product) / width) : 0.0F;
  FCursorPos.X = cx;
  FPosition = Limit(std::int64_t{FMin} + RoundWide(offset));
  if (FChange) FChange();
  FBar.Repaint();
}

void TLuBarValue::MouseUp(TMouseButton Button) {
  if (!InTrackBarMode() || Button != mbLeft) return;
  FDragging = false;
  FMouseTimer->SetEnabled(false);
  FBar.Repaint();
}

void TLuBarValue::MouseEnter() {
  if (InTrackBarMode() && !FMouseInside) FMouseInside = true;
}

void TLuBarValue::MouseLeave() {
  if (InTrackBarMode() && FMouseInside) FMouseInside = false;
}

}  // namespace lu

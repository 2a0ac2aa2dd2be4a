/*
 * Declares a chain of three components whose properties are plain fields behind getters and
 * setters, so a test can set a value, stream it and look at the result directly. The class
 * information objects at the end point at these members, which ties the names, defaults and
 * initial values here to the definitions in the source file. Some members exist just to let tests
 * observe streaming: the load log, SawLoading and the setter counter.
 */
#pragma once
// Small component classes with one property of every kind, so streaming is tested apart from the
// real controls.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/graphics/Bitmap.hpp"
#include "platform/runtime/Classes.hpp"
#include "platform/streaming/ClassInfo.hpp"

namespace lu::test_classes {

enum TFx : std::uint8_t { fxA, fxB, fxC };
const TEnumInfo& EnumInfoOf(TFx);
using TFxSet = TSet<TFx>;

// Records the order of Loaded calls across every instance.
std::vector<std::string>& LoadedLog();

class TWidgetBase : public TComponent {
 public:
  explicit TWidgetBase(TComponent* AOwner) : TComponent(AOwner) {}
  // Spelled the same as the name in the class's TClassInfo; the two are separate literals and must
  // be changed together.
  std::string ClassName() const override { return "TWidgetBase"; }
  void Loaded() override;

  bool Hidden() const { return FHidden; }
  void SetHidden(bool v) { FHidden = v; }
  const std::string& Caption() const { return FCaption; }
  void SetCaption(const std::string& v) { FCaption = v; }
  // What Loaded saw: the state flags at the time.
  bool SawLoading = false;

 private:
  bool FHidden = false;
  std::string FCaption;
};

class TWidget : public TWidgetBase {
 public:
  explicit TWidget(TComponent* AOwner);
  std::string ClassName() const override { return "TWidget"; }

  std::int32_t Size() const { return FSize; }
  // Counts each call, even with an unchanged value, so a test can tell that the setter was used.
  // AddSize and Reset write the field directly and aren't counted.
  void SetSize(std::int32_t v) {
    ++SizeSetterCalls;
    FSize = v;
  }
  TFx Fx() const { return FFx; }
  void SetFx(TFx v) { FFx = v; }
  TFxSet Kinds() const { return FKinds; }
  void SetKinds(TFxSet v) { FKinds = v; }
  TColor Tint() const { return FTint; }
  void SetTint(TColor v) { FTint = v; }
  double Ratio() const { return FRatio; }
  void SetRatio(double v) { FRatio = v; }
  const std::string& Label() const { return FLabel; }
  void SetLabel(const std::string& v) { FLabel = v; }
  TBitmap* Pic() { return FPic.get(); }
  // Assigns into the widget's own bitmap, so the pointer v is not kept and Pic() goes on returning
  // the same object.
  void SetPic(const TBitmap* v) { FPic->Assign(v); }
  TWidget* Buddy() const { return FBuddy; }
  // A plain reference without ownership.
  void SetBuddy(TWidget* v) { FBuddy = v; }
  std::int32_t AddSize(std::int32_t d) { return FSize += d; }
  // Sets 0, not the default 3, so Size is written after a reset.
  void Reset() { FSize = 0; }

  TNotifyEvent OnPing;
  int SizeSetterCalls = 0;

 private:
  std::int32_t FSize = 3;
  TFx FFx = fxA;
  TFxSet FKinds{fxA};
  TColor FTint = clRed;
  double FRatio = 1.0;
  std::string FLabel;
  std::unique_ptr<TBitmap> FPic;
  TWidget* FBuddy = nullptr;
};

class TWidgetChild : public TWidget {
 public:
  // Goes through the setter, so SizeSetterCalls is already 1 on a new child.
  explicit TWidgetChild(TComponent* AOwner) : TWidget(AOwner) { SetSize(7); }
  std::string ClassName() const override { return "TWidgetChild"; }
};

// Without extern, a const object at namespace scope would be private to each source file.
extern const TClassInfo TWidgetBaseInfo;
extern const TClassInfo TWidgetInfo;
extern const TClassInfo TWidgetChildInfo;

void RegisterTestClasses();

}  // namespace lu::test_classes

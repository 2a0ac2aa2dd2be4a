/*
 * Describes the test widgets to the streaming system and defines their few functions that aren't
 * inline. Each TClassInfo names its parent's, lists properties with getter, setter and default,
 * and is handed over by RegisterTestClasses. The order of the calls in a chain matters: it sets
 * the order in which properties are written, and Default applies to the property just named.
 */
#include "streaming/TestClasses.hpp"

#include <array>
#include <string_view>

#include "platform/streaming/RuntimeMetadata.hpp"

namespace lu::test_classes {

// The unnamed parameter serves to choose the overload by enum type; its value is ignored.
const TEnumInfo& EnumInfoOf(TFx) {
  // Listed in the order of the enum, so that an enum value is the index of its name: fxC is 2.
  static constexpr std::array<std::string_view, 3> kLiterals{"fxA", "fxB", "fxC"};
  static const TEnumInfo info{"TFx", kLiterals};
  return info;
}

// Shared by all instances and never emptied here, so a test that looks at it must clear it first.
std::vector<std::string>& LoadedLog() {
  static std::vector<std::string> log;
  return log;
}

void TWidgetBase::Loaded() {
  // Taken before the inherited call, so it shows the state in which Loaded was entered.
  SawLoading = Loading();
  LoadedLog().push_back(Name());
  TComponent::Loaded();
}

TWidget::TWidget(TComponent* AOwner) : TWidgetBase(AOwner), FPic(std::make_unique<TBitmap>()) {}

const TClassInfo TWidgetBaseInfo =
    ClassInfo<TWidgetBase>("TWidgetBase", &TComponentInfo)
        .Bool("Hidden", &TWidgetBase::Hidden, &TWidgetBase::SetHidden, false)
        .Unpublished()
        .String("Caption", &TWidgetBase::Caption, &TWidgetBase::SetCaption, "");

// These defaults must equal the initial values of TWidget's fields. If Size started at 4 while 3
// stood here, an untouched widget would be written with a Size line. Label is given no default.
const TClassInfo TWidgetInfo = ClassInfo<TWidget>("TWidget", &TWidgetBaseInfo)
                                   .Int("Size", &TWidget::Size, &TWidget::SetSize, 3)
                                   .Republish("Hidden")
                                   .Enum("Fx", &TWidget::Fx, &TWidget::SetFx, fxA)
                                   .Set("Kinds", &TWidget::Kinds, &TWidget::SetKinds, TFxSet{fxA})
                                   .Color("Tint", &TWidget::Tint, &TWidget::SetTint, clRed)
                                   .Float("Ratio", &TWidget::Ratio, &TWidget::SetRatio, 1.0)
                                   .String("Label", &TWidget::Label, &TWidget::SetLabel)
                                   .Bitmap("Pic", &TWidget::Pic, &TWidget::SetPic)
                                   .Component("Buddy", &TWidget::Buddy, &TWidget::SetBuddy)
                                   .Event("OnPing", &TWidget::OnPing)
                                   .Operation("Reset", &TWidget::Reset);

// The 7 matches what TWidgetChild's constructor sets, and replaces the inherited default of 3 for
// this class.
const TClassInfo TWidgetChildInfo = ClassInfo<TWidgetChild>("TWidgetChild", &TWidgetInfo)
                                        .Republish("Size")
                                        .Default(7)
                                        .Operation("AddSize", &TWidget::AddSize);

void RegisterTestClasses() { RegisterClasses({&TWidgetBaseInfo, &TWidgetInfo, &TWidgetChildInfo}); }

}  // namespace lu::test_classes

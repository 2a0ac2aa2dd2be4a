/*
 * Builds the property, event and operation tables of the component, font, size constraint and
 * control classes. Each table is a chain of calls on ClassInfo that pairs a name with the
 * accessors behind it, and names its parent table or nullptr. Form code looks names up in these
 * tables and reaches the objects only through the paired accessors. Names and defaults thus decide
 * what form files may say, so renaming an entry breaks the forms that use it.
 */
#include "platform/streaming/RuntimeMetadata.hpp"

#include <array>
#include <string_view>

#include "platform/graphics/Font.hpp"
#include "platform/streaming/FormMetadata.hpp"

namespace lu {

// Font styles are streamed as sets; their literal table lives with the metadata that needs it.
const TEnumInfo& EnumInfoOf(TFontStyle) {
  // The position of a literal is its ordinal and, in a set, its bit: fsBold is bit 0 and
  // fsStrikeOut bit 3. The order must therefore follow the enumeration.
  static constexpr std::array<std::string_view, 4> kLiterals{"fsBold", "fsItalic", "fsUnderline", "fsStrikeOut"};
  // A function-local static is built on the first call, so a table under construction at program
  // start can already use it.
  static const TEnumInfo info{"TFontStyle", kLiterals};
  return info;
}
const TEnumInfo& EnumInfoOf(TFontPitch) {
  static constexpr std::array<std::string_view, 3> kLiterals{"fpDefault", "fpVariable", "fpFixed"};
  static const TEnumInfo info{"TFontPitch", kLiterals};
  return info;
}

// Objects in one source file are initialized from top to bottom, so each table stands above those
// that point to it. A modifier such as NotStored belongs to the property declared just before it;
// moving a line between the two attaches it to another property.
const TClassInfo TComponentInfo = ClassInfo<TComponent>("TComponent", nullptr)
                                      .String("Name", &TComponent::Name, &TComponent::SetName)
                                      .NotStored()
                                      .Int("Tag", &TComponent::Tag, &TComponent::SetTag, 0);

// TFont's own defaults are those of a new font (Tahoma 8 pt, clWindowText), so a control whose
// font was never touched writes nothing for it.
const TClassInfo TFontInfo =
    ClassInfo<TFont>("TFont", nullptr)
        .Int("Charset", &TFont::Charset, &TFont::SetCharset, DEFAULT_CHARSET)
        .Color("Color", &TFont::Color, &TFont::SetColor, clWindowText)
        .Int("Height", &TFont::Height, &TFont::SetHeight, -11)
        .String("Name", &TFont::Name, &TFont::SetName, "Tahoma")
        .Enum("Pitch", &TFont::Pitch, &TFont::SetPitch, fpDefault)
        .Int("Size", &TFont::Size, &TFont::SetSize)
        .NotStored()
        .Set("Style", &TFont::Style, &TFont::SetStyle, TFontStyles{});

// Reached through a control's Constraints property: "Constraints.MaxWidth" resolves Constraints in
// the control's table and MaxWidth in this one. With 0 as the default, a limit that is 0 counts as
// holding its default.
const TClassInfo TSizeConstraintsInfo =
    ClassInfo<TSizeConstraints>("TSizeConstraints", nullptr)
        .Int("MaxHeight", &TSizeConstraints::MaxHeight, &TSizeConstraints::SetMaxHeight, 0)
        .Int("MaxWidth", &TSizeConstraints::MaxWidth, &TSizeConstraints::SetMaxWidth, 0)
        .Int("MinHeight", &TSizeConstraints::MinHeight, &TSizeConstraints::SetMinHeight, 0)
        .Int("MinWidth", &TSizeConstraints::MinWidth, &TSizeConstraints::SetMinWidth, 0);

namespace {
// Hands out the control's font object itself, so a path such as "Font.Color" changes that font in
// place.
TFont* ControlFont(TControl& c) { return c.Font(); }
// These predicates are false while the matching Parent flag is on: the value then follows the
// parent, and storing it would present it as the control's own.
bool FontStored(const TControl& c) { return !c.ParentFont(); }
bool ColorStored(const TControl& c) { return !c.ParentColor(); }
bool ShowHintStored(const TControl& c) { return !c.ParentShowHint(); }
bool BiDiModeStored(const TControl& c) { return !c.ParentBiDiMode(); }
}  // namespace

// Left, Top, Width and Height carry no default, so HoldsDefault is false for them even at 0.
// Unpublished and Stored follow the property they qualify, and both may apply to one property, as
// with Font. A default given here must equal what a new control really holds; if the two differ, a
// value equal to the stated default is taken for untouched and the difference is lost. Events name
// a member directly instead of a getter and setter pair, and operations name a method to call.
const TClassInfo TControlInfo =
    ClassInfo<TControl>("TControl", &TComponentInfo)
        .Int("Left", &TControl::Left, &TControl::SetLeft)
        .Int("Top", &TControl::Top, &TControl::SetTop)
        .Int("Width", &TControl::Width, &TControl::SetWidth)
        .Int("Height", &TControl::Height, &TControl::SetHeight)
        .Int("Cursor", &TControl::Cursor, &TControl::SetCursor, crDefault)
        .String("Hint", &TControl::Hint, &TControl::SetHint, "")
        // Declared for heirs to republish.
        .Enum("Align", &TControl::Align, &TControl::SetAlign, alNone).Unpublished()
        .Set("Anchors", &TControl::Anchors, &TControl::SetAnchors, TAnchors{akLeft, akTop}).Unpublished()
        .Bool("AutoSize", &TControl::AutoSize, &TControl::SetAutoSize, false).Unpublished()
        .Enum("BiDiMode", &TControl::BiDiMode, &TControl::SetBiDiMode, bdLeftToRight).Unpublished()
        .Stored(BiDiModeStored)
        .String("Caption", &TControl::Caption, &TControl::SetCaption, "").Unpublished()
        .Color("Color", &TControl::Color, &TControl::SetColor, clWindow).Unpublished()
        .Stored(ColorStored)
        .Object("Constraints", &TControl::Constraints, &TSizeConstraintsInfo).Unpublished()
        .Int("DragCursor", &TControl::DragCursor, &TControl::SetDragCursor, crDrag).Unpublished()
        .Enum("DragKind", &TControl::DragKind, &TControl::SetDragKind, dkDrag).Unpublished()
        .Enum("DragMode", &TControl::DragMode, &TControl::SetDragMode, dmManual).Unpublished()
        .Bool("Enabled", &TControl::Enabled, &TControl::SetEnabled, true).Unpublished()
        .Object("Font", ControlFont, &TFontInfo).Unpublished()
        .Stored(FontStored)
        .Bool("ParentBiDiMode", &TControl::ParentBiDiMode, &TControl::SetParentBiDiMode, true).Unpublished()
        .Bool("ParentColor", &TControl::ParentColor, &TControl::SetParentColor, true).Unpublished()
        .Bool("ParentFont", &TControl::ParentFont, &TControl::SetParentFont, true).Unpublished()
        .Bool("ParentShowHint", &TControl::ParentShowHint, &TControl::SetParentShowHint, true).Unpublished()
        .Component("PopupMenu", &TControl::PopupMenu, &TControl::SetPopupMenu).Unpublished()
        .Component("Action", &TControl::Action, &TControl::SetAction).Unpublished()
        .Bool("ShowHint", &TControl::ShowHint, &TControl::SetShowHint, false).Unpublished()
        .Stored(ShowHintStored)
        .String("Text", &TControl::Text, &TControl::SetText, "").Unpublished()
        .Bool("Visible", &TControl::Visible, &TControl::SetVisible, true).Unpublished()
        .Event("OnClick", &TControl::OnClick).Unpublished()
        .Event("OnDblClick", &TControl::OnDblClick).Unpublished()
        .Event("OnMouseDown", &TControl::OnMouseDown).Unpublished()
        .Event("OnMouseEnter", &TControl::OnMouseEnter).Unpublished()
        .Event("OnMouseLeave", &TControl::OnMouseLeave).Unpublished()
        .Event("OnMouseMove", &TControl::OnMouseMove).Unpublished()
        .Event("OnMouseUp", &TControl::OnMouseUp).Unpublished()
        .Event("OnResize", &TControl::OnResize).Unpublished()
        .Operation("Repaint", &TControl::Repaint)
        .Operation("Invalidate", &TControl::Invalidate)
        .Operation("Update", &TControl::Update)
        .Operation("BringToFront", &TControl::BringToFront)
        .Operation("SendToBack", &TControl::SendToBack);

// TabOrder uses -1 as its default because 0 is a real position, the first; a control placed first
// is thus still told apart from one without a place.
const TClassInfo TWinControlInfo =
    ClassInfo<TWinControl>("TWinControl", &TControlInfo)
        .Int("TabOrder", &TWinControl::TabOrder, &TWinControl::SetTabOrder, -1).Unpublished()
        .Bool("TabStop", &TWinControl::TabStop, &TWinControl::SetTabStop, false).Unpublished()
        .Event("OnEnter", &TWinControl::OnEnter).Unpublished()
        .Event("OnExit", &TWinControl::OnExit).Unpublished()
        .Event("OnKeyDown", &TWinControl::OnKeyDown).Unpublished()
        .Event("OnKeyPress", &TWinControl::OnKeyPress).Unpublished()
        .Event("OnKeyUp", &TWinControl::OnKeyUp).Unpublished()
        .Operation("SetFocus", &TWinControl::SetFocus);

const TClassInfo TCustomControlInfo = ClassInfo<TCustomControl>("TCustomControl", &TWinControlInfo);
// Hangs directly below TControlInfo, so TabOrder, TabStop, the key events and SetFocus are not
// among its inherited entries, unlike those of TCustomControlInfo.
const TClassInfo TGraphicControlInfo = ClassInfo<TGraphicControl>("TGraphicControl", &TControlInfo);

// Only passes the call on; none of the tables above is registered here by itself.
void RegisterRuntimeClasses() { RegisterFormClasses(); }

}  // namespace lu

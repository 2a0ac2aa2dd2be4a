/*
 * Describes the form classes to the streaming system as data: each entry ties a published name to
 * accessors of TCustomForm or republishes a name without giving any. TFormInfo adds no entries and
 * names TCustomFormInfo as its base, so a new form property belongs in the TCustomForm chain.
 * RegisterFormClasses then hands TFormInfo to the class registry.
 */
#include "platform/streaming/FormMetadata.hpp"

#include "platform/runtime/Forms.hpp"
#include "platform/streaming/RuntimeMetadata.hpp"

namespace lu {

// An explicit specialisation must be declared before the first use that would instantiate it, so
// these two stay above the property chain.
template <>
struct TEventTypeName<TCloseEvent> {
  static std::string Get() { return "TCloseEvent"; }
};
template <>
struct TEventTypeName<TCloseQueryEvent> {
  static std::string Get() { return "TCloseQueryEvent"; }
};

namespace {
// A form has no parent to take its colour and font from, so a form file always says them.
bool AlwaysStored(const TCustomForm&) { return true; }
// Used for Width and Height: the size is stored as ClientWidth and ClientHeight, and storing both
// would state it twice.
bool NeverStored(const TCustomForm&) { return false; }
}  // namespace

// Stored and Default qualify the entry just before them, so they must move together with it. The
// order of entries matters as well, as the note at BorderStyle shows. The last argument of entries
// such as KeyPreview or Position is the default value; ClientHeight and ClientWidth give none.
const TClassInfo TCustomFormInfo =
    ClassInfo<TCustomForm>("TCustomForm", &TCustomControlInfo)
        .Republish("Width").Stored(NeverStored)
        .Republish("Height").Stored(NeverStored)
        .Component("ActiveControl", &TCustomForm::ActiveControl, &TCustomForm::SetActiveControl)
        .Republish("Align")
        .Republish("Anchors")
        .Bool("AutoScroll", &TCustomForm::AutoScroll, &TCustomForm::SetAutoScroll, false)
        .Republish("AutoSize")
        .Republish("BiDiMode")
        .Set("BorderIcons", &TCustomForm::BorderIcons, &TCustomForm::SetBorderIcons,
             TBorderIcons{biSystemMenu, biMinimize, biMaximize})
        // The frame comes before the client size, so the size is taken with the final frame.
        .Enum("BorderStyle", &TCustomForm::BorderStyle, &TCustomForm::SetBorderStyle, bsSizeable)
        .Republish("Caption")
        .Int("ClientHeight", &TCustomForm::ClientHeight, &TCustomForm::SetClientHeight)
        .Int("ClientWidth", &TCustomForm::ClientWidth, &TCustomForm::SetClientWidth)
        .Republish("Color").Stored(AlwaysStored)
        .Republish("Constraints")
        .Bool("DoubleBuffered", &TCustomForm::DoubleBuffered, &TCustomForm::SetDoubleBuffered, false)
        .Republish("DragKind")
        .Republish("DragMode")
        .Republish("Enabled")
        .Republish("Font").Stored(AlwaysStored)
        .Bool("KeyPreview", &TCustomForm::KeyPreview, &TCustomForm::SetKeyPreview, false)
        .Republish("ParentBiDiMode")
        .Republish("ParentFont").Default(false)
        .Enum("Position", &TCustomForm::Position, &TCustomForm::SetPosition, poDesigned)
        .Republish("PopupMenu")
        .Bool("ScreenSnap", &TCustomForm::ScreenSnap, &TCustomForm::SetScreenSnap, false)
        .Int("SnapBuffer", &TCustomForm::SnapBuffer, &TCustomForm::SetSnapBuffer, kDefaultSnapBuffer)
        .Republish("ShowHint")
        .Republish("Visible").Default(false)
        .Event("OnActivate", &TCustomForm::OnActivate)
        .Republish("OnClick")
        .Event("OnClose", &TCustomForm::OnClose)
        .Event("OnCloseQuery", &TCustomForm::OnCloseQuery)
        .Event("OnCreate", &TCustomForm::OnCreate)
        .Republish("OnDblClick")
        .Event("OnDeactivate", &TCustomForm::OnDeactivate)
        .Event("OnDestroy", &TCustomForm::OnDestroy)
        .Event("OnHide", &TCustomForm::OnHide)
        .Republish("OnKeyDown")
        .Republish("OnKeyPress")
        .Republish("OnKeyUp")
        .Republish("OnMouseDown")
        .Republish("OnMouseMove")
        .Republish("OnMouseUp")
        .Republish("OnResize")
        .Event("OnShow", &TCustomForm::OnShow)
        .Operation("Show", &TCustomForm::Show)
        .Operation("Hide", &TCustomForm::Hide)
        .Operation("Close", &TCustomForm::Close);

// Defined after its base, so within this translation unit the base is initialised first.
const TClassInfo TFormInfo = ClassInfo<TForm>("TForm", &TCustomFormInfo);

// TCustomFormInfo is not in the list; it is linked only as the base of TFormInfo.
void RegisterFormClasses() { RegisterClasses({&TFormInfo}); }

}  // namespace lu

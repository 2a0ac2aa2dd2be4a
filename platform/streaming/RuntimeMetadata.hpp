#pragma once
// Metadata tables of the platform's own classes.
//
// TComponent publishes Name (written in the object's header, so never as a property) and Tag.
// TControl publishes Left, Top, Width, Height, Cursor and Hint, and declares the rest of what
// every control has (Visible, Enabled, Align, Anchors, AutoSize, Constraints, Font, ParentFont,
// Color, ParentColor, Caption, Text, ShowHint, ParentShowHint, DragCursor, DragKind, DragMode,
// BiDiMode, ParentBiDiMode, PopupMenu and the events OnClick, OnDblClick, OnMouseDown,
// OnMouseUp, OnMouseMove, OnMouseEnter, OnMouseLeave, OnResize) for heirs to republish.
// TWinControl declares TabOrder, TabStop, OnKeyDown, OnKeyUp, OnKeyPress, OnEnter and OnExit the
// same way; TCustomControl and TGraphicControl add nothing and exist to be named as parents.
// Operations: Repaint, Invalidate, Update, BringToFront, SendToBack on every control; SetFocus on
// windowed controls.
#include "platform/runtime/Controls.hpp"
#include "platform/streaming/ClassInfo.hpp"

namespace lu {

template <>
struct TEventTypeName<TMouseEvent> {
  static std::string Get() { return "TMouseEvent"; }
};
template <>
struct TEventTypeName<TMouseMoveEvent> {
  static std::string Get() { return "TMouseMoveEvent"; }
};
template <>
struct TEventTypeName<TKeyEvent> {
  static std::string Get() { return "TKeyEvent"; }
};
template <>
struct TEventTypeName<TKeyPressEvent> {
  static std::string Get() { return "TKeyPressEvent"; }
};

extern const TClassInfo TComponentInfo;
extern const TClassInfo TFontInfo;
extern const TClassInfo TSizeConstraintsInfo;
extern const TClassInfo TControlInfo;
extern const TClassInfo TWinControlInfo;
extern const TClassInfo TCustomControlInfo;
extern const TClassInfo TGraphicControlInfo;

// Registers the platform's creatable classes with the class registry. Idempotent; the form
// reader and writer call it before they look up a class.
void RegisterRuntimeClasses();

}  // namespace lu

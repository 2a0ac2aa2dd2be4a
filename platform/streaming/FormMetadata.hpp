#pragma once
// Metadata of the form classes. TCustomForm publishes what a form file of the component library
// holds for a form: Left, Top, BorderIcons, BorderStyle, Caption, ClientHeight and ClientWidth
// (always stored, after the border style so that the client size is taken with the final frame;
// Width and Height are published for reading but not stored), Color, Font, ParentFont, Position, ScreenSnap, SnapBuffer,
// DoubleBuffered, AutoScroll, AutoSize, Visible, Enabled and the events OnCreate, OnDestroy,
// OnShow, OnHide, OnClose, OnClick, mouse and key events.
#include "platform/streaming/ClassInfo.hpp"

namespace lu {

extern const TClassInfo TCustomFormInfo;
extern const TClassInfo TFormInfo;

// Registers TForm and the other creatable platform classes (idempotent).
void RegisterFormClasses();

}  // namespace lu

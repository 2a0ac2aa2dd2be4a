#pragma once
// Whether a paint reaches the whole of a fading control. A fade takes its step in a paint; a paint
// that reaches only part of the control (a window uncovered in part) must take none, or the rest
// of the control would go on showing the step before. Such a paint shows the frame as it stands
// and asks for the whole control, whose paint then takes the step everywhere at once.
namespace lu {

class TCustomControl;

// True when the canvas clip of the paint under way covers every pixel of Control that shows on its
// form (its surface clip cut to the form's surface): a control partly off its form is reached whole
// when all of it that shows is painted. Judge it before the paint may resize the control.
bool PaintReachesWholeControl(TCustomControl& Control);

}  // namespace lu

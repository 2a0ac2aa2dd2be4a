#pragma once
// The showcase without a display: the player runs on the headless back-end with its virtual
// clock, a script of real input (hover, press, drags, a folder scan, a change of track) drives it,
// and after each step the desktop around the form is written as a PNG frame, the cursor drawn
// in, so a drag shows the form where it went. Last comes one contact sheet of all the frames.
#include <string>

namespace lu::showcase {

// Writes OutDir/frame-NN.png and OutDir/contact-sheet.png; the folder scanned on the way is made
// in OutDir/Evening Set. Returns the process exit status and reports failures on stderr.
int RunTour(const std::string& FormFile, const std::string& OutDir);

}  // namespace lu::showcase

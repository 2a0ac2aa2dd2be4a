#pragma once
// Window shapes for the X Shape extension: a region's rectangles as XRectangles and the ordering
// the server may assume. The server rejects a list that breaks the ordering it is told, so the
// ordering is checked here rather than trusted.
#include <X11/Xlib.h>

#include <vector>

#include "platform/core/Types.hpp"

namespace lu {

struct TShapeRectangles {
  std::vector<XRectangle> Rects;
  int Ordering = 0;  // YXBanded when the list is y-x banded, else Unsorted
};

// Drops empty rectangles, clips the rest to the 16-bit coordinates XRectangle holds (a window is
// never larger), and reports YXBanded when, in list order, rectangles of one band share top and
// height and run left to right without overlap, and each band lies below the one before.
TShapeRectangles ToShapeRectangles(const std::vector<TRect>& Rects);

}  // namespace lu

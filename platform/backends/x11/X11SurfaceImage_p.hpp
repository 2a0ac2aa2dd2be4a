#pragma once
// What a window shows: an X image of the window's client size holding the converted surface.
// Presenting converts only the dirty part into it and sends that part; an Expose is answered
// from it alone, so the controls are not asked to paint again. The image lives in shared memory
// when the server offers MIT-SHM and runs on this machine, else in ordinary memory sent with
// XPutImage.
#include <X11/Xlib.h>
#include <X11/extensions/XShm.h>

#include "platform/backends/x11/X11PixelFormat.hpp"
#include "platform/core/Types.hpp"
#include "platform/core/Visibility.hpp"

LUMIRA_INTERNAL_BEGIN
namespace lu {

class TBitmap;

struct TX11VisualInfo {
  Visual* TheVisual = nullptr;
  int Depth = 0;
};

class TX11SurfaceImage {
 public:
  TX11SurfaceImage() = default;
  ~TX11SurfaceImage();
  TX11SurfaceImage(const TX11SurfaceImage&) = delete;
  TX11SurfaceImage& operator=(const TX11SurfaceImage&) = delete;

  // Drops the current image and makes one of Width x Height (at least 1 x 1), in shared memory
  // when *UseShm; clears *UseShm when the server cannot attach the segment, so later images go
  // without. False when no image could be made at all.
  bool Create(Display* Dpy, const TX11VisualInfo& Visual, std::int32_t Width, std::int32_t Height, bool* UseShm);
  void Release();

  bool Valid() const { return FImage != nullptr; }
  std::int32_t Width() const { return FImage ? FImage->width : 0; }
  std::int32_t Height() const { return FImage ? FImage->height : 0; }
  bool Shared() const { return FShared; }

  // Converts Area of Surface (which has the image's size) into the image.
  void Update(const TBitmap& Surface, const TRect& Area);
  // Sends Area of the image to the window.
  void Put(Window Target, GC Gc, const TRect& Area);

 private:
  // The server reads a shared image after the request has gone out; writing into it again must
  // wait until it has.
  void WaitUntilServerRead();

  Display* FDpy = nullptr;
  XImage* FImage = nullptr;
  XShmSegmentInfo FShm{};
  bool FShared = false;
  bool FServerMayBeReading = false;
  TX11PixelLayout FLayout;
  TSurfaceConverter FConvert = nullptr;
};

}  // namespace lu

LUMIRA_INTERNAL_END

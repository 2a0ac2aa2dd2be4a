/*
 * Keeps an X image, fills it from a bitmap and sends parts of it to a window. Create comes first:
 * it picks the memory and the converter for the image's pixel layout. Update then writes converted
 * pixels and Put sends them. After a shared Put the server may still be reading, so a flag makes
 * the next Update wait. Release undoes either kind of memory, and both Create and the destructor
 * run it.
 */
#include "platform/backends/x11/X11SurfaceImage_p.hpp"

#include <X11/Xutil.h>
#include <sys/ipc.h>
#include <sys/shm.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>

#include "platform/backends/x11/X11Errors_p.hpp"
#include "platform/graphics/Bitmap.hpp"

namespace lu {

// The display must still be open here, since releasing a shared image talks to the server.
TX11SurfaceImage::~TX11SurfaceImage() { Release(); }

void TX11SurfaceImage::Release() {
  if (FImage == nullptr) return;
  if (FShared) {
    XShmDetach(FDpy, &FShm);
    XSync(FDpy, False);  // the server lets go of the segment before we do
    shmdt(FShm.shmaddr);
    // XDestroyImage would pass this pointer to free, but it came from shmat.
    FImage->data = nullptr;
  }
  XDestroyImage(FImage);  // frees the pixels of an unshared image, which came from calloc
  FImage = nullptr;
  FShared = false;
  FServerMayBeReading = false;
  FShm = XShmSegmentInfo{};
}

bool TX11SurfaceImage::Create(Display* Dpy, const TX11VisualInfo& Visual, std::int32_t Width,
                              std::int32_t Height, bool* UseShm) {
  Release();
  FDpy = Dpy;
  const auto w = static_cast<unsigned>(std::max(1, Width));
  const auto h = static_cast<unsigned>(std::max(1, Height));
  if (*UseShm) {
    FImage = XShmCreateImage(Dpy, Visual.TheVisual, static_cast<unsigned>(Visual.Depth), ZPixmap, nullptr, &FShm, w, h);
    if (FImage != nullptr) {
      const std::size_t bytes = static_cast<std::size_t>(FImage->bytes_per_line) * h;
      FShm.shmid = shmget(IPC_PRIVATE, bytes, IPC_CREAT | 0600);
      // shmat reports failure as -1 and not as null, so a failed shmget is folded into the same
      // value.
      void* address = FShm.shmid >= 0 ? shmat(FShm.shmid, nullptr, 0) : reinterpret_cast<void*>(-1);
      bool attached = false;
      if (address != reinterpret_cast<void*>(-1)) {
        FShm.shmaddr = FImage->data = static_cast<char*>(address);
        FShm.readOnly = False;
        TX11ErrorTrap trap(Dpy);
        // A server that refuses the segment answers with an X error, which the return value does
        // not show, so the trap is asked as well.
        attached = XShmAttach(Dpy, &FShm) && !trap.Failed();
        if (!attached) shmdt(address);
      }
      // Marked for removal now, the segment goes away with its last user, even after a crash.
      if (FShm.shmid >= 0) shmctl(FShm.shmid, IPC_RMID, nullptr);
      if (attached) {
        FShared = true;
      } else {
        // With FImage null again, the code below makes an ordinary image instead.
        FImage->data = nullptr;
        XDestroyImage(FImage);
        FImage = nullptr;
        FShm = XShmSegmentInfo{};
        *UseShm = false;
      }
    } else {
      *UseShm = false;
    }
  }
  if (FImage == nullptr) {
    // A line length of 0 lets Xlib work out bytes_per_line from the 32-bit padding: 3 pixels of 16
    // bits take 6 bytes, rounded up to 8.
    FImage = XCreateImage(Dpy, Visual.TheVisual, static_cast<unsigned>(Visual.Depth), ZPixmap, 0, nullptr, w, h, 32, 0);
    if (FImage == nullptr) return false;
    FImage->data = static_cast<char*>(std::calloc(static_cast<std::size_t>(FImage->bytes_per_line), h));
    if (FImage->data == nullptr) {
      XDestroyImage(FImage);
      FImage = nullptr;
      return false;
    }
  } else {
    std::memset(FImage->data, 0, static_cast<std::size_t>(FImage->bytes_per_line) * h);
  }
  // Taken from the image because the depth does not give the pixel size: depth 24 often comes with
  // 32 bits per pixel.
  FLayout.BitsPerPixel = FImage->bits_per_pixel;
  FLayout.RedMask = static_cast<std::uint32_t>(FImage->red_mask);
  FLayout.GreenMask = static_cast<std::uint32_t>(FImage->green_mask);
  FLayout.BlueMask = static_cast<std::uint32_t>(FImage->blue_mask);
  FLayout.MsbFirst = FImage->byte_order == MSBFirst;
  FConvert = SurfaceConverterFor(FLayout);
  return true;
}

void TX11SurfaceImage::WaitUntilServerRead() {
  if (!FServerMayBeReading) return;
  // XSync returns once the server has handled all earlier requests, the last put among them.
  XSync(FDpy, False);
  FServerMayBeReading = false;
}

void TX11SurfaceImage::Update(const TBitmap& Surface, const TRect& Area) {
  // A surface of another size is ignored until Create has made an image to match.
  if (FImage == nullptr || Surface.Width() != Width() || Surface.Height() != Height()) return;
  WaitUntilServerRead();
  FConvert(Surface, Area, reinterpret_cast<std::uint8_t*>(FImage->data),
           static_cast<std::size_t>(FImage->bytes_per_line), FLayout);
}

void TX11SurfaceImage::Put(Window Target, GC Gc, const TRect& Area) {
  if (FImage == nullptr) return;
  const TRect r = IntersectRects(Area, TRect{0, 0, Width(), Height()});
  if (r.IsEmpty()) return;
  const auto w = static_cast<unsigned>(r.Width());
  const auto h = static_cast<unsigned>(r.Height());
  if (FShared) {
    // The last argument asks for no completion event; the flag set below stands in for it.
    XShmPutImage(FDpy, Target, Gc, FImage, r.Left, r.Top, r.Left, r.Top, w, h, False);
    FServerMayBeReading = true;
  } else {
    // Xlib copies the pixels out before returning, so the image may be written again at once.
    XPutImage(FDpy, Target, Gc, FImage, r.Left, r.Top, r.Left, r.Top, w, h);
  }
}

}  // namespace lu

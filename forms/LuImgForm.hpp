#pragma once
// TLuImgForm: a skin for the form that owns it. Constructing one makes the form borderless,
// centred on the desktop and snapping to the screen edges; the form then takes the size of
// Picture, is cut to the picture's pixels that do not match TransParentColor, shows the picture
// with Caption and Icon drawn on it, and follows the mouse while the left button is held on the
// skin.
//
// The shape is applied when the form has been read (Loaded), when TransParentColor changes and by
// LoadNewImage; setting Picture alone resizes the form but keeps its old shape.
//
// FBuffer is the copy of Picture that the control shows, with the caption and icon drawn over it
// (in FFrame) at every paint. Only the setters that call DrawToBuffer copy the picture again, so
// changes made to Picture in place (through GetPic) show once one of them runs.
#include <cstdint>
#include <memory>
#include <string>

#include "platform/graphics/Bitmap.hpp"
#include "platform/graphics/Color.hpp"
#include "platform/graphics/Icon.hpp"
#include "platform/runtime/Controls.hpp"
#include "types/LuTypes.hpp"

namespace lu {

class TClassInfo;

class TLuImgForm : public TGraphicControl {
 public:
  // AOwner must be a form: anything else (nullptr included) raises EInvalidCast.
  explicit TLuImgForm(TComponent* AOwner);
  ~TLuImgForm() override;
  std::string ClassName() const override { return "TLuImgForm"; }

  // Published properties.
  // The control's own click handler, called with a nil sender when a left press on the skin is
  // released inside it. Not changed while the left button is held on the control.
  const TNotifyEvent& OnClick() const { return FOnClick; }
  void SetClicked(TNotifyEvent Value);
  // At design time the control shows a 25 x 25 outline unless this is on.
  bool DesignTimeApply() const { return FDesignTimeApply; }
  void SetCoverForm(bool Value);
  // On: a caption wider than the control is drawn from x = 6 on one line ending in an ellipsis.
  bool WordWrap() const { return FWordWrap; }
  void SetWordWrap(bool Value);
  const std::string& Caption() const { return FCaption; }
  void SetCaption(const std::string& Value);
  std::int32_t CaptionX() const { return FCaptionX; }
  void SetCaptionX(std::int32_t Value);
  std::int32_t CaptionY() const { return FCaptionY; }
  void SetCaptionY(std::int32_t Value);
  // Room kept before the caption while there is an icon; the icon itself is drawn in its own
  // size at (CaptionX, CaptionY).
  std::int32_t IconSize() const { return FIconSize; }
  void SetIconSize(std::int32_t Value);
  // The control's own icon and picture; both getters request a repaint, as what the caller does
  // with them is meant to show.
  TIcon* GetPicIcon();
  // Copies Value (nullptr empties); a non-empty icon sets IconSize to its width.
  void SetPicIcon(const TIcon* Value);
  TBitmap* GetPic();
  // Copies Value, moves the control behind its siblings and, for a non-empty picture, to (0, 0),
  // gives the form the picture's size and makes the picture pf24bit. The shape is not touched.
  void SetPic(const TBitmap* Value);
  TColor TransParentColor() const { return FTransParentColor; }
  // A new key colour reshapes the form at once.
  void SetFTransParentColor(TColor Value);

  // Loads a skin from a BMP file: the picture as SetPic, then the shape. A file that cannot be
  // read raises the platform's error and changes nothing.
  void LoadNewImage(const std::string& FileName);

  TLuMouseStates MouseState() const { return FMouseState; }

 protected:
  void Loaded() override;
  void Paint() override;
  void WndProc(TMessage& Message) override;
  void MouseDown(TMouseButton Button, TShiftState Shift, std::int32_t X, std::int32_t Y) override;
  void MouseUp(TMouseButton Button, TShiftState Shift, std::int32_t X, std::int32_t Y) override;
  virtual void WMEraseBkgnd(TMessage& Message);
  virtual void WMSize(TMessage& Message);

 private:
  void DrawToBuffer();
  void DoPaint();
  void DoResize();
  void PaintCaption(TCanvas& Canvas);
  void PaintIcon(TCanvas& Canvas);
  void PaintOutline();
  void PicChanged(TObject* Sender);
  void SetProperties(TBitmap& Bitmap);

  TLuMouseStates FMouseState = emUp;
  std::unique_ptr<TBitmap> FBuffer;
  std::unique_ptr<TBitmap> FFrame;  // FBuffer with caption and icon, composed at each paint
  std::unique_ptr<TBitmap> FPicture;
  std::unique_ptr<TIcon> FIcon;
  std::string FCaption;
  std::int32_t FCaptionX = 7;
  std::int32_t FCaptionY = 4;
  std::int32_t FIconSize = 16;
  bool FWordWrap = true;
  bool FDesignTimeApply = false;
  TColor FTransParentColor = clFuchsia;
  TNotifyEvent FOnClick;
  TCustomForm* FForm = nullptr;
};

extern const TClassInfo TLuImgFormInfo;

namespace LuImgForm {
// Places TLuImgForm on the "LumiraVCL" palette page.
void Register();
}  // namespace LuImgForm

}  // namespace lu

#pragma once
// TLuImgBtn: a push button drawn from pictures. ImageOut shows while the mouse is away, ImageOver
// while it hovers, ImageDown while the left button or Space holds it; an icon and a centred
// caption are drawn on top. With FadeEnable, entering cross-fades from ImageOut to ImageOver and
// leaving back, through the fade of TLuFadeImgBase.
//
// Input handlers only record FMouseState and mark it changed; the next paint rebuilds the frame
// and the fade pictures for it (PaintIt). Icon and caption are drawn over a copy of the frame at
// every paint, so changing them leaves the frame, and the picture of the state, as it is.
#include <cstdint>
#include <memory>
#include <string>

#include "fade/LuFadeImgBase.hpp"
#include "platform/graphics/Bitmap.hpp"
#include "platform/graphics/Icon.hpp"
#include "types/LuTypes.hpp"

namespace lu {

class TClassInfo;

class TLuImgBtn : public TLuFadeImgBase {
 public:
  explicit TLuImgBtn(TComponent* AOwner);
  ~TLuImgBtn() override;
  std::string ClassName() const override { return "TLuImgBtn"; }

  // Published properties. Fields written directly take effect at the next paint.
  bool LockSize() const { return FLockSize; }
  void SetLockSize(bool Value) { FLockSize = Value; }
  // The button's own click handler, called with a nil sender. Kept while the button is held down.
  const TNotifyEvent& OnClick() const { return FOnClick; }
  void SetClicked(TNotifyEvent Value);
  std::int32_t MarginWidth() const { return FMarginWidth; }
  void SetMarginWidth(std::int32_t Value) { FMarginWidth = Value; }
  std::int32_t MarginHeight() const { return FMarginHeight; }
  void SetMarginHeight(std::int32_t Value) { FMarginHeight = Value; }
  bool WordWrap() const { return FWordWrap; }
  void SetWordWrap(bool Value);
  const std::string& Caption() const { return FCaption; }
  void SetCaption(const std::string& Value);
  bool Transparent() const { return FTransparent; }
  // Stores without comparing and flags the state pictures and the fade bitmaps.
  void SetTransparent(bool Value);
  bool FadeEnable() const { return FFadeEnable; }
  void SetFadeEnable(bool Value) { FFadeEnable = Value; }
  bool FadeUponLoad() const { return FFadeUponLoad; }
  void SetFadeUponLoad(bool Value) { FFadeUponLoad = Value; }
  TIcon* GetPicImgIcon();
  void SetPicImgIcon(const TIcon* Value);
  TBitmap* GetPicBmpIcon();
  void SetPicBmpIcon(const TBitmap* Value);
  std::int32_t IconDownXPos() const { return FIconDownXPos; }
  void SetIconDownXPos(std::int32_t Value) { FIconDownXPos = Value; }
  std::int32_t IconDownYPos() const { return FIconDownYPos; }
  void SetIconDownYPos(std::int32_t Value) { FIconDownYPos = Value; }
  std::int32_t IconOverXPos() const { return FIconOverXPos; }
  void SetIconOverXPos(std::int32_t Value) { FIconOverXPos = Value; }
  std::int32_t IconOverYPos() const { return FIconOverYPos; }
  void SetIconOverYPos(std::int32_t Value) { FIconOverYPos = Value; }
  // The state pictures read back as the button's own bitmaps; setting one copies Value.
  TBitmap* GetPicOut();
  void SetPicOut(const TBitmap* Value);
  TBitmap* GetPicOver();
  void SetPicOver(const TBitmap* Value);
  TBitmap* GetPicDown();
  void SetPicDown(const TBitmap* Value);

  TLuMouseStates MouseState() const { return FMouseState; }

  // Requests made while a paint rebuilds the bitmaps for a new state are dropped (see PaintIt).
  void Invalidate() override;

 protected:
  void Loaded() override;
  void Paint() override;
  void KeyDown(std::uint16_t& Key, TShiftState Shift) override;
  void KeyUp(std::uint16_t& Key, TShiftState Shift) override;
  void MouseDown(TMouseButton Button, TShiftState Shift, std::int32_t X, std::int32_t Y) override;
  void MouseUp(TMouseButton Button, TShiftState Shift, std::int32_t X, std::int32_t Y) override;
  void WMSize(TMessage& Message) override;
  void CMMouseEnter(TMessage& Message) override;
  void CMMouseLeave(TMessage& Message) override;
  void WMKillFocus(TMessage& Message) override;
  void WMSetFocus(TMessage& Message) override;

 private:
  void PaintIt();
  void RebuildForState();
  void PaintIcon(TCanvas& Canvas);
  void PaintCaption(TCanvas& Canvas);
  void SetIconCentered();
  void SetProperties(TBitmap& Bitmap);
  void PicChanged(TObject* Sender);
  void MarkState(TLuMouseStates State);
  // The icon that is drawn: the .ico one when it has an image, else the bitmap one, else none.
  const TGraphic* CurrentIcon() const;

  TLuMouseStates FMouseState = emUp;
  std::unique_ptr<TBitmap> FImageOut;
  std::unique_ptr<TBitmap> FImageOver;
  std::unique_ptr<TBitmap> FImageDown;
  std::unique_ptr<TIcon> FImageIconIco;
  std::unique_ptr<TBitmap> FImageIconBmp;
  std::int32_t FIconX = 0;
  std::int32_t FIconY = 0;
  std::int32_t FIconDownXPos = 0;
  std::int32_t FIconDownYPos = 1;
  std::int32_t FIconOverXPos = 0;
  std::int32_t FIconOverYPos = 0;
  std::int32_t FMarginWidth = 3;
  std::int32_t FMarginHeight = 3;
  std::string FCaption;
  bool FTransparent = false;
  bool FFadeUponLoad = false;
  bool FWordWrap = true;
  bool FLockSize = true;
  bool FFadeEnable = false;
  bool FStateChanged = true;
  bool FRebuilding = false;
  TNotifyEvent FOnClick;
  // The frame with icon and caption drawn on it, as the last paint showed it.
  std::unique_ptr<TBitmap> FShownBmp;
};

extern const TClassInfo TLuImgBtnInfo;

namespace LuImgBtn {
// Places TLuImgBtn on the "LumiraVCL" palette page.
void Register();
}  // namespace LuImgBtn

}  // namespace lu

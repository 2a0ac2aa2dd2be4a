#pragma once
// TLuImgCheckBox: a check box drawn from five pictures (checked, checked while hovered,
// unchecked, unchecked while hovered, pressed) with a caption to the right of the picture that
// turns TextOverColor while the mouse is over it. With FadeEnable the plain and the hovered
// picture of the current value cross-fade through the fade of TLuFadeImgBase.
//
// The box sizes itself at every paint: its width covers picture, TextSpacing and caption, its
// height the taller of picture and caption. The caption is drawn straight onto the control's
// canvas, never into the frame. Input handlers record FCheckState and FMouseState and mark them
// changed; the next paint rebuilds the frame and the fade pictures for them.
#include <cstdint>
#include <memory>
#include <string>

#include "fade/LuFadeImgBase.hpp"
#include "platform/graphics/Bitmap.hpp"
#include "platform/graphics/Color.hpp"
#include "types/LuTypes.hpp"

namespace lu {

class TClassInfo;

class TLuImgCheckBox : public TLuFadeImgBase {
 public:
  explicit TLuImgCheckBox(TComponent* AOwner);
  ~TLuImgCheckBox() override;
  std::string ClassName() const override { return "TLuImgCheckBox"; }

  // Published properties.
  // The box's own click handler, called with a nil sender after a mouse click has flipped
  // Checked. Kept while the box is pressed.
  const TNotifyEvent& OnClick() const { return FOnClick; }
  void SetClicked(TNotifyEvent Value);
  bool FadeEnable() const { return FFadeEnable; }
  void SetFadeEnable(bool Value) { FFadeEnable = Value; }
  bool FadeUponLoad() const { return FFadeUponLoad; }
  void SetFadeUponLoad(bool Value) { FFadeUponLoad = Value; }
  bool Transparent() const { return FTransparent; }
  void SetTransparent(bool Value);
  bool Checked() const { return FChecked; }
  // Stores without comparing; the next paint shows the picture of the new value.
  void SetChecked(bool Value);
  const std::string& Caption() const { return FCaption; }
  void SetCaption(const std::string& Value);
  std::int32_t TextSpacing() const { return FTextSpacing; }
  void SetTextSpacing(std::int32_t Value);
  TColor TextOverColor() const { return FTextOverColor; }
  void SetTextOverColor(TColor Value);
  TBitmap* GetPicChk();
  void SetPicChk(const TBitmap* Value);
  TBitmap* GetPicChkOver();
  void SetPicChkOver(const TBitmap* Value);
  TBitmap* GetPicUnChk();
  void SetPicUnChk(const TBitmap* Value);
  TBitmap* GetPicUnChkOver();
  void SetPicUnChkOver(const TBitmap* Value);
  TBitmap* GetPicDown();
  void SetPicDown(const TBitmap* Value);
  std::int32_t ImgY() const { return FImgY; }
  void SetYImage(std::int32_t Value);

  TLuCheckStates CheckState() const { return FCheckState; }
  TLuMouseStates MouseState() const { return FMouseState; }

  // Requests made while a paint rebuilds the bitmaps for a new state are dropped (see Paint).
  void Invalidate() override;

 protected:
  void Loaded() override;
  void Paint() override;
  void MouseDown(TMouseButton Button, TShiftState Shift, std::int32_t X, std::int32_t Y) override;
  void MouseUp(TMouseButton Button, TShiftState Shift, std::int32_t X, std::int32_t Y) override;
  void KeyDown(std::uint16_t& Key, TShiftState Shift) override;
  void KeyUp(std::uint16_t& Key, TShiftState Shift) override;
  void WMSize(TMessage& Message) override;
  void CMEnabledChanged(TMessage& Message) override;
  void CMMouseEnter(TMessage& Message) override;
  void CMMouseLeave(TMessage& Message) override;
  void WMKillFocus(TMessage& Message) override;
  void WMSetFocus(TMessage& Message) override;

 private:
  void RebuildForState();
  // The frame takes the picture FCheckState rests on (none for ecDown), when it has one.
  void ShowRestingPicture();
  // The picture FCheckState shows at rest: a hovered state without its picture shows the plain
  // picture of the value instead; nullptr for ecDown, which keeps what the frame holds.
  const TBitmap* RestingPicture() const;
  // Draws the caption after the picture (Offset further right) and returns its height.
  std::int32_t DrawText(std::int32_t Offset);
  void MeasurePictures();
  void SetProperties(TBitmap& Bitmap);
  void PicChanged(TObject* Sender);
  void MarkState() { FStateChanged = true; }
  TLuCheckStates PlainState() const { return FChecked ? ecCheck : ecUnCheck; }
  TLuCheckStates HoveredState() const { return FChecked ? ecCheckOver : ecUnCheckOver; }

  TLuCheckStates FCheckState = ecCheckOver;
  TLuMouseStates FMouseState = emLeave;
  std::unique_ptr<TBitmap> FImgCheck;
  std::unique_ptr<TBitmap> FImgCheckOver;
  std::unique_ptr<TBitmap> FImgUnCheck;
  std::unique_ptr<TBitmap> FImgUnCheckOver;
  std::unique_ptr<TBitmap> FImgDown;
  TColor FTextOverColor = clRed;
  bool FFadeUponLoad = false;
  bool FTransparent = false;
  bool FChecked = true;
  bool FDesigning = false;
  bool FCaptionFromText = true;
  bool FFadeEnable = false;
  bool FStateChanged = true;
  // Set by SetChecked: the next paint that rebuilds nothing shows the picture of the new value.
  bool FValueChanged = false;
  bool FRebuilding = false;
  TNotifyEvent FOnClick;
  std::string FCaption;
  std::int32_t FTextWidth = 0;
  std::int32_t FTextSpacing = 6;
  std::int32_t FImgWidth = 0;
  std::int32_t FImgHeight = 0;
  std::int32_t FImgY = 0;
};

extern const TClassInfo TLuImgCheckBoxInfo;

namespace LuImgCheckBox {
// Places TLuImgCheckBox on the "LumiraVCL" palette page.
void Register();
}  // namespace LuImgCheckBox

}  // namespace lu

/*
 * Paints a progress bar from a back picture and a front picture, both tiled along the bar. The
 * value model turns the position into a filled width, and the picture helper owns the pictures and
 * the tiles built from them. One timer reworks the front tile for the animation effects, another
 * moves a marquee block, and both then repaint. PaintIt builds missing tiles, composes back,
 * front, caption and border in an off-screen frame and copies it to the window. Animation state
 * lives in the tile's own pixels, so rebuilding the tile restarts it.
 */
#include "bars/LuImgProgressBar.hpp"

#include <algorithm>
#include <limits>

#include "bars/LuBarTiles.hpp"
#include "platform/gdi/Gdi.hpp"
#include "platform/graphics/Canvas.hpp"
#include "platform/runtime/WinApi.hpp"
#include "platform/streaming/ClassInfo.hpp"
#include "platform/streaming/Palette.hpp"
#include "platform/streaming/RuntimeMetadata.hpp"

namespace lu {

namespace {

constexpr std::int32_t kInitialWidth = 150;
// Pixels the marquee block moves per tick; at an interval of 20 ms that is at most 100 pixels a
// second.
constexpr std::int32_t kMarqueeStride = 2;

HDC DcOf(TBitmap& Bitmap) { return Bitmap.Canvas()->Handle(); }

// Negating the lowest 32-bit value gives 2147483648, one too many for the type; it is held at
// 2147483647 here instead of wrapping.
std::int32_t ClampToInt32(std::int64_t Value) {
  return static_cast<std::int32_t>(
      std::clamp<std::int64_t>(Value, std::numeric_limits<std::int32_t>::min(), std::numeric_limits<std::int32_t>::max()));
}

}  // namespace

TLuImgProgressBar::TLuImgProgressBar(TComponent* AOwner)
    : TCustomControl(AOwner),
      FValue(*this, TLuBarTraits{false, 10}, [this] { Change(); }),
      FCaption(*this, clWindow, clNone),
      FBorder(*this, ebRound, clBlack),
      FPictures(*this) {
  SetControlStyle(ControlStyle() + csOpaque);
  // Both handlers capture this control, so the timers must not outlive it.
  FAnimationTimer = NewBarTimer(FAnimationInterval, [this] { AnimationTimerHandler(); });
  FMarqueeTimer = NewBarTimer(FMarqueeInterval, [this] { MarqueeTimerHandler(); });
  FCanvasBitmap = std::make_unique<TBitmap>();
  FCanvasBitmap->SetPixelFormat(pf24bit);
  // The picture helper is told whenever the frame bitmap reports a change. Drawing on the raw
  // device context, as PaintIt does when there is no back picture, goes past this notice.
  FCanvasBitmap->OnChange = [this](TObject*) { FPictures.FrameChanged(); };
  SetBounds(Left(), Top(), kInitialWidth, GetSystemMetrics(SM_CYVSCROLL));
}

TLuImgProgressBar::~TLuImgProgressBar() {
  // The frame, whose OnChange reaches into FPictures, is released before FPictures frees its
  // bitmaps.
  FCanvasBitmap.reset();
  FPictures.FreeBitmaps();
  FAnimationTimer.reset();
  FMarqueeTimer.reset();
}

void TLuImgProgressBar::Loaded() {
  TCustomControl::Loaded();
  FCanvasBitmap->SetSize(Width(), Height());
}

// ---- pictures ---------------------------------------------------------------------------------

TBitmap* TLuImgProgressBar::GetProgressPicFront() { return FPictures.ReadFront(); }

TBitmap* TLuImgProgressBar::GetProgressPicBack() { return FPictures.ReadBack(); }

void TLuImgProgressBar::SetProgressPicFront(const TBitmap* Value) {
  // An empty picture leaves the last tile and ShowImageFront as they were.
  if (FPictures.AssignFront(Value)) FShowImageFront = true;
}

// The back has no show flag of its own: PaintIt draws it whenever its tile is not empty.
void TLuImgProgressBar::SetProgressPicBack(const TBitmap* Value) { FPictures.AssignBack(Value); }

void TLuImgProgressBar::SetShowImgFront(bool Value) {
  FShowImageFront = Value;
  Repaint();
}

// ---- animation and marquee --------------------------------------------------------------------

void TLuImgProgressBar::SetAnimation(bool Value) {
  // The timer follows Animation alone. With AutoUpdate off it still ticks but the handler draws
  // nothing, so turning AutoUpdate on later resumes the animation without touching the timer.
  FAnimation = Value;
  FAnimationTimer->SetEnabled(Value);
  Repaint();
}

void TLuImgProgressBar::SetAnimationInterval(std::int32_t Value) {
  // The property reads back the value as given; the timer gets what BarTimerInterval makes of it.
  if (Value != FAnimationInterval) FAnimationInterval = Value;
  FAnimationTimer->SetInterval(BarTimerInterval(FAnimationInterval));
}

void TLuImgProgressBar::SetMarqueeMode(bool Value) {
  // The marquee position is not reset, so switching the mode off and on continues from where the
  // block stood. AutoUpdate has no say here, unlike in the animation.
  FMarqueeMode = Value;
  FMarqueeTimer->SetEnabled(Value);
  Repaint();
}

void TLuImgProgressBar::SetMarqueeInterval(std::int32_t Value) {
  if (Value != FMarqueeInterval) FMarqueeInterval = Value;
  FMarqueeTimer->SetInterval(BarTimerInterval(FMarqueeInterval));
}

void TLuImgProgressBar::SetAutoUpdate(bool Value) {
  // One switch gates two things: the animation ticks, which test FAutoUpdate, and the scrolling of
  // the caption.
  FAutoUpdate = Value;
  FCaption.SetScrollGate(Value);
}

void TLuImgProgressBar::SetAnimateDirection(TLuDirection Value) {
  if (Value == FAnimateDirection) return;
  // PaintAnimation reads the direction at its next tick; the tile is not rebuilt, so the movement
  // turns round from its present state.
  FAnimateDirection = Value;
  Invalidate();
}

void TLuImgProgressBar::SetAnimateFx(TLuAnimateFx Value) {
  if (Value == FAnimateFx) return;
  // Between two real effects the tile keeps what the animation made of it.
  if (FAnimateFx == efxNone || Value == efxNone) {
    // Effects are drawn into the tile itself and build up from tick to tick, so going to or from
    // efxNone starts again from the picture. With an empty front picture the rebuild does nothing.
    PaintImageTileFront();
    Invalidate();
  }
  FAnimateFx = Value;
}

void TLuImgProgressBar::SetFillStyle(TLuFillStyles Value) {
  if (Value == FStyle) return;
  FStyle = Value;
  PaintImageTileFront();
  Repaint();
}

void TLuImgProgressBar::SetBlockWidth(std::int32_t Value) {
  // PaintIt uses this width for the marquee block, and MarqueeTimerHandler uses it for the restart
  // position left of the bar.
  if (Value == FBlockWidth) return;
  FBlockWidth = Value;
  Repaint();
}

void TLuImgProgressBar::SetBlockSpace(std::int32_t Value) {
  if (Value == FBlockSpacing) return;
  FBlockSpacing = Value;
  Repaint();
}

void TLuImgProgressBar::AnimationTimerHandler() {
  // The timer is off while the tick works, so a slow repaint does not let ticks pile up. The
  // picture must be wider than one pixel because PaintAnimation hands its width less one to the
  // shift.
  FAnimationTimer->SetEnabled(false);
  if (FAnimation && FPictures.Front().Width() > 1 && FAutoUpdate) {
    PaintAnimation();
    Repaint();
  }
  FAnimationTimer->SetEnabled(true);
}

void TLuImgProgressBar::MarqueeTimerHandler() {
  FMarqueeTimer->SetEnabled(false);
  // BlockWidth comes from form files too: any value must wrap without overflow.
  std::int64_t next = std::int64_t{FMarqueePos} + kMarqueeStride;
  // On a frame 150 wide with blocks of 30, the position runs up to 150, where the block is fully
  // out of sight. The next step, 152, wraps to -30, so the block slides in from beyond the left
  // edge.
  if (next > FCanvasBitmap->Width()) next = -std::int64_t{FBlockWidth};
  FMarqueePos = ClampToInt32(next);
  Repaint();
  FMarqueeTimer->SetEnabled(true);
}

void TLuImgProgressBar::PaintAnimation() {
  TBitmap& tile = FPictures.TileFrontToAnimate();
  const TBitmap& front = FPictures.Front();
  const std::int32_t k = FAnimationColumn;
  const std::int32_t w = front.Width();
  const std::int32_t h = front.Height();
  const std::int32_t tw = tile.Width();
  // The shift moves the picture along; the switch then adds the chosen effect on top, in the same
  // tile. With efxNone the shift is the whole animation.
  ShiftAnimationTile(tile, front, k, FAnimateDirection, w - 1);
  const HDC dc = DcOf(tile);
  switch (FAnimateFx) {
    case efxNone:
      break;
    case efx1:
    case efx3:
      // Source and target are the same tile, so its content is laid over itself k columns to the
      // right and what passes the tile's edge is cut off.
      BitBlt(dc, k, 0, tw, h, dc, 0, 0, SRCCOPY);
      break;
    case efx2:
      BitBlt(dc, k + 5, 0, tw, h, dc, -2 * k, 0, SRCCOPY);
      break;
    case efx4:
      // PATINVERT combines the pixels from column k onwards with the current brush by XOR, so a
      // second pass with the same brush restores those it hits again.
      PatBlt(dc, k, 0, tw, h, PATINVERT);
      break;
    case efx5: {
      // A jitter of 0 to 4 pixels is added to a jump of 16 per column. On a tile 150 wide, column
      // 9 lands at 144 to 148, while column 10 starts at 160 or later, past the tile, and copies
      // nothing.
      const std::int32_t r = std::uniform_int_distribution<std::int32_t>(0, 4)(FRandom);
      BitBlt(dc, r + 16 * k, 0, tw, h, dc, 0, 0, SRCCOPY);
      break;
    }
  }
  FAnimationColumn = NextAnimationColumn(k, w);
}

// ---- tiles ------------------------------------------------------------------------------------

void TLuImgProgressBar::PaintImageTileFront() {
  TBitmap& front = FPictures.Front();
  // Without a picture the old tile and animation column stay as they are.
  if (front.Empty()) return;
  // The tile is as wide as the client area but keeps the picture's own height. The column is set
  // to the picture's width, the value from which the next animation tick carries on.
  FPictures.BuildTileFront(ClientWidth(), front.Height(), eaHorizontal, ClientWidth());
  FAnimationColumn = front.Width();
}

// ---- messages and input -----------------------------------------------------------------------

void TLuImgProgressBar::Change() {
  // The value model calls this for StepBy and for drag ticks; setting Position from code repaints
  // without an OnChange.
  Changed();
  if (FOnChange) FOnChange(this);
}

void TLuImgProgressBar::CMEnabledChanged(TMessage& Message) {
  TCustomControl::CMEnabledChanged(Message);
  Invalidate();
}

// Reports the background as erased without drawing, since PaintIt fills the frame afresh; erasing
// first would show as flicker.
void TLuImgProgressBar::WMEraseBkgnd(TMessage& Message) { Message.Result = 1; }

void TLuImgProgressBar::MouseDown(TMouseButton Button, TShiftState Shift, std::int32_t X, std::int32_t Y) {
  TCustomControl::MouseDown(Button, Shift, X, Y);
  FValue.MouseDown(Button, X);
}

void TLuImgProgressBar::MouseUp(TMouseButton Button, TShiftState Shift, std::int32_t X, std::int32_t Y) {
  TCustomControl::MouseUp(Button, Shift, X, Y);
  FValue.MouseUp(Button);
}

void TLuImgProgressBar::CMMouseEnter(TMessage& Message) {
  TCustomControl::CMMouseEnter(Message);
  FValue.MouseEnter();
}

void TLuImgProgressBar::CMMouseLeave(TMessage& Message) {
  TCustomControl::CMMouseLeave(Message);
  FValue.MouseLeave();
}

// ---- painting ---------------------------------------------------------------------------------

void TLuImgProgressBar::Paint() { PaintIt(); }

void TLuImgProgressBar::PaintIt() {
  if (!Visible()) return;
  FValue.CalculatePercentDone();
  FValue.CalculatePixelWidth(ClientWidth());
  const double percent = FValue.PercentAt();
  FFilledRect = ClientRect();
  FFilledRect.Right = FValue.PixelWidth();
  FUnfilledRect = ClientRect();
  FUnfilledRect.Left = FValue.PixelWidth();
  // Both references are held across RetileBack and PaintImageTileFront below, so those calls must
  // refill these same bitmaps rather than replace them.
  TBitmap& tileFront = FPictures.TileFront();
  TBitmap& tileBack = FPictures.TileBack();
  // One missing picture is enough for the placeholder, which goes straight to the control's canvas
  // and bypasses the frame.
  if (Designing() && (FPictures.Front().Empty() || FPictures.Back().Empty())) {
    PaintDesignPlaceholder(*Canvas(), Width(), Height(), FUnfilledRect);
    return;
  }
  if (FCanvasBitmap->Height() != ClientHeight() || FCanvasBitmap->Width() != ClientWidth()) {
    FCanvasBitmap->SetSize(Width(), Height());
    FCaption.ForgetLayout();
  }
  const bool round = FBorder.Border() == ebRound;
  // Tiles are built on demand: an empty tile with a picture behind it is filled at the first paint
  // that needs it.
  if (tileBack.Empty() && !FPictures.Back().Empty()) FPictures.RetileBack();
  std::int32_t x0 = 0;
  std::int32_t y0 = 0;
  std::int32_t shrink = 0;
  std::int32_t h = Height();
  // Keeps the front inside the rounded outline. On a full bar 150 wide and 20 high the block spans
  // columns 1 to 148 and rows 1 to 19. At 0 percent the width comes out as -1, so that case
  // matters just for the marquee block, whose width does not follow the position.
  if (round) {
    if (percent == 0.0) {
      y0 = 1;
      shrink = 1;
      h = Height() - 2;
    } else if (percent == 100.0) {
      x0 = y0 = 1;
      shrink = 2;
      h = Height() - 1;
    } else {
      x0 = y0 = shrink = 1;
    }
  }
  // Source and destination are the same point, so clipping the block to the frame first
  // changes nothing but keeps a far-off marquee block within integer range.
  const std::int64_t x = FMarqueeMode ? std::int64_t{x0} + FMarqueePos : x0;
  // In marquee mode the block's width comes from BlockWidth and the position is ignored. Without a
  // round border, a block of 30 at 140 on a frame of 150 is cut to 140 to 150; at -30 it ends at 0
  // and there is no block.
  const std::int64_t width = std::int64_t{FMarqueeMode ? FBlockWidth : FFilledRect.Right} - shrink;
  const std::int64_t wideLeft = std::max<std::int64_t>(x, 0);
  const std::int64_t wideRight = std::min<std::int64_t>(x + width, FCanvasBitmap->Width());
  const bool frontBlock = wideRight > wideLeft && h > 0;
  // Within the frame whenever there is a block.
  const auto left = frontBlock ? static_cast<std::int32_t>(wideLeft) : 0;
  const auto right = frontBlock ? static_cast<std::int32_t>(wideRight) : 0;
  if (!tileBack.Empty()) {
    // The outline goes over the top row and left column; the back starts inside it.
    const std::int32_t inset = round ? 1 : 0;
    const TRect whole = Rect(inset, inset, FCanvasBitmap->Width(), FCanvasBitmap->Height());
    // The back may be left out just where the front is sure to be drawn in this same frame. The
    // rectangle must therefore match the front copy below, or old pixels would show; with no front
    // to draw, the empty cover brings in the whole back.
    const bool drawsFront = FShowImageFront && frontBlock;
    const TRect cover = drawsFront ? FPictures.SureFrontCover(Rect(left, y0, right, y0 + h)) : TRect{};
    CopyBackAround(*FCanvasBitmap, whole, tileBack, FPictures.TileBackPeriod(), cover);
  } else {
    // Without a back picture the frame starts from the bar's colour (its parent's, unless set):
    // nothing of earlier frames stays, and a caption in the window colour does not vanish into
    // a white box. Drawn past the canvas, so the tiles are not told of it.
    FillRectColor(DcOf(*FCanvasBitmap), Rect(0, 0, FCanvasBitmap->Width(), FCanvasBitmap->Height()), Color());
  }
  // This must follow the design check and precede the copy, which needs a filled tile. It rebuilds
  // an empty tile once ShowImageFront is on.
  if (tileFront.Empty() && FShowImageFront && !FPictures.Front().Empty()) PaintImageTileFront();
  // The same point is used in tile and frame, so the pattern stays fixed to the bar: a growing
  // fill or a moving marquee block uncovers the picture rather than dragging it along.
  if (!tileFront.Empty() && FShowImageFront && frontBlock)
    CopyFromTile(*FCanvasBitmap, left, y0, right - left, h, tileFront, left, y0, FPictures.TileFrontPeriod());
  if (round) FBorder.PaintRoundBorder(*FCanvasBitmap);
  if (FCaption.ShowText()) {
    // The filled and unfilled rectangles follow Position even in marquee mode, so the caption's
    // split does not travel with the block.
    const TLuBarCaptionFrame frame{percent, FFilledRect, FUnfilledRect, ClientWidth(), Height()};
    FCaption.PaintText(*FCanvasBitmap, *Font(), frame);
  }
  if (FBorder.Border() != ebNone) FBorder.PaintBorder(*FCanvasBitmap, ClientWidth(), ClientHeight());
  FBorder.CopyFrame(Canvas()->Handle(), *FCanvasBitmap);
}

// ---- metadata ---------------------------------------------------------------------------------

using Bar = TLuImgProgressBar;

// When a form supplies a picture, the lambda loads it into the bitmap the getter returns and does
// not pass through SetProgressPicFront. ShowImageFront, which that setter turns on, is therefore a
// property of its own here.
const TClassInfo TLuImgProgressBarInfo =
    ClassInfo<Bar>("TLuImgProgressBar", &TCustomControlInfo)
        .Republish("Action")
        .Republish("DragCursor")
        .Republish("DragKind")
        .Republish("DragMode")
        .Republish("ParentShowHint")
        .Republish("Anchors")
        .Republish("PopupMenu")
        .Republish("Visible")
        .Republish("ShowHint")
        .Republish("ParentFont")
        .Republish("Font")
        .Event("OnChange", &Bar::OnChange, &Bar::SetOnChange)
        .Republish("OnClick")
        .Republish("OnMouseDown")
        .Republish("OnMouseUp")
        .Bitmap("ImageFront", &Bar::GetProgressPicFront,
                [](Bar& o, const TGraphic* g) { LoadBarPicture(*o.GetProgressPicFront(), g); })
        .CodeSetter(&Bar::SetProgressPicFront)
        .Bitmap("ImageBack", &Bar::GetProgressPicBack,
                [](Bar& o, const TGraphic* g) { LoadBarPicture(*o.GetProgressPicBack(), g); })
        .CodeSetter(&Bar::SetProgressPicBack)
        .Bool("ShowImageFront", &Bar::ShowImageFront, &Bar::SetShowImgFront, false)
        .Int("Position", &Bar::Position, &Bar::SetPosition)
        .Bool("TrackBarMode", &Bar::TrackBarMode, &Bar::SetTrackBarMode, false)
        .Bool("ShowText", &Bar::ShowText, &Bar::SetShowText, true)
        .Bool("ScrollText", &Bar::ScrollText, &Bar::SetScrollText, false)
        .Int("ScrollTextInterval", &Bar::ScrollTextInterval, &Bar::SetScrollInterval, 30)
        .Bool("Animation", &Bar::Animation, &Bar::SetAnimation, false)
        .Int("AnimationInterval", &Bar::AnimationInterval, &Bar::SetAnimationInterval, 30)
        .Bool("MarqueeMode", &Bar::MarqueeMode, &Bar::SetMarqueeMode, false)
        .Int("MarqueeInterval", &Bar::MarqueeInterval, &Bar::SetMarqueeInterval, 20)
        .Bool("AutoUpdate", &Bar::AutoUpdate, &Bar::SetAutoUpdate, false)
        .Enum("Style", &Bar::Style, &Bar::SetFillStyle, efSolid)
        .Int("BlockWidth", &Bar::BlockWidth, &Bar::SetBlockWidth, 30)
        .Int("BlockSpacing", &Bar::BlockSpacing, &Bar::SetBlockSpace, 2)
        .Enum("TextEllipse", &Bar::TextEllipse, &Bar::SetTextEllipse, etlNone)
        .Enum("AnimateDirection", &Bar::AnimateDirection, &Bar::SetAnimateDirection, edForward)
        .Enum("AnimateFx", &Bar::AnimateFx, &Bar::SetAnimateFx, efxNone)
        .String("Text", &Bar::Text, &Bar::SetText, std::string("$p%"))
        .Color("SingleBorderColor", &Bar::SingleBorderColor, &Bar::SetSingleBorderColor, clBlack)
        .Int("InnerBorderSize", &Bar::InnerBorderSize, &Bar::SetInnerBorderSize)
        .Enum("AlignText", &Bar::AlignText, &Bar::SetTextAlign, taCenter)
        .Int("TextY", &Bar::TextY, &Bar::SetTextY, 0)
        .Color("TextForeColor", &Bar::TextForeColor, &Bar::SetTextForeColor, clWindow)
        .Color("TextBackColor", &Bar::TextBackColor, &Bar::SetTextBackColor, clNone)
        .Enum("Border", &Bar::Border, &Bar::SetBorderStyle, ebRound)
        .Int("Step", &Bar::Step, &Bar::SetStepValue, 10)
        .Float("PercentAt", &Bar::PercentAt, nullptr)
        .NotStored()
        .Int("Min", &Bar::Min, &Bar::SetMin, 0)
        .Int("Max", &Bar::Max, &Bar::SetMax, 100)
        .Operation("StepIt", &Bar::StepIt)
        .Operation("StepBy", &Bar::StepBy);

namespace LuImgProgressBar {

void Register() { RegisterComponents("LumiraVCL", {&TLuImgProgressBarInfo}); }

}  // namespace LuImgProgressBar

}  // namespace lu

/*
 * Paints a progress bar whose filled and unfilled parts come from two colour gradients. Range,
 * position and dragging live in the value model, which receives the forwarded mouse messages and
 * reports changes through a callback. PaintIt turns the position into a filled width, stacks back
 * gradient, front gradient, caption and border in one off-screen frame, and copies that to the
 * window. The gradients sit in two bitmaps kept between paints and redrawn when their inputs
 * change or a resize drops them. The filled rectangle must be set before either fill, since both
 * derive the front's area from it.
 */
#include "bars/LuGradientProgressBar.hpp"

#include <algorithm>

#include "bars/LuBarTiles.hpp"
#include "platform/core/Rounding.hpp"
#include "platform/gdi/Gdi.hpp"
#include "platform/gdi/TextOutput.hpp"
#include "platform/graphics/Canvas.hpp"
#include "platform/runtime/WinApi.hpp"
#include "platform/streaming/ClassInfo.hpp"
#include "platform/streaming/Palette.hpp"
#include "platform/streaming/RuntimeMetadata.hpp"

namespace lu {

namespace {

constexpr std::int32_t kInitialWidth = 150;

// The 24-bit format matters to CopyGradient: its fill shortcut reads three bytes per pixel
// straight from the scan line and is skipped for other formats.
void NewFrameBitmap(std::unique_ptr<TBitmap>& Bitmap) {
  Bitmap = std::make_unique<TBitmap>();
  Bitmap->SetPixelFormat(pf24bit);
}

// Gradient colours are taken as raw bytes: a system colour is not resolved, its low bytes (the
// system colour's index) are the red, green and blue used.
std::int32_t Channel(TColor Color, int Index) { return static_cast<std::int32_t>((Color >> (8 * Index)) & 0xFF); }

}  // namespace

// The traits make dragging depend on TrackBarMode and start Step at 10. The bitmaps are created
// before SetBounds because WMSize resizes both gradients without a null check, so a size change
// must not arrive before they exist.
TLuGradientProgressBar::TLuGradientProgressBar(TComponent* AOwner)
    : TCustomControl(AOwner),
      FValue(*this, TLuBarTraits{false, 10}, [this] { Change(); }),
      FCaption(*this, clBlack, clWhite),
      FBorder(*this, ebSingle, clBlack) {
  SetControlStyle(ControlStyle() + csOpaque);
  // This bar has no AutoUpdate to gate its caption: ScrollText alone makes it scroll, by the
  // image bars' own ticks.
  FCaption.SetScrollGate(true);
  NewFrameBitmap(FCanvasBitmap);
  NewFrameBitmap(FGradientBack);
  NewFrameBitmap(FGradientFront);
  SetBounds(Left(), Top(), kInitialWidth, GetSystemMetrics(SM_CYVSCROLL));
}

TLuGradientProgressBar::~TLuGradientProgressBar() {
  // PaintIt dereferences these bitmaps without a check, so nothing may paint the bar once they are
  // released. FValue, with its mouse timer, is a member and is destroyed after this body.
  FCanvasBitmap.reset();
  FGradientBack.reset();
  FGradientFront.reset();
}

void TLuGradientProgressBar::Loaded() {
  TCustomControl::Loaded();
  FCanvasBitmap->SetSize(Width(), Height());
}

// ---- properties -------------------------------------------------------------------------------

void TLuGradientProgressBar::SetFillStyle(TLuFillStyles Value) {
  if (Value == FStyle) return;
  FStyle = Value;
  Repaint();
}

// Zero and negative widths are stored as given; in the dashed style PaintFillFront then draws no
// blocks.
void TLuGradientProgressBar::SetBlockWidth(std::int32_t Value) {
  if (Value == FBlockWidth) return;
  FBlockWidth = Value;
  Repaint();
}

void TLuGradientProgressBar::SetBlockSpace(std::int32_t Value) {
  if (Value == FBlockSpacing) return;
  FBlockSpacing = Value;
  Repaint();
}

// No cache needs clearing here or in the colour setters: orientation, steps and colours are part
// of TGradientKey, so the next paint finds a different key and redraws the gradient concerned.
void TLuGradientProgressBar::SetFrontGradientStyle(TLuGradientStyles Value) {
  if (Value == FGradientTypeFront) return;
  FGradientTypeFront = Value;
  Repaint();
}

void TLuGradientProgressBar::SetBackGradientStyle(TLuGradientStyles Value) {
  if (Value == FGradientTypeBack) return;
  FGradientTypeBack = Value;
  Repaint();
}

// Any number is accepted and read back unchanged; PaintGradient limits the bands it draws.
void TLuGradientProgressBar::SetGradientSteps(std::int32_t Value) {
  if (Value == FGradientSteps) return;
  FGradientSteps = Value;
  Invalidate();
}

void TLuGradientProgressBar::SetBarForeColorFrom(TColor Value) {
  if (Value == FBarForeColorFrom) return;
  FBarForeColorFrom = Value;
  Repaint();
}

void TLuGradientProgressBar::SetBarForeColorTo(TColor Value) {
  if (Value == FBarForeColorTo) return;
  FBarForeColorTo = Value;
  Repaint();
}

void TLuGradientProgressBar::SetBarBackColorFrom(TColor Value) {
  if (Value == FBarBackColorFrom) return;
  FBarBackColorFrom = Value;
  Repaint();
}

void TLuGradientProgressBar::SetBarBackColorTo(TColor Value) {
  if (Value == FBarBackColorTo) return;
  FBarBackColorTo = Value;
  Repaint();
}

// ---- messages and input -----------------------------------------------------------------------

void TLuGradientProgressBar::Change() {
  // Reached through FValue from StepBy and from the ticks of the drag timer. SetPosition, StepIt
  // and the mouse press itself move the position without coming here, so OnChange does not fire
  // for them.
  Changed();
  if (FOnChange) FOnChange(this);
}

void TLuGradientProgressBar::WMSize(TMessage& Message) {
  TCustomControl::WMSize(Message);
  FGradientFront->SetSize(Width(), Height());
  FGradientBack->SetSize(Width(), Height());
  // The key alone would miss a size that changes and returns between two paints: 150 to 200 and
  // back to 150 gives the old key, though the bitmap was resized on the way. Dropping both flags
  // forces a redraw.
  FDrawnValid[0] = FDrawnValid[1] = false;
  Invalidate();
}

void TLuGradientProgressBar::CMEnabledChanged(TMessage& Message) {
  TCustomControl::CMEnabledChanged(Message);
  Invalidate();
}

// WParam carries the device context. A result of 1 tells Windows that the background is dealt
// with.
void TLuGradientProgressBar::WMEraseBkgnd(TMessage& Message) {
  if (Message.WParam != 0) SetBkMode(reinterpret_cast<HDC>(Message.WParam), TRANSPARENT);
  Message.Result = 1;
}

// FValue takes the press only with TrackBarMode on, for the left button, and when CMMouseEnter has
// told it that the cursor is inside. Without that forward no drag would start.
void TLuGradientProgressBar::MouseDown(TMouseButton Button, TShiftState Shift, std::int32_t X, std::int32_t Y) {
  TCustomControl::MouseDown(Button, Shift, X, Y);
  FValue.MouseDown(Button, X);
}

void TLuGradientProgressBar::MouseUp(TMouseButton Button, TShiftState Shift, std::int32_t X, std::int32_t Y) {
  TCustomControl::MouseUp(Button, Shift, X, Y);
  FValue.MouseUp(Button);
}

void TLuGradientProgressBar::CMMouseEnter(TMessage& Message) {
  TCustomControl::CMMouseEnter(Message);
  FValue.MouseEnter();
}

// Leaving does not end a drag: FValue clears its inside flag but stays in the dragging state until
// the button is released.
void TLuGradientProgressBar::CMMouseLeave(TMessage& Message) {
  TCustomControl::CMMouseLeave(Message);
  FValue.MouseLeave();
}

// ---- painting ---------------------------------------------------------------------------------

void TLuGradientProgressBar::Paint() { PaintIt(); }

void TLuGradientProgressBar::PaintIt() {
  // A hidden bar leaves before any calculation, so PercentAt and PixelWidth keep the values of the
  // last visible paint, whatever Position has become since.
  if (!Visible()) return;
  // The percentage must come first, as the pixel width is computed from it. Position 25 in 0 to
  // 100 on a bar 150 wide gives 37.5 pixels, rounded half to even to 38. With Min equal to Max the
  // bar counts as 100 percent.
  FValue.CalculatePercentDone();
  FValue.CalculatePixelWidth(ClientWidth());
  const std::int32_t filled = FValue.PixelWidth();
  FFilledRect = ClientRect();
  FFilledRect.Right = filled;
  FUnfilledRect = ClientRect();
  FUnfilledRect.Left = filled;
  if (FCanvasBitmap->Height() != ClientHeight() || FCanvasBitmap->Width() != ClientWidth()) {
    FCanvasBitmap->SetSize(Width(), Height());
    FCaption.ForgetLayout();
  }
  PaintFillBack(*FGradientBack);
  PaintFillFront(*FGradientFront);
  // A round border is drawn here, under the caption, and passes through PaintBorder as well, which
  // runs after the caption for every style but ebNone.
  if (FBorder.Border() == ebRound) FBorder.PaintRoundBorder(*FCanvasBitmap);
  if (FCaption.ShowText()) {
    const TLuBarCaptionFrame frame{FValue.PercentAt(), FFilledRect, FUnfilledRect, ClientWidth(), Height()};
    FCaption.PaintText(*FCanvasBitmap, *Font(), frame);
  }
  if (FBorder.Border() != ebNone) FBorder.PaintBorder(*FCanvasBitmap, ClientWidth(), ClientHeight());
  FBorder.CopyFrame(Canvas()->Handle(), *FCanvasBitmap);
}

// The bitmap's size is part of the gradient key, so a change made here also makes PaintGradient
// draw again.
void TLuGradientProgressBar::SizeToClient(TBitmap& Gradient) {
  if (Gradient.Height() != ClientHeight()) Gradient.SetHeight(ClientHeight());
  if (Gradient.Width() != ClientWidth()) Gradient.SetWidth(ClientWidth());
}

void TLuGradientProgressBar::PaintFillBack(TBitmap& Gradient) {
  SizeToClient(Gradient);
  // Every style, the rounded one too, starts the frame from the back: nothing of an earlier
  // frame (a longer front, another caption) stays.
  PaintGradient(Gradient, 1, FBarBackColorFrom, FBarBackColorTo);
  const TRect whole = Rect(0, 0, Width(), Height());
  // A solid front covers its area whole: the back is copied only around it.
  const TPartsAround parts = PartsAround(whole, FStyle == efDashed ? TRect{} : FrontArea());
  // Both fills must use the same FrontArea within a frame, or a strip between them would keep old
  // pixels. The dashed style passes an empty area because the back shows between the blocks.
  for (int i = 0; i < parts.Count; ++i) CopyGradient(Gradient, FGradientTypeBack, parts.Parts[i]);
}

void TLuGradientProgressBar::CopyGradient(TBitmap& Gradient, TLuGradientStyles Orientation, const TRect& Part) {
  TCanvas& canvas = *FCanvasBitmap->Canvas();
  // A horizontal gradient is drawn in bands as wide as the bar, so each of its rows is one colour:
  // the part then reaches the frame as one fill per run of rows of one colour, taken from the
  // gradient's first column, the bytes the copy gives without reading the rest of the gradient.
  // That pays where the gradient no longer sits in the cache; a small one is copied faster.
  constexpr std::int64_t kFillFromBytes = std::int64_t{1} << 20;
  // The gradient must span the bar so that its first column speaks for the whole row, and the mode
  // must be a plain copy, since a fill cannot combine with what is already there. The threshold is
  // 1 MiB: 1920 pixels in 24 bits take 5760 bytes a row, so 183 rows reach it and 182 do not.
  const bool oneColourRows = Orientation == egHorizontal && Gradient.Width() == Width() &&
                             Gradient.PixelFormat() == pf24bit && canvas.CopyMode() == SRCCOPY &&
                             std::int64_t{Gradient.Stride()} * Gradient.Height() >= kFillFromBytes &&
                             BarFastPathsAllowed();
  if (!oneColourRows) {
    canvas.CopyRect(Part, Gradient.Canvas(), Part);
    return;
  }
  // Clipped to both bitmaps first, because the rows are read by number below and a row past the
  // end does not exist.
  const TRect part = IntersectRects(Part, Rect(0, 0, std::min(Gradient.Width(), FCanvasBitmap->Width()),
                                               std::min(Gradient.Height(), FCanvasBitmap->Height())));
  if (part.IsEmpty()) return;
  const HDC frame = canvas.Handle();
  // The pixel bytes lie as blue, green, red, while a TColor holds red in its low byte, hence the
  // reversed indices.
  auto colourOf = [&Gradient](std::int32_t Row) {
    const std::uint8_t* p = Gradient.ScanLine(Row);
    return static_cast<TColor>(RGB(p[2], p[1], p[0]));
  };
  std::int32_t top = part.Top;
  TColor colour = colourOf(top);
  // The loop runs one step past the last row to flush the final run, without reading a row there.
  // For five rows coloured A A B B B it fills rows 0 to 1 with A at y = 2, then rows 2 to 4 with B
  // at y = 5.
  for (std::int32_t y = part.Top + 1; y <= part.Bottom; ++y) {
    const TColor next = y < part.Bottom ? colourOf(y) : colour;
    if (y < part.Bottom && next == colour) continue;
    FillRectColor(frame, Rect(part.Left, top, part.Right, y), colour);
    top = y;
    colour = next;
  }
}

// For a round bar 150 wide and 20 high, half filled, this gives (1, 1, 74, 19); full, it gives (1,
// 1, 148, 18). At 0 percent the right edge is -1, which PaintFillFront takes as nothing to draw.
TRect TLuGradientProgressBar::FrontArea() const {
  std::int32_t inset = 0;
  std::int32_t shrink = 0;
  if (FBorder.Border() == ebRound) {
    // Inside the rounded outline, which the front must not cover.
    shrink = FValue.PercentAt() == 100.0 ? 2 : 1;
    // The exact comparisons hold: at Min the percentage is exactly 0, and at Max the quotient is
    // exactly 1 before it is scaled by 100.
    inset = FValue.PercentAt() != 0.0 ? 1 : 0;
  }
  return Rect(inset, inset, FFilledRect.Right - shrink, Height() - shrink);
}

// The gradient is laid out over the whole bar, not the filled part. A growing position therefore
// uncovers more of a fixed picture, and a half-filled bar with vertical bands shows just the first
// half of the colours.
void TLuGradientProgressBar::PaintFillFront(TBitmap& Gradient) {
  SizeToClient(Gradient);
  PaintGradient(Gradient, 0, FBarForeColorFrom, FBarForeColorTo);
  const TRect area = FrontArea();
  if (area.Right <= area.Left || area.Bottom <= area.Top) return;
  if (FStyle != efDashed) {
    CopyGradient(Gradient, FGradientTypeFront, area);
    return;
  }
  // Blocks BlockWidth wide from the front's left edge, the back showing through BlockSpacing
  // between them, the last block cut at the filled width. Both come from form files: the pitch
  // is summed in 64 bits, and a negative spacing lets the blocks touch.
  if (FBlockWidth <= 0) return;
  // Width 12 and spacing 2 give a pitch of 14; filled to 38, the blocks are 0 to 12, 14 to 26 and
  // 28 to 38, the last cut from 40. The width test above keeps the pitch at 1 or more, without
  // which the loop would not end.
  const std::int64_t pitch = std::int64_t{FBlockWidth} + std::max(FBlockSpacing, 0);
  for (std::int64_t x = area.Left; x < area.Right; x += pitch) {
    const auto right = static_cast<std::int32_t>(std::min<std::int64_t>(x + FBlockWidth, area.Right));
    const TRect block = Rect(static_cast<std::int32_t>(x), area.Top, right, area.Bottom);
    CopyGradient(Gradient, FGradientTypeFront, block);
  }
}

void TLuGradientProgressBar::PaintGradient(TBitmap& Gradient, int Which, TColor From, TColor To) {
  const TLuGradientStyles orientation = Which == 0 ? FGradientTypeFront : FGradientTypeBack;
  const TGradientKey key{orientation, FGradientSteps, Width(), Height(), Gradient.Width(), Gradient.Height(), From, To};
  if (FDrawnValid[Which] && FDrawn[Which] == key) return;
  const std::int32_t extent = orientation == egHorizontal ? Height() : Width();
  // A band is at least about a pixel thick: 200 steps on a horizontal gradient 20 high become 20
  // bands. The lower limit of 1 keeps the divisions below valid for zero or negative steps and for
  // an empty bar.
  const std::int32_t bands = std::max(std::min(FGradientSteps, extent), 1);
  double start[3];
  double delta[3];
  for (int c = 0; c < 3; ++c) {
    // The change per band, kept as a fraction so rounding does not build up. From 0 to 255 over 20
    // bands it is 12.75, so band 1 gets 13 and band 19, the last visible one, gets 242.
    start[c] = Channel(From, c);
    delta[c] = static_cast<double>(Channel(To, c) - Channel(From, c)) / bands;
  }
  TCanvas& canvas = *Gradient.Canvas();
  canvas.Brush()->SetStyle(bsSolid);
  // Edges are rounded from the running product, so a band ends exactly where the next begins. A
  // height of 20 in 8 bands has edges 0, 2, 5, 8, 10, 12, 15, 18 and 20.
  const double band = static_cast<double>(extent) / bands;
  // Band N starts at the far edge: it lies outside the bitmap, so To itself never shows.
  for (std::int32_t i = 0; i <= bands; ++i) {
    TColor colour = 0;
    for (int c = 0; c < 3; ++c) {
      const std::int32_t v = std::clamp(RoundHalfEven(i * delta[c] + start[c]), 0, 255);
      colour |= static_cast<TColor>(v) << (8 * c);
    }
    canvas.Brush()->SetColor(colour);
    const std::int32_t from = RoundHalfEven(i * band);
    const std::int32_t to = RoundHalfEven((i + 1) * band);
    if (orientation == egHorizontal)
      canvas.FillRect(Rect(0, from, Width(), to));
    else
      canvas.FillRect(Rect(from, 0, to, Height()));
  }
  // Recorded once the bands are drawn, so a valid key describes pixels that are really in the
  // bitmap.
  FDrawn[Which] = key;
  FDrawnValid[Which] = true;
}

// ---- metadata ---------------------------------------------------------------------------------

using Bar = TLuGradientProgressBar;

// PercentAt has no setter and is marked NotStored: it follows from Min, Max and Position and is
// worked out anew when the bar paints.
const TClassInfo TLuGradientProgressBarInfo =
    ClassInfo<Bar>("TLuGradientProgressBar", &TCustomControlInfo)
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
        .Int("Position", &Bar::Position, &Bar::SetPosition)
        .Bool("TrackBarMode", &Bar::TrackBarMode, &Bar::SetTrackBarMode, false)
        .Bool("ShowText", &Bar::ShowText, &Bar::SetShowText, true)
        .Bool("ScrollText", &Bar::ScrollText, &Bar::SetScrollText, false)
        .Int("ScrollTextInterval", &Bar::ScrollTextInterval, &Bar::SetScrollInterval, 30)
        .Enum("Style", &Bar::Style, &Bar::SetFillStyle, efSolid)
        .Int("BlockWidth", &Bar::BlockWidth, &Bar::SetBlockWidth, 12)
        .Int("BlockSpacing", &Bar::BlockSpacing, &Bar::SetBlockSpace, 2)
        .Enum("GradientTypeFront", &Bar::GradientTypeFront, &Bar::SetFrontGradientStyle, egHorizontal)
        .Enum("GradientTypeBack", &Bar::GradientTypeBack, &Bar::SetBackGradientStyle, egHorizontal)
        .Int("GradientSteps", &Bar::GradientSteps, &Bar::SetGradientSteps, 200)
        .Enum("TextEllipse", &Bar::TextEllipse, &Bar::SetTextEllipse, etlNone)
        .String("Text", &Bar::Text, &Bar::SetText)
        .Color("SingleBorderColor", &Bar::SingleBorderColor, &Bar::SetSingleBorderColor, clBlack)
        .Int("InnerBorderSize", &Bar::InnerBorderSize, &Bar::SetInnerBorderSize)
        .Enum("AlignText", &Bar::AlignText, &Bar::SetTextAlign, taCenter)
        .Int("TextY", &Bar::TextY, &Bar::SetTextY, 0)
        .Color("TextForeColor", &Bar::TextForeColor, &Bar::SetTextForeColor, clBlack)
        .Color("TextBackColor", &Bar::TextBackColor, &Bar::SetTextBackColor, clWhite)
        .Color("BarForeColorFrom", &Bar::BarForeColorFrom, &Bar::SetBarForeColorFrom, clHighlight)
        .Color("BarForeColorTo", &Bar::BarForeColorTo, &Bar::SetBarForeColorTo, clHighlight)
        .Color("BarBackColorFrom", &Bar::BarBackColorFrom, &Bar::SetBarBackColorFrom, clBtnFace)
        .Color("BarBackColorTo", &Bar::BarBackColorTo, &Bar::SetBarBackColorTo, clBtnFace)
        .Enum("Border", &Bar::Border, &Bar::SetBorderStyle, ebSingle)
        .Int("Step", &Bar::Step, &Bar::SetStepValue, 10)
        .Float("PercentAt", &Bar::PercentAt, nullptr)
        .NotStored()
        .Int("Min", &Bar::Min, &Bar::SetMin, 0)
        .Int("Max", &Bar::Max, &Bar::SetMax, 100)
        .Operation("StepIt", &Bar::StepIt)
        .Operation("StepBy", &Bar::StepBy);

namespace LuGradientProgressBar {

void Register() { RegisterComponents("LumiraVCL", {&TLuGradientProgressBarInfo}); }

}  // namespace LuGradientProgressBar

}  // namespace lu

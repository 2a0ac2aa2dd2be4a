#pragma once
// GDI-style drawing on a device context: block transfers and the shape primitives a canvas uses.
// Coordinates are logical (the DC's Origin is added); everything is clipped to DeviceClip().
// Geometry is the window system's: right and bottom edges are exclusive, LineTo leaves out its
// end point, Rectangle outlines with the pen and fills the inside with the brush.
#include <cstdint>

#include "platform/core/Types.hpp"
#include "platform/gdi/DeviceContext.hpp"

namespace lu {

// Raster operations of BitBlt.
constexpr std::uint32_t SRCCOPY = 0x00CC0020;
constexpr std::uint32_t SRCPAINT = 0x00EE0086;    // dst | src
constexpr std::uint32_t SRCAND = 0x008800C6;      // dst & src
constexpr std::uint32_t SRCINVERT = 0x00660046;   // dst ^ src
constexpr std::uint32_t SRCERASE = 0x00440328;    // src & ~dst
constexpr std::uint32_t NOTSRCCOPY = 0x00330008;  // ~src
constexpr std::uint32_t NOTSRCERASE = 0x001100A6; // ~(dst | src)
constexpr std::uint32_t MERGEPAINT = 0x00BB0226;  // ~src | dst
constexpr std::uint32_t PATCOPY = 0x00F00021;     // brush
constexpr std::uint32_t PATINVERT = 0x005A0049;   // dst ^ brush
constexpr std::uint32_t DSTINVERT = 0x00550009;   // ~dst
constexpr std::uint32_t BLACKNESS = 0x00000042;
constexpr std::uint32_t WHITENESS = 0x00FF0062;

// Copies a W x H block from (XSrc, YSrc) of Src to (X, Y) of Dest combining with Rop. Source and
// destination may be the same surface and overlap: the result is that of a move. Source pixels
// outside the source surface are not read (those destination pixels are left alone). Returns
// false for a null DC or an unknown raster operation.
bool BitBlt(HDC Dest, std::int32_t X, std::int32_t Y, std::int32_t W, std::int32_t H, HDC Src,
            std::int32_t XSrc, std::int32_t YSrc, std::uint32_t Rop);
// As BitBlt, scaling the source block to the destination block (nearest pixel; a negative
// width or height mirrors).
bool StretchBlt(HDC Dest, std::int32_t X, std::int32_t Y, std::int32_t W, std::int32_t H, HDC Src,
                std::int32_t XSrc, std::int32_t YSrc, std::int32_t WSrc, std::int32_t HSrc,
                std::uint32_t Rop);
// Copies like StretchBlt with SRCCOPY but leaves out source pixels of colour Key (0x00BBGGRR).
bool TransparentBlt(HDC Dest, std::int32_t X, std::int32_t Y, std::int32_t W, std::int32_t H, HDC Src,
                    std::int32_t XSrc, std::int32_t YSrc, std::int32_t WSrc, std::int32_t HSrc,
                    TColorRef Key);
// Fills with the DC's brush combined by Rop (PATCOPY, PATINVERT, DSTINVERT, BLACKNESS, WHITENESS).
bool PatBlt(HDC Dest, std::int32_t X, std::int32_t Y, std::int32_t W, std::int32_t H, std::uint32_t Rop);

// Fills R with the DC's brush (nothing for bsClear). Right and bottom exclusive.
void FillRectDC(HDC Dc, const TRect& R);
void FillRectColor(HDC Dc, const TRect& R, TColor Color);
void FrameRectDC(HDC Dc, const TRect& R);
bool MoveToEx(HDC Dc, std::int32_t X, std::int32_t Y, TPoint* Old = nullptr);
bool LineTo(HDC Dc, std::int32_t X, std::int32_t Y);
bool RectangleDC(HDC Dc, std::int32_t X1, std::int32_t Y1, std::int32_t X2, std::int32_t Y2);
bool EllipseDC(HDC Dc, std::int32_t X1, std::int32_t Y1, std::int32_t X2, std::int32_t Y2);
bool RoundRectDC(HDC Dc, std::int32_t X1, std::int32_t Y1, std::int32_t X2, std::int32_t Y2,
                 std::int32_t W, std::int32_t H);
TColorRef GetPixelDC(HDC Dc, std::int32_t X, std::int32_t Y);
TColorRef SetPixelDC(HDC Dc, std::int32_t X, std::int32_t Y, TColor Color);

// Clip rectangle of the DC in logical coordinates (GetClipBox), and intersecting it further.
TRect GetClipBox(HDC Dc);
void IntersectClipRect(HDC Dc, std::int32_t Left, std::int32_t Top, std::int32_t Right, std::int32_t Bottom);

}  // namespace lu

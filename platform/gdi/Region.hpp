#pragma once
// Window regions: sets of pixels kept as y-bands of x-spans, the form window systems keep them in,
// and the GDI's handle-based calls over them.
//
// Layout. A region is a list of bands from top to bottom; a band is a half-open row range
// [Top, Bottom) and the spans [Left, Right) it covers in every one of those rows:
//
//        x: 0    4         12   16
//   y 0     +----+         +----+      band 0: [0, 2)  spans [0, 4) [12, 16)
//           |    |         |    |
//   y 2     +----+---------+----+      band 1: [2, 3)  span  [0, 16)
//   y 3     +-------+  +--------+      band 2: [3, 5)  spans [0, 7) [10, 16)
//           |       |  |        |
//   y 5     +-------+  +--------+      (gap: no band covers [5, 8))
//   y 8         +----+                 band 3: [8, 9)  span  [4, 9)
//   y 9         +----+
//
// The form is canonical, so two regions cover the same pixels exactly when their bands and spans
// are equal:
//   - bands are sorted by Top and do not overlap; no band is empty;
//   - spans of a band are sorted by Left, and neither overlap nor touch (touching spans are one);
//   - two bands that touch (one's Bottom is the other's Top) never hold the same spans: such
//     rows are one band.
// Listing every span of every band as a rectangle, top to bottom and left to right, gives the
// y-x banded rectangle list that X's shape extension and the GDI's region data both take.
//
// Regions are used on the GUI thread only; nothing here locks.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <utility>
#include <vector>

#include "platform/core/Types.hpp"

namespace lu {

enum TRegionOp : std::uint8_t { roAnd, roOr, roXor, roDiff };

struct TRegionSpan {
  std::int32_t Left = 0;
  std::int32_t Right = 0;
  friend bool operator==(const TRegionSpan&, const TRegionSpan&) = default;
};

struct TRegionBand {
  std::int32_t Top = 0;
  std::int32_t Bottom = 0;
  std::size_t First = 0;  // index of the band's first span in the region's span list
  std::size_t Count = 0;
  // Horizontal extent of this band and every band above it, so the bounding box stays exact
  // after a change to the last bands without a scan of the whole region.
  std::int32_t ExtentLeft = 0;
  std::int32_t ExtentRight = 0;
  friend bool operator==(const TRegionBand&, const TRegionBand&) = default;
};

class TRegion {
 public:
  TRegion() = default;
  // The pixels of R; an empty (or inverted) rectangle gives the empty region.
  explicit TRegion(const TRect& R);

  bool IsEmpty() const { return FBands.empty(); }
  // Number of rectangles in the banded list (0 empty, 1 a plain rectangle).
  std::size_t RectCount() const { return FSpans.size(); }
  // Smallest rectangle holding every pixel; all zeros when empty.
  TRect Bounds() const;
  bool Contains(TPoint P) const;
  // True when any pixel of R is in the region.
  bool Intersects(const TRect& R) const;
  // Every span of every band as a rectangle, top to bottom, left to right.
  std::vector<TRect> Rects() const;

  std::span<const TRegionBand> Bands() const { return FBands; }
  std::span<const TRegionSpan> SpansOf(const TRegionBand& B) const {
    return std::span<const TRegionSpan>(FSpans).subspan(B.First, B.Count);
  }

  // Moves every pixel by (Dx, Dy). Returns false and changes nothing when a coordinate would
  // leave the 32-bit range.
  bool Offset(std::int32_t Dx, std::int32_t Dy);

  // this := this Op Other. Rectangles and regions that lie at or below the last band (or, for a
  // single rectangle, within the last band's rows and right of its spans) are appended in place,
  // so building a region top to bottom costs constant time per rectangle. Elsewhere the bands
  // from the first one Other reaches down to the end are rebuilt. LUMIRA_NO_FAST_PATHS=1 turns
  // both shortcuts off (the full merge of Combine every time).
  void CombineWith(const TRegion& Other, TRegionOp Op);
  void CombineWithRect(const TRect& R, TRegionOp Op);

  friend TRegion Combine(const TRegion& A, const TRegion& B, TRegionOp Op);
  friend bool operator==(const TRegion&, const TRegion&) = default;

 private:
  // Out := the bands of A from index AFrom on, combined with B. Out starts empty and is not A.
  static void Sweep(const TRegion& A, std::size_t AFrom, const TRegion& B, TRegionOp Op, TRegion& Out);
  // Appends the spans pushed onto FSpans since index First as the band [Top, Bottom), below
  // every band so far: drops it when empty, joins it to the last band when they touch and hold
  // the same spans.
  void CloseBand(std::int32_t Top, std::int32_t Bottom, std::size_t First);
  // Joins the last band to the one above when the canonical form asks for it.
  void JoinLastBandUpward();
  bool TryAppendRect(const TRect& R);
  // Appends the rows [Top, Bottom) with canonical Spans as a band when they lie below every band.
  bool TryAppendRow(std::int32_t Top, std::int32_t Bottom, std::span<const TRegionSpan> Spans);
  friend class TRegionBuilder;
  // Drops bands from index Keep on.
  void TruncateBands(std::size_t Keep);
  // Appends the bands of Tail, which lie at or below the last band.
  void AppendBands(const TRegion& Tail);
  // Index of the first band reaching below row Y.
  std::size_t FirstBandBelow(std::int32_t Y) const;

  std::vector<TRegionBand> FBands;
  std::vector<TRegionSpan> FSpans;
};

// Collects rectangles given in top-to-bottom row order (rows by Top, left to right within a row),
// as a shape is scanned from a bitmap one pixel row at a time, into a region. Rectangles out of
// that order are still merged correctly, only without the constant-time append.
class TRegionBuilder {
 public:
  void AddRect(const TRect& R) { FRegion.CombineWithRect(R, roOr); }
  // Adds the rows [Top, Bottom) covering Spans, which are sorted by Left, non-empty and neither
  // overlap nor touch (the runs of one scanned row). Rows below everything added so far become one
  // band in one step; anything else goes in span by span.
  void AddRow(std::int32_t Top, std::int32_t Bottom, std::span<const TRegionSpan> Spans);
  // The region built so far; the builder is left empty.
  TRegion Build() { return std::exchange(FRegion, TRegion{}); }

 private:
  TRegion FRegion;
};

// ---- GDI handles ------------------------------------------------------------------------------

// Handles are opaque keys into a table of live regions: a stale, foreign or made-up handle is
// looked up and rejected, never dereferenced.
struct TRegionHandleTag;
using HRGN = TRegionHandleTag*;
using HGDIOBJ = void*;

// Kinds of region that CombineRgn, GetRgnBox and OffsetRgn report.
constexpr int ERROR = 0;
constexpr int NULLREGION = 1;
constexpr int SIMPLEREGION = 2;
constexpr int COMPLEXREGION = 3;

// Modes of CombineRgn.
constexpr int RGN_AND = 1;
constexpr int RGN_OR = 2;
constexpr int RGN_XOR = 3;
constexpr int RGN_DIFF = 4;
constexpr int RGN_COPY = 5;

// A region of the rectangle with the given corners in either order; empty when the corners share
// a column or a row.
HRGN CreateRectRgn(std::int32_t Left, std::int32_t Top, std::int32_t Right, std::int32_t Bottom);
// As CreateRectRgn; nullptr for a null rectangle.
HRGN CreateRectRgnIndirect(const TRect* R);
// A handle owning Region.
HRGN CreateRgnFromRegion(TRegion Region);
// Frees a region handle. False for a handle that is not a live region.
bool DeleteObject(HGDIOBJ Object);

// Dest := Src1 Mode Src2 (Src2 is not used by RGN_COPY). Dest may be Src1 or Src2. Returns the
// kind of the result, or ERROR (Dest unchanged) for an unknown mode or handle.
int CombineRgn(HRGN Dest, HRGN Src1, HRGN Src2, int Mode);
// Writes the bounding box (all zeros for an empty region) and returns the kind; ERROR for an
// unknown handle or a null Box.
int GetRgnBox(HRGN Rgn, TRect* Box);
bool PtInRegion(HRGN Rgn, std::int32_t X, std::int32_t Y);
// True when any pixel of R (corners in either order) is in the region.
bool RectInRegion(HRGN Rgn, const TRect* R);
// True when both handles are live and cover the same pixels.
bool EqualRgn(HRGN A, HRGN B);
// Returns the kind after the move; ERROR (nothing moved) for an unknown handle or a move past
// the 32-bit coordinate range.
int OffsetRgn(HRGN Rgn, std::int32_t Dx, std::int32_t Dy);
// The banded rectangle list; empty for an unknown handle.
std::vector<TRect> GetRegionRects(HRGN Rgn);

// The region behind a handle, nullptr for an unknown one. Valid until the handle is changed or
// deleted.
const TRegion* RegionFromHandle(HRGN Rgn);
// A copy of the region behind a handle, none for an unknown one.
std::optional<TRegion> RegionCopy(HRGN Rgn);
// Region handles currently alive: lets callers check that they delete what they create.
std::size_t LiveRegionHandleCount();

}  // namespace lu

#include "platform/gdi/Region.hpp"

#include <algorithm>
#include <cstdlib>
#include <limits>
#include <memory>

#include "platform/core/PlainPaths.hpp"

namespace lu {

namespace {

// Beyond every 32-bit coordinate, so a finished list of edges never wins a comparison.
constexpr std::int64_t kBeyondRight = std::numeric_limits<std::int64_t>::max();
constexpr std::int64_t kBeforeTop = std::numeric_limits<std::int64_t>::min();

bool Keeps(TRegionOp Op, bool InA, bool InB) {
  switch (Op) {
    case roAnd: return InA && InB;
    case roOr: return InA || InB;
    case roXor: return InA != InB;
    case roDiff: return InA && !InB;
  }
  return false;
}

// Pushes onto Out the spans of the row where Op holds for (in A, in B), walking the edges of both
// span lists from left to right. Input spans neither overlap nor touch, and every edge of both
// lists at one x is taken before the state is looked at, so the output spans do not touch either.
void CombineSpans(std::span<const TRegionSpan> A, std::span<const TRegionSpan> B, TRegionOp Op,
                  std::vector<TRegionSpan>& Out) {
  std::size_t i = 0;
  std::size_t j = 0;
  bool inA = false;
  bool inB = false;
  bool inResult = false;
  std::int32_t start = 0;
  while (i < A.size() || j < B.size()) {
    const std::int64_t xa = i < A.size() ? (inA ? A[i].Right : A[i].Left) : kBeyondRight;
    const std::int64_t xb = j < B.size() ? (inB ? B[j].Right : B[j].Left) : kBeyondRight;
    const std::int64_t x64 = std::min(xa, xb);
    const auto x = static_cast<std::int32_t>(x64);
    if (xa == x64) {
      if (inA) ++i;
      inA = !inA;
    }
    if (xb == x64) {
      if (inB) ++j;
      inB = !inB;
    }
    const bool now = Keeps(Op, inA, inB);
    if (now == inResult) continue;
    if (now) {
      start = x;
    } else {
      Out.push_back(TRegionSpan{start, x});
    }
    inResult = now;
  }
}

// The in-place append and the kept prefix are shortcuts over the full merge; with
// LUMIRA_NO_FAST_PATHS=1 (read once) every combination takes the full merge, the reference
// the shortcuts must agree with.
bool ShortcutsEnabled() { return !PlainPathsRequested(); }

bool SameSpans(std::span<const TRegionSpan> A, std::span<const TRegionSpan> B) {
  return std::equal(A.begin(), A.end(), B.begin(), B.end());
}

}  // namespace

TRegion::TRegion(const TRect& R) {
  if (R.IsEmpty()) return;
  FSpans.push_back(TRegionSpan{R.Left, R.Right});
  FBands.push_back(TRegionBand{R.Top, R.Bottom, 0, 1, R.Left, R.Right});
}

TRect TRegion::Bounds() const {
  if (FBands.empty()) return TRect{};
  const TRegionBand& last = FBands.back();
  return TRect{last.ExtentLeft, FBands.front().Top, last.ExtentRight, last.Bottom};
}

std::size_t TRegion::FirstBandBelow(std::int32_t Y) const {
  const auto it = std::partition_point(FBands.begin(), FBands.end(),
                                       [Y](const TRegionBand& B) { return B.Bottom <= Y; });
  return static_cast<std::size_t>(it - FBands.begin());
}

bool TRegion::Contains(TPoint P) const {
  const std::size_t index = FirstBandBelow(P.Y);
  if (index == FBands.size() || FBands[index].Top > P.Y) return false;
  const auto spans = SpansOf(FBands[index]);
  const auto it = std::partition_point(spans.begin(), spans.end(),
                                       [&P](const TRegionSpan& S) { return S.Right <= P.X; });
  return it != spans.end() && it->Left <= P.X;
}

bool TRegion::Intersects(const TRect& R) const {
  if (R.IsEmpty()) return false;
  for (std::size_t index = FirstBandBelow(R.Top); index < FBands.size(); ++index) {
    const TRegionBand& band = FBands[index];
    if (band.Top >= R.Bottom) break;
    const auto spans = SpansOf(band);
    const auto it = std::partition_point(spans.begin(), spans.end(),
                                         [&R](const TRegionSpan& S) { return S.Right <= R.Left; });
    if (it != spans.end() && it->Left < R.Right) return true;
  }
  return false;
}

std::vector<TRect> TRegion::Rects() const {
  std::vector<TRect> rects;
  rects.reserve(FSpans.size());
  for (const TRegionBand& band : FBands) {
    for (const TRegionSpan& span : SpansOf(band)) {
      rects.push_back(TRect{span.Left, band.Top, span.Right, band.Bottom});
    }
  }
  return rects;
}

bool TRegion::Offset(std::int32_t Dx, std::int32_t Dy) {
  if (FBands.empty() || (Dx == 0 && Dy == 0)) return true;
  const TRect box = Bounds();
  const auto fits = [](std::int64_t V) {
    return V >= std::numeric_limits<std::int32_t>::min() && V <= std::numeric_limits<std::int32_t>::max();
  };
  if (!fits(std::int64_t{box.Left} + Dx) || !fits(std::int64_t{box.Right} + Dx) ||
      !fits(std::int64_t{box.Top} + Dy) || !fits(std::int64_t{box.Bottom} + Dy)) {
    return false;
  }
  for (TRegionBand& band : FBands) {
    band.Top += Dy;
    band.Bottom += Dy;
    band.ExtentLeft += Dx;
    band.ExtentRight += Dx;
  }
  for (TRegionSpan& span : FSpans) {
    span.Left += Dx;
    span.Right += Dx;
  }
  return true;
}

void TRegion::JoinLastBandUpward() {
  if (FBands.size() < 2) return;
  const TRegionBand& last = FBands.back();
  TRegionBand& above = FBands[FBands.size() - 2];
  if (above.Bottom != last.Top || !SameSpans(SpansOf(above), SpansOf(last))) return;
  // Equal spans give equal extents, so the band above keeps its own.
  above.Bottom = last.Bottom;
  FSpans.resize(last.First);
  FBands.pop_back();
}

void TRegion::CloseBand(std::int32_t Top, std::int32_t Bottom, std::size_t First) {
  const std::size_t count = FSpans.size() - First;
  if (count == 0) return;
  TRegionBand band{Top, Bottom, First, count, FSpans[First].Left, FSpans.back().Right};
  if (!FBands.empty()) {
    band.ExtentLeft = std::min(band.ExtentLeft, FBands.back().ExtentLeft);
    band.ExtentRight = std::max(band.ExtentRight, FBands.back().ExtentRight);
  }
  FBands.push_back(band);
  JoinLastBandUpward();
}

bool TRegion::TryAppendRect(const TRect& R) {
  if (FBands.empty()) {
    *this = TRegion(R);
    return true;
  }
  // Read the few fields needed rather than copy the band just written: the copy stalls on
  // store forwarding, and this runs once per rectangle of a scanned shape.
  const std::int32_t lastTop = FBands.back().Top;
  const std::int32_t lastBottom = FBands.back().Bottom;
  if (R.Top >= lastBottom) {
    FSpans.push_back(TRegionSpan{R.Left, R.Right});
    CloseBand(R.Top, R.Bottom, FSpans.size() - 1);
    return true;
  }
  // Within the last band's rows, ending with it, and right of all its spans: only that band's
  // rows from R.Top down change, and R touches nothing already there but perhaps the last span.
  if (R.Bottom != lastBottom || R.Top < lastTop || R.Left < FSpans.back().Right) return false;
  if (R.Top > lastTop) {
    // The band covers rows above R too (rows joined because they were alike so far): keep
    // those rows as they are and give R's rows a band of their own.
    const TRegionBand upper = FBands.back();
    FSpans.reserve(FSpans.size() + upper.Count);
    for (std::size_t k = 0; k < upper.Count; ++k) FSpans.push_back(FSpans[upper.First + k]);
    FBands.back().Bottom = R.Top;
    TRegionBand lower = upper;
    lower.Top = R.Top;
    lower.First = upper.First + upper.Count;
    FBands.push_back(lower);
  }
  TRegionBand& band = FBands.back();
  TRegionSpan& lastSpan = FSpans.back();
  if (R.Left == lastSpan.Right) {
    lastSpan.Right = R.Right;
  } else {
    FSpans.push_back(TRegionSpan{R.Left, R.Right});
    ++band.Count;
  }
  band.ExtentRight = std::max(band.ExtentRight, R.Right);
  JoinLastBandUpward();
  return true;
}

bool TRegion::TryAppendRow(std::int32_t Top, std::int32_t Bottom, std::span<const TRegionSpan> Spans) {
  if (Top >= Bottom || (!FBands.empty() && Top < FBands.back().Bottom)) return false;
  const std::size_t first = FSpans.size();
  FSpans.insert(FSpans.end(), Spans.begin(), Spans.end());
  CloseBand(Top, Bottom, first);
  return true;
}

void TRegionBuilder::AddRow(std::int32_t Top, std::int32_t Bottom, std::span<const TRegionSpan> Spans) {
  if (Spans.empty()) return;
  if (ShortcutsEnabled() && FRegion.TryAppendRow(Top, Bottom, Spans)) return;
  for (const TRegionSpan& s : Spans) AddRect(TRect{s.Left, Top, s.Right, Bottom});
}

void TRegion::TruncateBands(std::size_t Keep) {
  if (Keep >= FBands.size()) return;
  FSpans.resize(FBands[Keep].First);
  FBands.resize(Keep);
}

void TRegion::AppendBands(const TRegion& Tail) {
  for (const TRegionBand& band : Tail.FBands) {
    const std::size_t first = FSpans.size();
    const auto spans = Tail.SpansOf(band);
    FSpans.insert(FSpans.end(), spans.begin(), spans.end());
    CloseBand(band.Top, band.Bottom, first);
  }
}

void TRegion::Sweep(const TRegion& A, std::size_t AFrom, const TRegion& B, TRegionOp Op, TRegion& Out) {
  // Rows are cut at every band edge of either region; each piece is one band of the result,
  // combined span by span, and CloseBand joins pieces that come out alike.
  std::size_t ia = AFrom;
  std::size_t ib = 0;
  const std::size_t na = A.FBands.size();
  const std::size_t nb = B.FBands.size();
  std::int64_t y = kBeforeTop;
  while (ia < na || ib < nb) {
    if ((Op == roAnd && (ia == na || ib == nb)) || (Op == roDiff && ia == na)) break;
    const TRegionBand* a = ia < na ? &A.FBands[ia] : nullptr;
    const TRegionBand* b = ib < nb ? &B.FBands[ib] : nullptr;
    const std::int64_t aTop = a ? std::max<std::int64_t>(a->Top, y) : kBeyondRight;
    const std::int64_t bTop = b ? std::max<std::int64_t>(b->Top, y) : kBeyondRight;
    const std::int64_t top = std::min(aTop, bTop);
    const bool inA = aTop == top;
    const bool inB = bTop == top;
    std::int64_t bottom = 0;
    if (inA && inB) {
      bottom = std::min(a->Bottom, b->Bottom);
    } else if (inA) {
      bottom = std::min<std::int64_t>(a->Bottom, bTop);
    } else {
      bottom = std::min<std::int64_t>(b->Bottom, aTop);
    }
    const std::size_t first = Out.FSpans.size();
    CombineSpans(inA ? A.SpansOf(*a) : std::span<const TRegionSpan>{},
                 inB ? B.SpansOf(*b) : std::span<const TRegionSpan>{}, Op, Out.FSpans);
    Out.CloseBand(static_cast<std::int32_t>(top), static_cast<std::int32_t>(bottom), first);
    y = bottom;
    if (a && a->Bottom <= y) ++ia;
    if (b && b->Bottom <= y) ++ib;
  }
}

TRegion Combine(const TRegion& A, const TRegion& B, TRegionOp Op) {
  TRegion out;
  TRegion::Sweep(A, 0, B, Op, out);
  return out;
}

void TRegion::CombineWithRect(const TRect& R, TRegionOp Op) {
  if (R.IsEmpty()) {
    if (Op == roAnd) *this = TRegion{};
    return;
  }
  if ((Op == roOr || Op == roXor) && ShortcutsEnabled() && TryAppendRect(R)) return;
  CombineWith(TRegion(R), Op);
}

void TRegion::CombineWith(const TRegion& Other, TRegionOp Op) {
  if (&Other == this) {
    if (Op == roXor || Op == roDiff) *this = TRegion{};
    return;
  }
  if (!ShortcutsEnabled()) {
    *this = Combine(*this, Other, Op);
    return;
  }
  if (Other.FSpans.size() == 1 && (Op == roOr || Op == roXor) && TryAppendRect(Other.Bounds())) return;
  if (Other.IsEmpty()) {
    if (Op == roAnd) *this = TRegion{};
    return;
  }
  if (IsEmpty()) {
    if (Op == roOr || Op == roXor) *this = Other;
    return;
  }
  if (Op == roAnd) {
    *this = Combine(*this, Other, Op);
    return;
  }
  // Union, difference and exclusive-or leave the bands above Other as they are; only the rest is
  // combined again. Appending below the last band so rebuilds nothing.
  const std::size_t keep = FirstBandBelow(Other.FBands.front().Top);
  TRegion tail;
  Sweep(*this, keep, Other, Op, tail);
  TruncateBands(keep);
  AppendBands(tail);
}

// ---- handle table -----------------------------------------------------------------------------

namespace {

// A handle's value is (generation << kGenerationShift) | (slot << 4) | kHandleTag. The tag keeps
// real object addresses (aligned) from ever passing as handles; the generation grows each time a
// slot is freed, so a deleted handle stays unknown after its slot is reused (until 2^32 reuses
// with 64-bit handles; 32-bit handles have room for 2^28 slots and generations together, split
// 2^18 slots and 2^10 reuses).
constexpr std::uintptr_t kHandleTag = 0xA;
constexpr bool kWideHandles = sizeof(std::uintptr_t) >= 8;
constexpr unsigned kSlotBits = kWideHandles ? 28 : 18;
constexpr unsigned kGenerationShift = kWideHandles ? 32 : 4 + kSlotBits;
constexpr std::uint32_t kGenerationMask = kWideHandles ? 0xFFFFFFFFu : (std::uint32_t{1} << (32 - kGenerationShift)) - 1;
constexpr std::uintptr_t kSlotLimit = std::uintptr_t{1} << kSlotBits;

struct TRegionSlot {
  std::uint32_t Generation = 1;
  std::unique_ptr<TRegion> Region;
};

struct TRegionTable {
  std::vector<TRegionSlot> Slots;
  std::vector<std::size_t> FreeSlots;
  std::size_t Live = 0;
};

// Never destroyed: windows and statics may release their regions during exit, after a table with
// a destructor would be gone. It stays reachable, so leak checkers do not report what is in it.
TRegionTable& Table() {
  static TRegionTable* const table = new TRegionTable;
  return *table;
}

TRegionSlot* SlotOf(const void* Handle) {
  const auto value = reinterpret_cast<std::uintptr_t>(Handle);
  if ((value & 0xF) != kHandleTag) return nullptr;
  const std::size_t index = (value >> 4) & (kSlotLimit - 1);
  const auto generation = static_cast<std::uint32_t>(value >> kGenerationShift) & kGenerationMask;
  TRegionTable& table = Table();
  if (index >= table.Slots.size()) return nullptr;
  TRegionSlot& slot = table.Slots[index];
  if (!slot.Region || (slot.Generation & kGenerationMask) != generation) return nullptr;
  return &slot;
}

TRegion* Lookup(HRGN Rgn) {
  TRegionSlot* slot = SlotOf(Rgn);
  return slot ? slot->Region.get() : nullptr;
}

int KindOf(const TRegion& R) {
  switch (R.RectCount()) {
    case 0: return NULLREGION;
    case 1: return SIMPLEREGION;
    default: return COMPLEXREGION;
  }
}

TRect NormalizedRect(std::int32_t Left, std::int32_t Top, std::int32_t Right, std::int32_t Bottom) {
  return TRect{std::min(Left, Right), std::min(Top, Bottom), std::max(Left, Right), std::max(Top, Bottom)};
}

bool OpOfMode(int Mode, TRegionOp& Op) {
  switch (Mode) {
    case RGN_AND: Op = roAnd; return true;
    case RGN_OR: Op = roOr; return true;
    case RGN_XOR: Op = roXor; return true;
    case RGN_DIFF: Op = roDiff; return true;
    default: return false;
  }
}

}  // namespace

HRGN CreateRgnFromRegion(TRegion Region) {
  TRegionTable& table = Table();
  std::size_t index = 0;
  if (!table.FreeSlots.empty()) {
    index = table.FreeSlots.back();
    table.FreeSlots.pop_back();
  } else {
    if (table.Slots.size() >= kSlotLimit) return nullptr;
    index = table.Slots.size();
    table.Slots.emplace_back();
  }
  TRegionSlot& slot = table.Slots[index];
  slot.Region = std::make_unique<TRegion>(std::move(Region));
  ++table.Live;
  const std::uintptr_t value =
      (std::uintptr_t{slot.Generation & kGenerationMask} << kGenerationShift) | (std::uintptr_t{index} << 4) | kHandleTag;
  return reinterpret_cast<HRGN>(value);
}

HRGN CreateRectRgn(std::int32_t Left, std::int32_t Top, std::int32_t Right, std::int32_t Bottom) {
  return CreateRgnFromRegion(TRegion(NormalizedRect(Left, Top, Right, Bottom)));
}

HRGN CreateRectRgnIndirect(const TRect* R) {
  if (!R) return nullptr;
  return CreateRectRgn(R->Left, R->Top, R->Right, R->Bottom);
}

bool DeleteObject(HGDIOBJ Object) {
  TRegionSlot* slot = SlotOf(Object);
  if (!slot) return false;
  TRegionTable& table = Table();
  slot->Region.reset();
  ++slot->Generation;
  table.FreeSlots.push_back(static_cast<std::size_t>(slot - table.Slots.data()));
  --table.Live;
  return true;
}

int CombineRgn(HRGN Dest, HRGN Src1, HRGN Src2, int Mode) {
  TRegion* dest = Lookup(Dest);
  const TRegion* a = Lookup(Src1);
  if (!dest || !a) return ERROR;
  if (Mode == RGN_COPY) {
    if (dest != a) *dest = *a;
    return KindOf(*dest);
  }
  TRegionOp op = roOr;
  const TRegion* b = Lookup(Src2);
  if (!b || !OpOfMode(Mode, op)) return ERROR;
  if (dest == a) {
    dest->CombineWith(*b, op);
  } else if (dest == b && op != roDiff) {
    dest->CombineWith(*a, op);
  } else {
    *dest = Combine(*a, *b, op);
  }
  return KindOf(*dest);
}

int GetRgnBox(HRGN Rgn, TRect* Box) {
  const TRegion* region = Lookup(Rgn);
  if (!region || !Box) return ERROR;
  *Box = region->Bounds();
  return KindOf(*region);
}

bool PtInRegion(HRGN Rgn, std::int32_t X, std::int32_t Y) {
  const TRegion* region = Lookup(Rgn);
  return region && region->Contains(TPoint{X, Y});
}

bool RectInRegion(HRGN Rgn, const TRect* R) {
  const TRegion* region = Lookup(Rgn);
  return region && R && region->Intersects(NormalizedRect(R->Left, R->Top, R->Right, R->Bottom));
}

bool EqualRgn(HRGN A, HRGN B) {
  const TRegion* a = Lookup(A);
  const TRegion* b = Lookup(B);
  return a && b && *a == *b;
}

int OffsetRgn(HRGN Rgn, std::int32_t Dx, std::int32_t Dy) {
  TRegion* region = Lookup(Rgn);
  if (!region || !region->Offset(Dx, Dy)) return ERROR;
  return KindOf(*region);
}

std::vector<TRect> GetRegionRects(HRGN Rgn) {
  const TRegion* region = Lookup(Rgn);
  return region ? region->Rects() : std::vector<TRect>{};
}

const TRegion* RegionFromHandle(HRGN Rgn) { return Lookup(Rgn); }

std::optional<TRegion> RegionCopy(HRGN Rgn) {
  const TRegion* region = Lookup(Rgn);
  if (!region) return std::nullopt;
  return *region;
}

std::size_t LiveRegionHandleCount() { return Table().Live; }

}  // namespace lu

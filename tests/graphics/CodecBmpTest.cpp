/*
 * Checks the BMP writer and reader against each other and against files assembled byte by byte.
 * Bitmaps are written and read back, with the header fields checked at their byte offsets;
 * separately, tables of layouts go through BuildBmp and the reader, and the result is compared
 * with pixels worked out by hand. Further tests fix where the stream stands after a read and that
 * a failed load changes nothing. A last table breaks a valid layout, mostly in one respect at a
 * time, and expects the reader's own exception.
 */
#include <gtest/gtest.h>

#include <climits>
#include <cstring>

#include "graphics/CodecFixtures.hpp"
#include "platform/graphics/Bitmap.hpp"
#include "platform/graphics/codecs/BmpCodec.hpp"

namespace lu {
namespace {

using namespace lu::test;

// A palette whose entries are easy to tell apart, and each entry as an opaque expected pixel.
const std::vector<std::uint32_t> kPalette = {0x102030, 0xA0B0C0, 0x405060, 0xFF8000};
// The same four colours with alpha 0xFF, because Pixels reports a 24-bit pixel as opaque.
constexpr std::uint32_t P0 = 0xFF102030, P1 = 0xFFA0B0C0, P2 = 0xFF405060, P3 = 0xFFFF8000;
constexpr std::uint32_t Black = 0xFF000000;

std::vector<std::uint8_t> WriteToBytes(const TBitmap& b) {
  TMemoryStream s;
  WriteBmp(s, b);
  return s.Data();
}

void Decode(const Bytes& file, TBitmap& out) {
  TMemoryStream s(file);
  ReadBmp(s, out);
}

// Assembles the value from bytes, so neither alignment nor the host's byte order matters. There is
// no bounds check: at + 3 must lie inside the file, which is why the size is asserted before the
// header is examined.
std::uint32_t Le32(const Bytes& b, std::size_t at) {
  return std::uint32_t(b[at]) | (std::uint32_t(b[at + 1]) << 8) | (std::uint32_t(b[at + 2]) << 16) |
         (std::uint32_t(b[at + 3]) << 24);
}

struct RoundTripCase {
  TPixelFormat Format;
  std::int32_t Width, Height;
  // GoogleTest finds this friend by argument-dependent lookup and uses it to print the parameter
  // in readable form.
  friend void PrintTo(const RoundTripCase& c, std::ostream* os) {
    *os << (c.Format == pf32bit ? "pf32bit " : "pf24bit ") << c.Width << "x" << c.Height;
  }
};

class BmpRoundTrip : public ::testing::TestWithParam<RoundTripCase> {};

TEST_P(BmpRoundTrip, WrittenFileReadsBackWithIdenticalPixelsAndConsistentHeader) {
  const RoundTripCase c = GetParam();
  TBitmap src(c.Width, c.Height, c.Format);
  for (std::int32_t y = 0; y < c.Height; ++y)
    for (std::int32_t x = 0; x < c.Width; ++x) {
      // Written through the scan line because the fourth byte must vary too: pixel (0, 0) gets
      // alpha 0 and pixel (2, 3) gets 180, so a writer or reader that forces alpha to 0xFF fails.
      // The byte order in memory is blue, green, red, alpha.
      std::uint8_t* p = src.ScanLine(y) + x * src.BytesPerPixel();
      p[0] = static_cast<std::uint8_t>(x * 37 + y);
      p[1] = static_cast<std::uint8_t>(y * 53 + 7);
      p[2] = static_cast<std::uint8_t>(x ^ (y * 3));
      if (c.Format == pf32bit) p[3] = static_cast<std::uint8_t>(x * 60 + y * 20);
    }
  const Bytes file = WriteToBytes(src);
  const std::uint32_t bpp = c.Format == pf32bit ? 4 : 3;
  // Rows are padded to a multiple of 4 bytes: 5 pixels at 24 bits take 15 bytes and become 16,
  // while 6 pixels take 18 and become 20.
  const std::uint32_t rowBytes = (c.Width * bpp + 3) & ~3u;
  const std::uint32_t imageBytes = rowBytes * static_cast<std::uint32_t>(c.Height);
  // 54 is the 14-byte file header plus the 40-byte info header.
  ASSERT_EQ(file.size(), 54u + imageBytes);
  EXPECT_EQ(Le32(file, 2), file.size());  // bfSize
  EXPECT_EQ(Le32(file, 10), 54u);         // bfOffBits
  EXPECT_EQ(Le32(file, 14), 40u);         // header size
  EXPECT_EQ(Le32(file, 22), static_cast<std::uint32_t>(c.Height));  // positive: bottom-up
  EXPECT_EQ(file[28], bpp * 8);
  EXPECT_EQ(Le32(file, 30), 0u);  // BI_RGB
  EXPECT_EQ(Le32(file, 34), imageBytes);

  TBitmap back;
  Decode(file, back);
  EXPECT_EQ(back.PixelFormat(), c.Format);
  EXPECT_EQ(back.Width(), c.Width);
  EXPECT_EQ(back.Height(), c.Height);
  EXPECT_EQ(Pixels(back), Pixels(src));
}

INSTANTIATE_TEST_SUITE_P(Formats, BmpRoundTrip,
                         ::testing::Values(RoundTripCase{pf24bit, 1, 1}, RoundTripCase{pf24bit, 5, 3},
                                           RoundTripCase{pf24bit, 6, 2}, RoundTripCase{pf32bit, 3, 4}));

TEST(BmpWriter, FirstStoredRowIsTheBottomRow) {
  TBitmap b(1, 2, pf24bit);
  b.SetPixel(0, 0, RGB(1, 2, 3));
  b.SetPixel(0, 1, RGB(4, 5, 6));
  const Bytes file = WriteToBytes(b);
  ASSERT_EQ(file.size(), 54u + 8u);
  // One 24-bit pixel takes 3 bytes and one of padding. Row 1, RGB(4, 5, 6), comes first as 6, 5,
  // 4, 0 in blue, green, red order.
  EXPECT_EQ((Bytes{file.begin() + 54, file.end()}), (Bytes{6, 5, 4, 0, 3, 2, 1, 0}));
}

TEST(BmpWriter, EmptyBitmapWritesNothingAndNothingReadsBackEmpty) {
  TBitmap empty;
  EXPECT_TRUE(WriteToBytes(empty).empty());
  TBitmap b(2, 2);
  // Reading from a stream without bytes is not an error; it must clear the 2 x 2 bitmap rather
  // than leave it alone.
  Decode({}, b);
  EXPECT_TRUE(b.Empty());
}

struct DecodeCase {
  const char* Name;
  friend void PrintTo(const DecodeCase& c, std::ostream* os) { *os << c.Name; }
  BmpLayout Layout;
  std::int32_t Width, Height;
  TPixelFormat Format;
  std::vector<std::uint32_t> Expected;  // 0xAARRGGBB, top row first
};

// Fills the fields that the tables vary. OffBits and FileSize stay unset, so BuildBmp derives both
// from the bytes it writes, and SizeImage stays 0. A negative h describes a top-down image.
BmpLayout Layout(std::uint32_t headerSize, std::int32_t w, std::int32_t h, std::uint16_t bpp, std::uint32_t compression,
             Bytes pixels, std::vector<std::uint32_t> palette = {}, std::vector<std::uint32_t> masks = {},
             std::uint32_t clrUsed = 0) {
  BmpLayout s;
  s.HeaderSize = headerSize;
  s.Width = w;
  s.Height = h;
  s.BitCount = bpp;
  s.Compression = compression;
  s.Pixels = std::move(pixels);
  s.Palette = std::move(palette);
  s.Masks = std::move(masks);
  s.ClrUsed = clrUsed;
  return s;
}

std::vector<DecodeCase> DecodeCases() {
  // Shortened palettes test how the reader sizes the table: two entries are all that 1 bit can
  // address, whereas three at 4 bits are fewer than the possible 16 and need ClrUsed = 3.
  const auto pal2 = std::vector<std::uint32_t>(kPalette.begin(), kPalette.begin() + 2);
  const auto pal3 = std::vector<std::uint32_t>(kPalette.begin(), kPalette.begin() + 3);
  // Pixel bytes are in file order, expected pixels top row first. In OneBitBottomUp 0xA0 is 101,
  // the bottom row P1 P0 P1, and 0x60 is 011, the top row P0 P1 P1; the high bit is the leftmost
  // pixel. In V5BitfieldsInUnusualOrder the four bytes form 0xDDCCBBAA, from which the masks take
  // red 0xBB, green 0xCC, blue 0xDD and alpha 0xAA.
  return {
      {"OneBitBottomUp", Layout(40, 3, 2, 1, 0, {0xA0, 0, 0, 0, 0x60, 0, 0, 0}, pal2), 3, 2, pf24bit,
       {P0, P1, P1, P1, P0, P1}},
      {"OneBitRowCrossesByte", Layout(40, 9, 1, 1, 0, {0x81, 0x80, 0, 0}, pal2), 9, 1, pf24bit,
       {P1, P0, P0, P0, P0, P0, P0, P1, P1}},
      {"FourBitShortPalette", Layout(40, 3, 1, 4, 0, {0x21, 0x00, 0, 0}, pal3, {}, 3), 3, 1, pf24bit, {P2, P1, P0}},
      {"EightBitTopDown", Layout(40, 2, -2, 8, 0, {3, 0, 0, 0, 1, 2, 0, 0}, kPalette, {}, 4), 2, 2, pf24bit,
       {P3, P0, P1, P2}},
      // A core header's table has 3-byte entries; the pixel offset cuts it to the two present.
      {"CoreHeaderEightBit", Layout(12, 2, 1, 8, 0, {1, 0, 0, 0}, pal2), 2, 1, pf24bit, {P1, P0}},
      // 5-5-5: 0x7C00 red, 0x03E0 green, 0x0010 blue 16/31 -> round(131.6) = 132.
      {"SixteenBit555", Layout(40, 3, 1, 16, 0, {0x00, 0x7C, 0xE0, 0x03, 0x10, 0x00, 0, 0}), 3, 1, pf24bit,
       {0xFFFF0000, 0xFF00FF00, 0xFF000084}},
      // 5-6-5: 0x8410 is r 16/31 -> 132, g 32/63 -> round(129.5) = 130, b 16/31 -> 132; 0x0020 is g 1/63 -> 4.
      {"SixteenBit565Bitfields", Layout(40, 2, 1, 16, 3, {0x10, 0x84, 0x20, 0x00}, {}, {0xF800, 0x07E0, 0x001F}), 2,
       1, pf24bit, {0xFF848284, 0xFF000400}},
      // 4-4-4-4 with alpha masks: r 15 -> 255, g 8/15 -> 136, b 4/15 -> 68; alpha is dropped at 16 bits.
      {"SixteenBitAlphaBitfields", Layout(40, 1, 1, 16, 6, {0x84, 0x1F, 0, 0}, {}, {0x0F00, 0x00F0, 0x000F, 0xF000}),
       1, 1, pf24bit, {0xFFFF8844}},
      {"TwentyFourBitRowsPadded", Layout(40, 1, 2, 24, 0, {1, 2, 3, 0, 0x11, 0x12, 0x13, 0}), 1, 2, pf24bit,
       {0xFF131211, 0xFF030201}},
      {"V4HeaderTwentyFourBit", Layout(108, 1, 1, 24, 0, {0x30, 0x20, 0x10, 0}), 1, 1, pf24bit, {0xFF102030}},
      {"ThirtyTwoBitKeepsFourthByteAsAlpha", Layout(40, 1, 1, 32, 0, {0x10, 0x20, 0x30, 0x40}), 1, 1, pf32bit,
       {0x40302010}},
      {"V5BitfieldsInUnusualOrder",
       Layout(124, 1, 1, 32, 3, {0xAA, 0xBB, 0xCC, 0xDD}, {}, {0x0000FF00, 0x00FF0000, 0xFF000000u, 0x000000FF}), 1,
       1, pf32bit, {0xAABBCCDD}},
      // 10-bit channels scale down: g 512/1023 -> round(127.6) = 128.
      {"ThirtyTwoBitTenBitChannels",
       Layout(40, 1, 1, 32, 3, {0x00, 0x00, 0xF8, 0x3F}, {}, {0x3FF00000, 0x000FFC00, 0x000003FF}), 1, 1, pf32bit,
       {0xFFFF8000}},
      {"ThirtyTwoBitBitfieldsWithoutAlphaAreOpaque",
       Layout(40, 1, 1, 32, 3, {0x10, 0x20, 0x30, 0x40}, {}, {0xFF0000, 0xFF00, 0xFF}), 1, 1, pf32bit, {0xFF302010}},
      // Bottom row: run of 1, absolute run of 3 (padded), end of line. Then a delta (1, 1) skips the
      // middle row; the top row gets a run of 2 at x = 1, then end of bitmap. Skipped pixels are black.
      {"Rle8AllEscapes",
       Layout(40, 4, 3, 8, 1, {0x01, 0x01, 0x00, 0x03, 0x02, 0x03, 0x01, 0x00, 0x00, 0x00, 0x00, 0x02, 0x01, 0x01,
                              0x02, 0x03, 0x00, 0x01},
            kPalette, {}, 4),
       4, 3, pf24bit, {Black, P3, P3, Black, Black, Black, Black, Black, P1, P2, P3, P1}},
      // A run of 4 alternating nibbles 1,2; a run of 1 of the high nibble 3; end of line; an absolute
      // run of 5 nibbles in 3 bytes plus padding; end of bitmap.
      {"Rle4RunsAndAbsolute",
       Layout(40, 5, 2, 4, 2, {0x04, 0x12, 0x01, 0x30, 0x00, 0x00, 0x00, 0x05, 0x12, 0x30, 0x10, 0x00, 0x00, 0x01},
            kPalette, {}, 4),
       5, 2, pf24bit, {P1, P2, P3, P0, P1, P1, P2, P1, P2, P3}},
  };
}

class BmpDecode : public ::testing::TestWithParam<DecodeCase> {};

TEST_P(BmpDecode, PixelsMatchHandDerivedTable) {
  const DecodeCase& c = GetParam();
  TBitmap b;
  Decode(BuildBmp(c.Layout), b);
  // Both dimensions are asserted, since the loop below indexes Expected by the number of decoded
  // pixels and divides by the expected width.
  ASSERT_EQ(b.Width(), c.Width);
  ASSERT_EQ(b.Height(), c.Height);
  EXPECT_EQ(b.PixelFormat(), c.Format);
  const std::vector<std::uint32_t> got = Pixels(b);
  // Compared as hex text, so a failure shows the channels directly.
  for (std::size_t i = 0; i < got.size(); ++i)
    EXPECT_EQ(Hex(got[i]), Hex(c.Expected[i])) << "pixel (" << i % c.Width << ", " << i / c.Width << ")";
}

INSTANTIATE_TEST_SUITE_P(Variants, BmpDecode, ::testing::ValuesIn(DecodeCases()),
                         [](const auto& p) { return std::string(p.param.Name); });

// Form files embed a BMP and go on after it, so the reader must stop exactly at its end.
TEST(BmpReader, LeavesStreamJustAfterTheFile) {
  // This file is 58 bytes long: 14 and 40 for the headers and 4 for one padded row. A bfSize is
  // honoured only if it covers the pixel data and lies within the stream; otherwise reading ends
  // at 58.
  const BmpLayout base = Layout(40, 1, 1, 24, 0, {1, 2, 3, 0});
  struct Case {
    const char* Name;
    std::optional<std::uint32_t> FileSize;
    std::size_t Padding;      // bytes between the pixel data and the trailer
    std::size_t ExpectedEnd;  // position after reading
  } cases[] = {
      {"exact bfSize", std::nullopt, 0, 58},
      {"bfSize covers padding", 60, 2, 60},
      {"bfSize beyond the stream is ignored", 0x7FFFFFFF, 0, 58},
      {"bfSize short of the pixel data is ignored", 20, 0, 58},
  };
  for (const Case& c : cases) {
    BmpLayout s = base;
    s.FileSize = c.FileSize;
    Bytes file = BuildBmp(s);
    file.insert(file.end(), c.Padding, 0xEE);
    // The trailer stands for whatever follows the image. In the padding case the stream has 62
    // bytes, and the reader must pass the two filler bytes but stop before X at position 60.
    file.insert(file.end(), {'X', 'Y'});
    TMemoryStream stream(file);
    TBitmap b;
    ReadBmp(stream, b);
    EXPECT_EQ(stream.Position(), static_cast<std::int64_t>(c.ExpectedEnd)) << c.Name;
    EXPECT_EQ(b.GetPixel(0, 0), RGB(3, 2, 1)) << c.Name;
  }
}

TEST(BmpReader, ReadsFromTheStreamsCurrentPosition) {
  Bytes data = {'p', 'r', 'e'};
  Append(data, BuildBmp(Layout(40, 1, 1, 24, 0, {9, 8, 7, 0})));
  TMemoryStream s(data);
  // The pixel offset in the header counts from the start of the BMP, not of the stream: 54 here
  // means stream position 57. A reader that seeks to the absolute offset would return the wrong
  // colour.
  s.SetPosition(3);
  TBitmap b;
  ReadBmp(s, b);
  EXPECT_EQ(b.GetPixel(0, 0), RGB(7, 8, 9));
  EXPECT_EQ(s.Position(), static_cast<std::int64_t>(data.size()));
}

TEST(BmpReader, FailedLoadLeavesBitmapAsItWas) {
  TBitmap b(2, 1);
  b.SetPixel(1, 0, RGB(10, 20, 30));
  Bytes bad = BuildBmp(Layout(40, 1, 1, 24, 0, {1, 2, 3, 0}));
  // Cuts the only pixel row from 4 bytes to 2. The headers remain valid, so the load fails late,
  // when the new size of 1 x 1 is already known, and the bitmap must still keep its old size and
  // pixels.
  bad.resize(bad.size() - 2);
  TMemoryStream s(bad);
  EXPECT_THROW(b.LoadFromStream(s), EInvalidGraphic);
  EXPECT_EQ(b.Width(), 2);
  EXPECT_EQ(b.GetPixel(1, 0), RGB(10, 20, 30));
}

// Name also becomes part of the generated test name, so it must be unique in the table and hold
// only letters and digits.
struct MalformedCase {
  const char* Name;
  friend void PrintTo(const MalformedCase& c, std::ostream* os) { *os << c.Name; }
  Bytes File;
};

// Takes the layout by value, so the shared base stays intact for the next case. BuildBmp runs
// after the change and still derives any offset or file size that is not set, which keeps the rest
// of the file consistent.
Bytes Mutated(BmpLayout s, void (*Change)(BmpLayout&)) {
  Change(s);
  return BuildBmp(s);
}

std::vector<MalformedCase> MalformedCases() {
  // Valid starting points. A row of two 24-bit pixels takes 6 bytes, padded to 8, hence 16 bytes
  // for two rows. The RLE bases end with the 0x00, 0x01 end-of-bitmap code.
  const BmpLayout rgb = Layout(40, 2, 2, 24, 0, Bytes(16, 0x55));
  const BmpLayout pal8 = Layout(40, 2, 1, 8, 0, {0, 1, 0, 0}, {0x112233, 0x445566}, {}, 2);
  const BmpLayout rle8 = Layout(40, 4, 2, 8, 1, {0x02, 0x01, 0x00, 0x00, 0x02, 0x01, 0x00, 0x01}, kPalette, {}, 4);
  const BmpLayout rle4 = Layout(40, 4, 1, 4, 2, {0x04, 0x12, 0x00, 0x01}, kPalette, {}, 4);
  // Keeps the first bytes of a file. 30 ends inside the info header, 14 + 40 + 15 is one byte
  // short of the pixels, and 58 leaves room for one of the three masks.
  auto truncated = [](Bytes b, std::size_t keep) {
    b.resize(keep);
    return b;
  };
  // Swaps only the RLE stream; the size of 4 x 2 and the four-entry palette stay. So {0x05, 0x01}
  // is a run of 5 in a row of 4, a delta of 3 rows leaves a bitmap of 2, and index 9 has no
  // palette entry.
  auto withRle = [](BmpLayout s, Bytes data) {
    s.Pixels = std::move(data);
    return BuildBmp(s);
  };
  Bytes badMagic = BuildBmp(rgb);
  badMagic[1] = 'A';
  // The mask cases break one rule each: 0xF800 and 0x0FE0 share bit 11, 0xF801 has a gap but
  // overlaps nothing, and 0xFF0000 lies above 16 bits. INT_MIN is listed because its negation does
  // not fit 32 bits, and a width of 0x7FFFFFFF at 32 bits needs about 8.6 billion bytes a row. The
  // offsets 10 and 30 point into the two headers, which end at 14 and 54.
  return {
      {"OnlySignature", {'B', 'M'}},
      {"BadSignature", badMagic},
      {"TruncatedInfoHeader", truncated(BuildBmp(rgb), 30)},
      {"TruncatedPixels", truncated(BuildBmp(rgb), 14 + 40 + 15)},
      {"ZeroWidth", Mutated(rgb, [](BmpLayout& s) { s.Width = 0; })},
      {"NegativeWidth", Mutated(rgb, [](BmpLayout& s) { s.Width = -2; })},
      {"ZeroHeight", Mutated(rgb, [](BmpLayout& s) { s.Height = 0; })},
      {"MinimumIntHeight", Mutated(rgb, [](BmpLayout& s) { s.Height = INT_MIN; })},
      {"HugeDimensionsSmallData", Mutated(rgb, [](BmpLayout& s) { s.Width = s.Height = 0x7FFF0000; })},
      {"RowSizeOverflows32Bits", Mutated(rgb, [](BmpLayout& s) { s.Width = 0x7FFFFFFF, s.BitCount = 32; })},
      {"UnknownHeaderSize", Mutated(rgb, [](BmpLayout& s) { s.HeaderSize = 20; })},
      {"BitCountSeven", Mutated(rgb, [](BmpLayout& s) { s.BitCount = 7; })},
      {"BitCountZero", Mutated(rgb, [](BmpLayout& s) { s.BitCount = 0; })},
      {"UnknownCompression", Mutated(rgb, [](BmpLayout& s) { s.Compression = 9; })},
      {"JpegCompression", Mutated(rgb, [](BmpLayout& s) { s.Compression = 4; })},
      {"Rle8WithFourBits", Mutated(rle8, [](BmpLayout& s) { s.BitCount = 4; })},
      {"BitfieldsAtTwentyFourBits", Mutated(rgb, [](BmpLayout& s) { s.Compression = 3, s.Masks = {0xFF0000, 0xFF00, 0xFF}; })},
      {"OverlappingMasks",
       Mutated(Layout(40, 1, 1, 16, 3, {0, 0, 0, 0}), [](BmpLayout& s) { s.Masks = {0xF800, 0x0FE0, 0x001F}; })},
      {"NonContiguousMask",
       Mutated(Layout(40, 1, 1, 16, 3, {0, 0, 0, 0}), [](BmpLayout& s) { s.Masks = {0xF801, 0x07E0, 0x001E}; })},
      {"MaskWiderThanPixel",
       Mutated(Layout(40, 1, 1, 16, 3, {0, 0, 0, 0}), [](BmpLayout& s) { s.Masks = {0xFF0000, 0x07E0, 0x001F}; })},
      {"MasksMissing", truncated(Mutated(Layout(40, 1, 1, 16, 3, {}), [](BmpLayout& s) { s.Masks = {0xF800}; }), 58)},
      {"PaletteIndexBeyondPalette", Mutated(pal8, [](BmpLayout& s) { s.Pixels = {0, 2, 0, 0}; })},
      {"PaletteTooLarge", Mutated(pal8, [](BmpLayout& s) { s.ClrUsed = 1000; })},
      {"OffsetInsideFileHeader", Mutated(rgb, [](BmpLayout& s) { s.OffBits = 10; })},
      {"OffsetInsideInfoHeader", Mutated(rgb, [](BmpLayout& s) { s.OffBits = 30; })},
      {"OffsetBeyondFile", Mutated(rgb, [](BmpLayout& s) { s.OffBits = 5000; })},
      {"RleTopDown", Mutated(rle8, [](BmpLayout& s) { s.Height = -2; })},
      {"RleRunOverrunsRow", withRle(rle8, {0x05, 0x01, 0x00, 0x01})},
      {"RleAbsoluteOverrunsRow", withRle(rle8, {0x00, 0x05, 1, 1, 1, 1, 1, 0, 0x00, 0x01})},
      {"RleDeltaLeavesBitmap", withRle(rle8, {0x00, 0x02, 0x05, 0x00, 0x00, 0x01})},
      {"RleDeltaBelowLastRow", withRle(rle8, {0x00, 0x02, 0x00, 0x03, 0x00, 0x01})},
      {"RleWritesPastLastRow", withRle(rle8, {0x00, 0x00, 0x00, 0x00, 0x01, 0x01, 0x00, 0x01})},
      {"RleWithoutEndOfBitmap", withRle(rle8, {0x02, 0x01})},
      {"RleEndsInsideDelta", withRle(rle8, {0x00, 0x02, 0x01})},
      {"RleEndsInsideAbsoluteRun", withRle(rle8, {0x00, 0x04, 0x01, 0x01})},
      {"RlePaletteIndexBeyondPalette", withRle(rle8, {0x01, 0x09, 0x00, 0x01})},
      {"Rle4RunOverrunsRow", withRle(rle4, {0x05, 0x12, 0x00, 0x01})},
      {"RleHugeDimensions",
       Mutated(rle8, [](BmpLayout& s) { s.Width = 40000, s.Height = 40000, s.Pixels = {0x00, 0x01}; })},
      {"RleSizeImageBeyondFile", Mutated(rle8, [](BmpLayout& s) { s.SizeImage = 100000; })},
  };
}

class BmpMalformed : public ::testing::TestWithParam<MalformedCase> {};

TEST_P(BmpMalformed, RaisesInvalidGraphic) {
  TMemoryStream s(GetParam().File);
  TBitmap b;
  try {
    ReadBmp(s, b);
    ADD_FAILURE() << "no exception";
  } catch (const EInvalidGraphic& e) {
    // rfind with position 0 can match only at the start, so this requires the prefix and leaves
    // the detail after it open. An exception of another type is not caught here and fails the
    // test.
    EXPECT_EQ(std::string(e.what()).rfind("Invalid BMP image: ", 0), 0u) << e.what();
  }
}

INSTANTIATE_TEST_SUITE_P(Files, BmpMalformed, ::testing::ValuesIn(MalformedCases()),
                         [](const auto& p) { return std::string(p.param.Name); });

}  // namespace
}  // namespace lu

/*
 * Checks icon loading, saving, change notification and drawing with ICO files assembled byte by
 * byte. IconDib builds one image, BuildIco wraps images in a directory, and LoadInto passes the
 * result to TIcon::LoadFromStream, after which the tests read pixels or draw onto a bitmap.
 * Expected values rest on the format's rules: rows run bottom-up and are padded to four bytes, a
 * 1-bit mask follows the colour rows, and alpha overrides the mask unless it is zero throughout.
 * OneBitIcon and TwentyFourBitIcon are shared, so changing their bytes changes expectations in
 * many tests.
 */
#include <gtest/gtest.h>

#include "graphics/CodecFixtures.hpp"
#include "platform/gdi/DeviceContext.hpp"
#include "platform/graphics/Bitmap.hpp"
#include "platform/graphics/Canvas.hpp"
#include "platform/graphics/Icon.hpp"
#include "platform/graphics/codecs/IcoCodec.hpp"
#include "platform/graphics/codecs/PngCodec.hpp"

namespace lu {
namespace {

using namespace lu::test;

// An icon DIB: the header height counts colour rows plus mask rows.
Bytes IconDib(std::int32_t w, std::int32_t h, std::uint16_t bpp, Bytes colour, Bytes mask,
              std::vector<std::uint32_t> palette = {}) {
  DibLayout s;
  s.Width = w;
  s.Height = h * 2;
  s.BitCount = bpp;
  // Read before the move below, which can leave the parameter without its entries.
  s.ClrUsed = static_cast<std::uint32_t>(palette.size());
  s.Palette = std::move(palette);
  s.Pixels = std::move(colour);
  // The mask follows the colour rows directly; callers pass both already bottom-up and padded.
  Append(s.Pixels, mask);
  return BuildDib(s);
}

// 2 x 2, black and white; the mask clears the top-left pixel.
Bytes OneBitIcon() {
  // The bottom row comes first: 0x80 is white, black, and 0x40 in the top row is black, white. In
  // the mask the bottom row is clear and 0x80 in the top row hides (0, 0). Read from the top, the
  // icon is transparent, white, white, black.
  return IconDib(2, 2, 1, {0x80, 0, 0, 0, 0x40, 0, 0, 0}, {0, 0, 0, 0, 0x80, 0, 0, 0}, {0x000000, 0xFFFFFF});
}
// 2 x 1; the mask clears the right pixel.
Bytes TwentyFourBitIcon(std::uint8_t first = 1) {
  // Colour bytes run blue, green, red, so the left pixel is 0x030201 by default and `first`
  // changes just its blue. Six colour bytes take two of padding; mask bit 0x40 belongs to x = 1.
  return IconDib(2, 1, 24, {first, 2, 3, 4, 5, 6, 0, 0}, {0x40, 0, 0, 0});
}

void LoadInto(TIcon& icon, const Bytes& file) {
  TMemoryStream s(file);
  icon.LoadFromStream(s);
}

// The PNG codec tests have a struct of the same name; the unnamed namespace keeps the two types
// apart when the tests are linked together.
struct DecodeCase {
  const char* Name;
  friend void PrintTo(const DecodeCase& c, std::ostream* os) { *os << c.Name; }
  Bytes File;
  std::int32_t Width, Height;
  std::vector<std::uint32_t> Expected;  // 0xAARRGGBB, top row first
};

std::vector<DecodeCase> DecodeCases() {
  TBitmap png(2, 1, pf32bit);
  // The new bitmap is opaque white, so changing byte 3 alters just the left pixel's alpha.
  png.ScanLine(0)[3] = 0x40;  // left pixel white at alpha 0x40, right pixel opaque white
  // The selection cases list the losing image first, where a simpler rule would take it:
  // LargestImageWins opens with a deeper 1 x 1 image, DeeperOfEqualSizeWins with a 1-bit one. The
  // two images in FirstOfEqualImagesWins differ in one blue byte, 0x77 against 0x11, which tells
  // which was taken.
  return {
      {"OneBitWithMask", BuildIco({OneBitIcon()}), 2, 2, {0x00000000, 0xFFFFFFFF, 0xFFFFFFFF, 0xFF000000}},
      {"TwentyFourBitWithMask", BuildIco({TwentyFourBitIcon()}), 2, 1, {0xFF030201, 0x00060504}},
      // Own alpha wins over the mask, which would have cleared the pixel.
      {"ThirtyTwoBitOwnAlpha", BuildIco({IconDib(1, 1, 32, {10, 20, 30, 128}, {0x80, 0, 0, 0})}), 1, 1, {0x801E140A}},
      // All-zero alpha means the image predates alpha: the mask decides.
      {"ThirtyTwoBitZeroAlphaUsesMask",
       BuildIco({IconDib(2, 1, 32, {10, 20, 30, 0, 40, 50, 60, 0}, {0x80, 0, 0, 0})}), 2, 1,
       {0x001E140A, 0xFF3C3228}},
      {"EmbeddedPng", BuildIco({EncodePng(png)}), 2, 1, {0x40FFFFFF, 0xFFFFFFFF}},
      {"LargestImageWins", BuildIco({IconDib(1, 1, 32, {1, 1, 1, 255}, {0, 0, 0, 0}), OneBitIcon()}), 2, 2,
       {0x00000000, 0xFFFFFFFF, 0xFFFFFFFF, 0xFF000000}},
      {"DeeperOfEqualSizeWins",
       BuildIco({IconDib(2, 1, 1, {0xC0, 0, 0, 0}, {0, 0, 0, 0}, {0, 0xFFFFFF}), TwentyFourBitIcon()}), 2, 1,
       {0xFF030201, 0x00060504}},
      {"FirstOfEqualImagesWins", BuildIco({TwentyFourBitIcon(0x77), TwentyFourBitIcon(0x11)}), 2, 1,
       {0xFF030277, 0x00060504}},
      {"NoImages", BuildIco({}), 0, 0, {}},
  };
}

class IcoDecode : public ::testing::TestWithParam<DecodeCase> {};

TEST_P(IcoDecode, ImageAndAlphaMatchHandDerivedTable) {
  const DecodeCase& c = GetParam();
  TIcon icon;
  LoadInto(icon, c.File);
  // NoImages comes through here too: 0 x 0, still pf32bit and not transparent. It has no pixels,
  // so the loop does not reach the division by its zero width.
  ASSERT_EQ(icon.Width(), c.Width);
  ASSERT_EQ(icon.Height(), c.Height);
  EXPECT_EQ(icon.Image().PixelFormat(), pf32bit);
  EXPECT_EQ(icon.Transparent(), !icon.Empty());
  const std::vector<std::uint32_t> got = Pixels(icon.Image());
  for (std::size_t i = 0; i < got.size(); ++i)
    EXPECT_EQ(Hex(got[i]), Hex(c.Expected[i])) << "pixel (" << i % c.Width << ", " << i / c.Width << ")";
}

INSTANTIATE_TEST_SUITE_P(Files, IcoDecode, ::testing::ValuesIn(DecodeCases()),
                         [](const auto& p) { return std::string(p.param.Name); });

TEST(Icon, SavesBackTheFileItLoadedAndStopsAtItsEnd) {
  // Two images, of which one is shown: saving must return the whole file and not an icon rebuilt
  // from the chosen image.
  const Bytes file = BuildIco({IconDib(1, 1, 32, {1, 1, 1, 255}, {0, 0, 0, 0}), OneBitIcon()});
  Bytes data = file;
  data.insert(data.end(), {'n', 'e', 'x', 't'});
  TMemoryStream in(data);
  TIcon icon;
  icon.LoadFromStream(in);
  EXPECT_EQ(in.Position(), static_cast<std::int64_t>(file.size()));
  TMemoryStream out;
  icon.SaveToStream(out);
  EXPECT_EQ(out.Data(), file);
}

TEST(Icon, BuiltIconWritesOneImageWithMaskThatReadsBack) {
  TBitmap image(3, 2, pf32bit);
  std::uint8_t* top = image.ScanLine(0);
  top[3] = 0;      // (0, 0) fully transparent
  top[4 + 3] = 128;  // (1, 0) half
  image.SetPixel(2, 1, RGB(9, 8, 7));
  TIcon icon;
  icon.SetImage(image);
  TMemoryStream s;
  icon.SaveToStream(s);
  // The layout is 6 bytes of directory header, a 16-byte entry, a 40-byte DIB header at 22, 24
  // bytes of colour and two mask rows of 4, or 94 in total. Index 4 holds the image count, 6 and 7
  // the width and height, 12 the bit depth.
  const Bytes& file = s.Data();
  // Directory: one 32-bit image right after it; the DIB's height is doubled and its mask marks (0, 0).
  ASSERT_EQ(file.size(), 6u + 16 + 40 + 3 * 2 * 4 + 2 * 4);
  EXPECT_EQ(file[4], 1);
  EXPECT_EQ(file[6], 3);
  EXPECT_EQ(file[7], 2);
  EXPECT_EQ(file[12], 32);
  EXPECT_EQ(file[22 + 8], 4);                      // biHeight
  // Exactly 0x80: the half-transparent (1, 0) sets no mask bit, otherwise this would be 0xC0.
  EXPECT_EQ(file[file.size() - 4], 0x80);          // mask of the top row, stored last
  EXPECT_EQ(file[file.size() - 8], 0x00);          // bottom row: nothing masked
  TIcon back;
  LoadInto(back, file);
  EXPECT_EQ(Pixels(back.Image()), Pixels(image));
}

TEST(Icon, EmptyIconRoundTripsThroughAnEmptyDirectory) {
  TIcon empty;
  EXPECT_FALSE(empty.Transparent());
  TMemoryStream s;
  empty.SaveToStream(s);
  // Reserved 0, type 1 and count 0, each 16 bits with the low byte first. Loading these bytes
  // gives an empty icon, not an error.
  EXPECT_EQ(s.Data(), (Bytes{0, 0, 1, 0, 0, 0}));
  TIcon back;
  LoadInto(back, s.Data());
  EXPECT_TRUE(back.Empty());
}

TEST(Icon, AssignCopiesLoadAndAssignNotifyNullEmpties) {
  TIcon a, b;
  int changes = 0;
  // The handler belongs to b, so loading a does not count.
  b.OnChange = [&](TObject* sender) {
    EXPECT_EQ(sender, &b);
    ++changes;
  };
  LoadInto(a, BuildIco({OneBitIcon()}));
  b.Assign(&a);
  EXPECT_EQ(changes, 1);
  EXPECT_EQ(Pixels(b.Image()), Pixels(a.Image()));
  // An icon rebuilt from its 32-bit image would not give the 1-bit file again, so Assign has to
  // carry the loaded file over as well as the pixels.
  TMemoryStream saved;
  b.SaveToStream(saved);
  EXPECT_EQ(saved.Data(), BuildIco({OneBitIcon()}));
  LoadInto(b, BuildIco({TwentyFourBitIcon()}));
  EXPECT_EQ(changes, 2);
  b.SetTransparent(false);  // icons are always transparent
  EXPECT_TRUE(b.Transparent());
  EXPECT_EQ(changes, 2);
  b.Assign(nullptr);
  EXPECT_EQ(changes, 3);
  EXPECT_TRUE(b.Empty());
  EXPECT_FALSE(b.Transparent());
  // A bitmap gets into an icon through SetImage; Assign rejects it.
  TBitmap bitmap(1, 1);
  EXPECT_THROW(b.Assign(&bitmap), EConvertError);
}

TEST(Icon, FailedLoadKeepsThePreviousImage) {
  TIcon icon;
  LoadInto(icon, BuildIco({TwentyFourBitIcon()}));
  // This icon is 2 x 2, so a height still at 1 shows that the old image stayed. Cutting 3 bytes
  // spares the directory, header and colour rows and damages just the last mask row, so the load
  // fails late.
  Bytes bad = BuildIco({OneBitIcon()});
  bad.resize(bad.size() - 3);
  int changes = 0;
  // Set after the first load, so the count covers the failed one alone.
  icon.OnChange = [&](TObject*) { ++changes; };
  TMemoryStream s(bad);
  EXPECT_THROW(icon.LoadFromStream(s), EInvalidGraphic);
  EXPECT_EQ(icon.Width(), 2);
  EXPECT_EQ(icon.Height(), 1);
  EXPECT_EQ(changes, 0);
}

// Fills a pf24bit bitmap with one colour.
TBitmap* Filled(TBitmap& b, TColorRef c) {
  for (std::int32_t y = 0; y < b.Height(); ++y)
    for (std::int32_t x = 0; x < b.Width(); ++x) b.SetPixel(x, y, c);
  return &b;
}

TEST(IconDraw, MaskKeepsBackgroundAndOpaquePixelsReplaceIt) {
  TIcon icon;
  LoadInto(icon, BuildIco({OneBitIcon()}));
  const TColorRef bg = RGB(0, 0, 200);
  TBitmap target(4, 4);
  Filled(target, bg);
  // Icon pixel (0, 0) lands on (1, 1), where the mask keeps the background; the others cover (2,
  // 1), (1, 2) and (2, 2).
  target.Canvas()->Draw(1, 1, &icon);
  const TColorRef w = RGB(255, 255, 255), k = RGB(0, 0, 0);
  const TColorRef expected[4][4] = {{bg, bg, bg, bg}, {bg, bg, w, bg}, {bg, w, k, bg}, {bg, bg, bg, bg}};
  for (int y = 0; y < 4; ++y)
    for (int x = 0; x < 4; ++x) EXPECT_EQ(target.GetPixel(x, y), expected[y][x]) << x << "," << y;
}

TEST(IconDraw, AlphaBlendsWithRounding) {
  // Black at alpha 128 over white: round(255 * 127 / 255) = 127. White at alpha 64 over black:
  // round(255 * 64 / 255) = 64. Colour (200, 100, 50) at alpha 1 over (0, 0, 0): round(200/255) = 1,
  // round(100/255) = 0, round(50/255) = 0.
  struct Case {
    // The byte order of a 32-bit DIB pixel, whereas RGB() takes red first.
    std::uint8_t B, G, R, A;
    TColorRef Background, Expected;
  } cases[] = {
      {0, 0, 0, 128, RGB(255, 255, 255), RGB(127, 127, 127)},
      {255, 255, 255, 64, RGB(0, 0, 0), RGB(64, 64, 64)},
      {50, 100, 200, 1, RGB(0, 0, 0), RGB(1, 0, 0)},
      {50, 100, 200, 255, RGB(1, 2, 3), RGB(200, 100, 50)},
      {50, 100, 200, 0, RGB(1, 2, 3), RGB(1, 2, 3)},
  };
  for (const Case& c : cases) {
    TIcon icon;
    LoadInto(icon, BuildIco({IconDib(1, 1, 32, {c.B, c.G, c.R, c.A}, {0, 0, 0, 0})}));
    if (c.A == 0) {  // an all-zero alpha falls back to the mask; set it to transparent
      LoadInto(icon, BuildIco({IconDib(1, 1, 32, {c.B, c.G, c.R, 0}, {0x80, 0, 0, 0})}));
    }
    TBitmap target(1, 1);
    target.SetPixel(0, 0, c.Background);
    target.Canvas()->Draw(0, 0, &icon);
    EXPECT_EQ(target.GetPixel(0, 0), c.Expected) << int(c.A);
  }
}

TEST(IconDraw, HonoursOriginAndClipOfTheDeviceContext) {
  TIcon icon;
  LoadInto(icon, BuildIco({IconDib(2, 1, 24, {10, 10, 10, 20, 20, 20, 0, 0}, {0, 0, 0, 0})}));
  TBitmap target(4, 1);
  Filled(target, RGB(1, 1, 1));
  TDeviceContext dc(&target);
  // The origin moves the icon to x = 1 and 2. The clip covers x = 0 and 1 and does not move with
  // the origin; if it did, x = 2 would be painted.
  dc.Origin = Point(1, 0);
  dc.HasClip = true;
  dc.ClipRect = Rect(0, 0, 2, 1);  // surface coordinates: the icon's second pixel falls outside
  // Declared after target and dc, so the canvas is destroyed while both still exist.
  TCanvas canvas;
  canvas.SetHandle(&dc);
  canvas.Draw(0, 0, &icon);
  EXPECT_EQ(target.GetPixel(0, 0), RGB(1, 1, 1));
  EXPECT_EQ(target.GetPixel(1, 0), RGB(10, 10, 10));
  EXPECT_EQ(target.GetPixel(2, 0), RGB(1, 1, 1));
}

TEST(IconDraw, StretchDrawScalesByNearestPixel) {
  TIcon icon;
  LoadInto(icon, BuildIco({IconDib(2, 1, 24, {10, 10, 10, 20, 20, 20, 0, 0}, {0, 0, 0, 0})}));
  TBitmap target(4, 2);
  // Each icon pixel fills a block two columns wide and two rows high; a smoothing filter would
  // give values between 10 and 20 near the middle.
  target.Canvas()->StretchDraw(Rect(0, 0, 4, 2), &icon);
  for (int y = 0; y < 2; ++y)
    for (int x = 0; x < 4; ++x) EXPECT_EQ(target.GetPixel(x, y), x < 2 ? RGB(10, 10, 10) : RGB(20, 20, 20));
}

// Converting to a bitmap composites on white and gives an opaque 24-bit picture.
TEST(IconDraw, BitmapAssignCompositesOnWhite) {
  TIcon icon;
  LoadInto(icon, BuildIco({OneBitIcon()}));
  TBitmap b;
  b.Assign(&icon);
  EXPECT_EQ(b.PixelFormat(), pf24bit);
  EXPECT_FALSE(b.Transparent());
  // The masked pixel's stored colour is black, so white here can come just from the backdrop.
  EXPECT_EQ(b.GetPixel(0, 0), RGB(255, 255, 255));  // masked: the white underneath
  EXPECT_EQ(b.GetPixel(1, 1), RGB(0, 0, 0));
}

struct MalformedCase {
  const char* Name;
  friend void PrintTo(const MalformedCase& c, std::ostream* os) { *os << c.Name; }
  Bytes File;
};

std::vector<MalformedCase> MalformedCases() {
  // 74 bytes: directory 22, DIB header 40, colour row 8, mask row 4.
  const Bytes good = BuildIco({TwentyFourBitIcon()});
  auto cut = [](Bytes b, std::size_t keep) {
    b.resize(keep);
    return b;
  };
  // Overwrites four bytes at `at` with v, low byte first. b is a copy, so good stays intact for
  // the next case.
  auto patched = [](Bytes b, std::size_t at, std::uint32_t v) {
    for (int i = 0; i < 4; ++i) b[at + i] = static_cast<std::uint8_t>(v >> (8 * i));
    return b;
  };
  DibLayout rle;
  rle.Width = 2;
  rle.Height = 2;
  rle.BitCount = 8;
  // 1 is BI_RLE8, run-length coding, which must be refused in an icon image.
  rle.Compression = 1;
  rle.ClrUsed = 1;
  rle.Palette = {0};
  rle.Pixels = {0, 1, 0, 0, 0, 0};
  Bytes badPng = EncodePng(TBitmap(1, 1, pf32bit));
  // Byte 20 follows the signature (8), chunk length and type (8) and width (4), so the flip
  // damages the IHDR height and breaks its CRC, while the signature still marks the record as a
  // PNG.
  badPng[20] ^= 0xFF;
  // The directory entry starts at 6, with its data size at 6 + 8 and its data offset at 6 + 12.
  // ReservedNotZero writes 05 00 01 00, which keeps type 1 and spoils just the reserved word.
  // Offset 8 points into the 22-byte directory. PaletteIndexBeyondPalette uses index 1 with a
  // single entry. TinyImageRecord is one byte, too short even for the header size field.
  return {
      {"TooShortForHeader", {0, 0, 1}},
      {"CursorType", BuildIco({TwentyFourBitIcon()}, 2)},
      {"ReservedNotZero", patched(good, 0, 0x00010005)},
      {"DirectoryTruncated", cut(good, 6 + 10)},
      {"EntryBeyondFile", patched(good, 6 + 12, 5000)},
      {"EntryInsideDirectory", patched(good, 6 + 12, 8)},
      {"EntrySizeZero", patched(good, 6 + 8, 0)},
      {"EntrySizeOverflows", patched(patched(good, 6 + 8, 0xFFFFFFFFu), 6 + 12, 0xFFFFFFF0u)},
      {"ImageDataTruncated", cut(good, good.size() - 1)},
      {"RleImage", BuildIco({BuildDib(rle)})},
      {"MaskTruncated", BuildIco({IconDib(2, 1, 24, {1, 2, 3, 4, 5, 6, 0, 0}, {0, 0})})},
      {"HeightOfOneRow", BuildIco({[] {
         DibLayout s;
         // Half of 1 rounds down to 0, which leaves no image row.
         s.Height = 1;
         s.Pixels = Bytes(8, 0);
         return BuildDib(s);
       }()})},
      {"TopDownImage", BuildIco({[] {
         DibLayout s;
         // A negative height marks top-down rows, which a DIB may have in general but an icon
         // image may not.
         s.Height = -2;
         s.Pixels = Bytes(8, 0);
         return BuildDib(s);
       }()})},
      {"HugeImageSmallData", BuildIco({[] {
         DibLayout s;
         s.Width = 30000;
         // Halved, this is 30000 rows: 30000 x 30000 x 4 is 3.6 billion bytes, more than a signed
         // 32-bit size can hold, and no pixels are supplied.
         s.Height = 60000;
         s.BitCount = 32;
         return BuildDib(s);
       }()})},
      {"PaletteIndexBeyondPalette", BuildIco({IconDib(1, 1, 8, {1, 0, 0, 0}, {0, 0, 0, 0}, {0x123456})})},
      {"UnknownHeaderSize", BuildIco({[] {
         Bytes b(40, 0);  // header size 20, width 1, height 2, 1 plane, 24 bits
         b[0] = 20, b[4] = 1, b[8] = 2, b[12] = 1, b[14] = 24;
         return b;
       }()})},
      {"CorruptEmbeddedPng", BuildIco({badPng})},
      {"TinyImageRecord", BuildIco({Bytes{0x28}})},
  };
}

class IcoMalformed : public ::testing::TestWithParam<MalformedCase> {};

TEST_P(IcoMalformed, RaisesInvalidGraphic) {
  TIcon icon;
  TMemoryStream s(GetParam().File);
  EXPECT_THROW(icon.LoadFromStream(s), EInvalidGraphic);
  // A load that fails on a fresh icon must not leave a partly read image behind.
  EXPECT_TRUE(icon.Empty());
}

INSTANTIATE_TEST_SUITE_P(Files, IcoMalformed, ::testing::ValuesIn(MalformedCases()),
                         [](const auto& p) { return std::string(p.param.Name); });

}  // namespace
}  // namespace lu

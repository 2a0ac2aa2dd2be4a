/*
 * Runs the PNG decoder, encoder and stream functions on files built in memory. DecodeCases pairs
 * such files with pixels worked out by hand, so the decoder is judged without help from the
 * encoder; the round-trip tests then rely on that decoder to judge what EncodePng, WritePng and
 * SavePngFile produce. MalformedCases holds damaged or contradictory files that must raise
 * EInvalidGraphic through both DecodePng and ReadPng. Both tables feed parameterised tests, so a
 * new variant needs just a new row.
 */
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>

#include "graphics/CodecFixtures.hpp"
#include "platform/graphics/Bitmap.hpp"
#include "platform/graphics/codecs/PngCodec.hpp"

namespace lu {
namespace {

using namespace lu::test;

constexpr std::uint8_t kGrey = 0, kRgb = 2, kPaletteType = 3, kGreyAlpha = 4, kRgba = 6;

// Adam7 interlacing of an 8-bit RGB image whose pixel (x, y) is Colour(x, y): each pass is a
// reduced image of its own rows, each row led by filter byte 0; empty passes contribute nothing.
Bytes Adam7Scanlines(std::uint32_t W, std::uint32_t H, std::uint32_t (*Colour)(std::uint32_t, std::uint32_t)) {
  // Columns are first x, first y, x step, y step. A 3 x 3 image gives (0, 0) in pass 1, nothing in
  // passes 2 and 3, (2, 0) in pass 4, (0, 2) and (2, 2) in pass 5, (1, 0) and (1, 2) in pass 6,
  // and row 1 in pass 7: nine pixels in six rows, 33 bytes with the filter bytes.
  const std::uint32_t passes[7][4] = {{0, 0, 8, 8}, {4, 0, 8, 8}, {0, 4, 4, 8}, {2, 0, 4, 4},
                                      {0, 2, 2, 4}, {1, 0, 2, 2}, {0, 1, 1, 2}};
  Bytes out;
  for (const auto& p : passes) {
    // With W = 3 the second pass starts at x = 4; without the width test it would still emit a
    // filter byte for a row that has no pixels.
    if (W <= p[0] || H <= p[1]) continue;
    for (std::uint32_t y = p[1]; y < H; y += p[3]) {
      out.push_back(0);
      for (std::uint32_t x = p[0]; x < W; x += p[2]) {
        const std::uint32_t c = Colour(x, y);
        out.insert(out.end(), {std::uint8_t(c >> 16), std::uint8_t(c >> 8), std::uint8_t(c)});
      }
    }
  }
  return out;
}

// Gives each pixel of the 3 x 3 image its own colour, so a misplaced pass shows: (2, 1) is red 21,
// green 102, blue 201, or 0x1566C9. The channels are not masked, so x above 25 would push red past
// its byte.
std::uint32_t InterlaceColour(std::uint32_t x, std::uint32_t y) { return (10 * x + y) << 16 | (100 + x) << 8 | (200 + y); }

struct DecodeCase {
  const char* Name;
  // GoogleTest finds this by argument-dependent lookup, so a failing case prints its name and not
  // a dump of the struct.
  friend void PrintTo(const DecodeCase& c, std::ostream* os) { *os << c.Name; }
  Bytes File;
  std::int32_t Width, Height;
  std::vector<std::uint32_t> Expected;  // 0xAARRGGBB, top row first
};

std::vector<DecodeCase> DecodeCases() {
  Bytes trns16;
  // The swap turns 0x1000 into 0x0010, which Put16 stores low byte first as 10 00, the order PNG
  // needs.
  for (std::uint32_t v : {0x1000u, 0x2000u, 0x3000u}) Put16(trns16, ((v & 0xFF) << 8) | (v >> 8));  // big-endian
  std::vector<std::uint32_t> interlaced;
  for (std::uint32_t y = 0; y < 3; ++y)
    for (std::uint32_t x = 0; x < 3; ++x) interlaced.push_back(0xFF000000 | InterlaceColour(x, y));
  // Scanlines lead with a filter byte, 0 for none and 1 for Sub. In GreyOneBit the top three bits
  // 1, 0, 1 become white, black, white. GreyAlpha turns grey 100 and alpha 50 into 0x64 and 0x32.
  // In RgbaSubFilter the second pixel is 10 + 5, 20 + 5, 30 + 5 and 40 + 5, that is 0F 19 23 with
  // alpha 2D.
  return {
      // tRNS gives palette entry 0 alpha 128; entry 1 has none listed and stays opaque.
      {"PaletteWithTrns",
       BuildPng(2, 1, 8, kPaletteType, {0, 0, 1},
                {PngChunk("PLTE", {255, 0, 0, 0, 0, 255}), PngChunk("tRNS", {128})}),
       2, 1, {0x80FF0000, 0xFF0000FF}},
      {"GreyOneBit", BuildPng(3, 1, 1, kGrey, {0, 0b10100000}), 3, 1, {0xFFFFFFFF, 0xFF000000, 0xFFFFFFFF}},
      // 16-bit samples are scaled, not truncated: 0x01FF -> round(511 * 255 / 65535) = 2.
      {"GreySixteenBitScaled", BuildPng(1, 1, 16, kGrey, {0, 0x01, 0xFF}), 1, 1, {0xFF020202}},
      // The tRNS colour makes its pixel transparent; 0x1000, 0x2000, 0x3000 scale to 16, 32, 48.
      {"RgbSixteenBitTrnsColour",
       BuildPng(2, 1, 16, kRgb, {0, 0x10, 0x00, 0x20, 0x00, 0x30, 0x00, 0xFF, 0xFF, 0, 0, 0, 0},
                {PngChunk("tRNS", trns16)}),
       2, 1, {0x00102030, 0xFFFF0000}},
      {"GreyAlpha", BuildPng(1, 1, 8, kGreyAlpha, {0, 100, 50}), 1, 1, {0x32646464}},
      // Sub filter: the second pixel is stored as its difference from the first.
      {"RgbaSubFilter", BuildPng(2, 1, 8, kRgba, {1, 10, 20, 30, 40, 5, 5, 5, 5}), 2, 1, {0x280A141E, 0x2D0F1923}},
      {"Adam7Interlaced", BuildPng(3, 3, 8, kRgb, Adam7Scanlines(3, 3, InterlaceColour), {}, 1), 3, 3, interlaced},
  };
}

class PngDecode : public ::testing::TestWithParam<DecodeCase> {};

TEST_P(PngDecode, DecodesToBgraWithHandDerivedPixels) {
  const DecodeCase& c = GetParam();
  TBitmap b;
  DecodePng(c.File.data(), c.File.size(), b);
  // Format and size have to match before the loop, which indexes c.Expected by the decoded pixel
  // count and divides by c.Width.
  ASSERT_EQ(b.PixelFormat(), pf32bit);
  ASSERT_EQ(b.Width(), c.Width);
  ASSERT_EQ(b.Height(), c.Height);
  const std::vector<std::uint32_t> got = Pixels(b);
  for (std::size_t i = 0; i < got.size(); ++i)
    EXPECT_EQ(Hex(got[i]), Hex(c.Expected[i])) << "pixel (" << i % c.Width << ", " << i / c.Width << ")";
}

// Name becomes part of the test name, so it must be unique in the table and use just letters,
// digits and underscores.
INSTANTIATE_TEST_SUITE_P(Variants, PngDecode, ::testing::ValuesIn(DecodeCases()),
                         [](const auto& p) { return std::string(p.param.Name); });

// Fills b with values that vary by position and channel, and returns its address. Pixel (2, 1)
// gets blue 80, green 73, red 11 and, at 32 bits, alpha 230. Pixel (0, 0) has alpha 0 but green 3,
// so a round trip that drops the colour of transparent pixels fails.
TBitmap* Pattern(TBitmap& b) {
  for (std::int32_t y = 0; y < b.Height(); ++y)
    for (std::int32_t x = 0; x < b.Width(); ++x) {
      std::uint8_t* p = b.ScanLine(y) + x * b.BytesPerPixel();
      p[0] = static_cast<std::uint8_t>(x * 40);
      p[1] = static_cast<std::uint8_t>(y * 70 + 3);
      p[2] = static_cast<std::uint8_t>(x + y * 9);
      // A 24-bit pixel has three bytes; writing p[3] there would hit the next pixel or run past
      // the row.
      if (b.BytesPerPixel() == 4) p[3] = static_cast<std::uint8_t>(x * 100 + y * 30);
    }
  return &b;
}

TEST(PngRoundTrip, ThirtyTwoBitKeepsColourAndAlpha) {
  TBitmap src(3, 2, pf32bit);
  Pattern(src);
  const Bytes png = EncodePng(src);
  TBitmap back;
  DecodePng(png.data(), png.size(), back);
  EXPECT_EQ(Pixels(back), Pixels(src));
}

TEST(PngRoundTrip, TwentyFourBitIsOpaqueAndExplicitAlphaWins) {
  TBitmap src(3, 2, pf24bit);
  Pattern(src);
  TBitmap opaque;
  const Bytes png = EncodePng(src);
  DecodePng(png.data(), png.size(), opaque);
  std::vector<std::uint32_t> expected = Pixels(src);
  EXPECT_EQ(Pixels(opaque), expected);

  // Low values such as 1 and 2 would ruin the colours if the codec multiplied them by alpha.
  const std::uint8_t alpha[6] = {0, 1, 2, 3, 4, 255};  // row-major from the top row
  TMemoryStream s;
  WritePng(s, src, alpha);
  // Writing leaves the position at the end, while ReadPng starts from the current position.
  s.SetPosition(0);
  TBitmap withAlpha;
  ReadPng(s, withAlpha);
  for (std::size_t i = 0; i < expected.size(); ++i) expected[i] = (expected[i] & 0xFFFFFF) | (std::uint32_t(alpha[i]) << 24);
  EXPECT_EQ(Pixels(withAlpha), expected);
}

TEST(PngWriter, EmptyBitmapIsRefused) {
  TBitmap empty;
  TMemoryStream s;
  EXPECT_THROW(WritePng(s, empty), EInvalidGraphicOperation);
  // The refusal has to come before the signature is written.
  EXPECT_EQ(s.Size(), 0);
}

TEST(PngWriter, SavePngFileWritesAReadableFile) {
  // The process id keeps test processes running side by side from sharing a file.
  const std::string path =
      (std::filesystem::temp_directory_path() / ("lumira_codec_png_save_" + std::to_string(::getpid()) + ".png")).string();
  TBitmap src(2, 2, pf32bit);
  Pattern(src);
  SavePngFile(path, src);
  TMemoryStream file;
  file.LoadFromFile(path);
  // The content is in memory by now, so removing the file before the checks leaves nothing behind
  // when one fails.
  std::filesystem::remove(path);
  TBitmap back;
  ReadPng(file, back);
  EXPECT_EQ(Pixels(back), Pixels(src));
}

TEST(PngReader, StopsRightAfterIend) {
  Bytes data = BuildPng(1, 1, 8, kGrey, {0, 7});
  // Taken before the extra bytes go in. A PNG may sit inside a longer stream, so ReadPng must not
  // swallow what follows it.
  const std::size_t pngSize = data.size();
  data.insert(data.end(), {'t', 'a', 'i', 'l'});
  TMemoryStream s(data);
  TBitmap b;
  ReadPng(s, b);
  EXPECT_EQ(s.Position(), static_cast<std::int64_t>(pngSize));
  EXPECT_EQ(b.GetPixel(0, 0), RGB(7, 7, 7));
}

struct MalformedCase {
  const char* Name;
  friend void PrintTo(const MalformedCase& c, std::ostream* os) { *os << c.Name; }
  Bytes File;
};

std::vector<MalformedCase> MalformedCases() {
  // Two rows of one filter byte and 2 x 3 colour bytes make 14.
  const Bytes good = BuildPng(2, 2, 8, kRgb, Bytes(14, 0));
  auto cut = [](Bytes b, std::size_t keep) {
    b.resize(keep);
    return b;
  };
  Bytes badSignature = good;
  badSignature[1] = 'Q';
  Bytes badCrc = good;
  badCrc[8 + 8 + 13] ^= 1;  // first CRC byte of IHDR
  // 33 bytes are the signature (8) and the IHDR chunk (4 + 4 + 13 + 4). The next chunk claims
  // 0xFFFFFFF0 bytes but has two; adding that to offset 33 in 32 bits would wrap to 17 and look in
  // range.
  Bytes hugeChunk = cut(good, 33);
  Put32BE(hugeChunk, 0xFFFFFFF0u);
  hugeChunk.insert(hugeChunk.end(), {'I', 'D', 'A', 'T', 0, 0});
  Bytes noIdat = {0x89, 'P', 'N', 'G', 0x0D, 0x0A, 0x1A, 0x0A};
  Append(noIdat, PngIhdr(1, 1, 8, kGrey));
  Append(noIdat, PngChunk("IEND", {}));
  Bytes badZlib = {0x89, 'P', 'N', 'G', 0x0D, 0x0A, 0x1A, 0x0A};
  Append(badZlib, PngIhdr(1, 1, 8, kGrey));
  // Not a zlib stream: the low nibble of the first byte is 2, where deflate needs 8.
  Append(badZlib, PngChunk("IDAT", {0x12, 0x34, 0x56, 0x78}));
  Append(badZlib, PngChunk("IEND", {}));
  // An empty IEND chunk takes 12 bytes, so cutting 12 removes it whole and cutting 20 also takes
  // the last 8 bytes of IDAT. HugeDimensions would need 14.4 billion pixel bytes. RowsMissing
  // needs three rows of 3 bytes and has one.
  return {
      {"Empty", {}},
      {"BadSignature", badSignature},
      {"TruncatedInIhdr", cut(good, 20)},
      {"TruncatedInIdat", cut(good, good.size() - 20)},
      {"MissingIend", cut(good, good.size() - 12)},
      {"IhdrCrcMismatch", badCrc},
      {"ChunkLengthBeyondData", hugeChunk},
      {"ZeroWidth", BuildPng(0, 1, 8, kGrey, {0})},
      {"InvalidBitDepth", BuildPng(1, 1, 3, kGrey, {0, 0})},
      {"InvalidColourType", BuildPng(1, 1, 8, 5, {0, 0})},
      {"PaletteImageWithoutPalette", BuildPng(1, 1, 8, kPaletteType, {0, 0})},
      {"HugeDimensions", BuildPng(60000, 60000, 8, kRgba, {0})},
      {"ImageDataTooShortForSize", BuildPng(10000, 10000, 8, kGrey, {0, 0})},
      {"NoImageData", noIdat},
      {"CorruptDeflateStream", badZlib},
      {"RowsMissing", BuildPng(2, 3, 8, kGrey, {0, 1, 2})},
  };
}

class PngMalformed : public ::testing::TestWithParam<MalformedCase> {};

TEST_P(PngMalformed, RaisesInvalidGraphic) {
  const Bytes& file = GetParam().File;
  TBitmap b;
  // EXPECT_THROW cannot check the message, which must begin with the common prefix; rfind from
  // position 0 is a starts-with test. An exception of another type is not caught here and fails
  // the test.
  try {
    DecodePng(file.data(), file.size(), b);
    ADD_FAILURE() << "no exception";
  } catch (const EInvalidGraphic& e) {
    EXPECT_EQ(std::string(e.what()).rfind("Invalid PNG image: ", 0), 0u) << e.what();
  }
  TMemoryStream s(file);
  EXPECT_THROW(ReadPng(s, b), EInvalidGraphic);
}

INSTANTIATE_TEST_SUITE_P(Files, PngMalformed, ::testing::ValuesIn(MalformedCases()),
                         [](const auto& p) { return std::string(p.param.Name); });

}  // namespace
}  // namespace lu

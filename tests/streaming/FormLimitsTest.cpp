// The limits on what a form file may ask for: each refuses with a positioned one-line error and
// leaves nothing behind, each can be raised, and the writer refuses what the reader would.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <limits>
#include <memory>
#include <string>
#include <unistd.h>
#include <vector>

#include "bars/LuImgProgressBar.hpp"
#include "package/LumiraPackage.hpp"
#include "platform/graphics/Bitmap.hpp"
#include "platform/streaming/FormPrinter.hpp"
#include "platform/streaming/FormReader.hpp"
#include "platform/streaming/FormWriter.hpp"
#include "platform/streaming/GraphicData.hpp"
#include "streaming/TestClasses.hpp"
#include "support/HeadlessFixture.hpp"

namespace lu {
namespace {

using test_classes::TWidget;

// Returns the text of a Pic.Data value for a blank picture. The tests use only its size, since the
// pixel limit counts width times height: 2 x 1 costs two pixels.
std::string PictureData(std::int32_t Width, std::int32_t Height) {
  TBitmap b(Width, Height);
  return FormatFormValue(TFormValue::Binary(EncodeGraphicData(pkBitmap, b)), 1);
}

// A bitmap property's data: a BMP that declares Width x Height pixels of RLE8 and holds nothing
// but the end-of-bitmap code, a few hundred bytes however large it claims to be.
std::string DeclaredRle8Data(std::int32_t Width, std::int32_t Height) {
  std::vector<std::uint8_t> bmp;
  // BMP fields are little-endian, so the low byte goes first: 0x0436 is stored as 36 04. The
  // 32-bit helper writes its low half before its high half for the same reason.
  const auto u16 = [&](std::uint32_t v) { bmp.push_back(v & 0xFF), bmp.push_back((v >> 8) & 0xFF); };
  const auto u32 = [&](std::uint32_t v) { u16(v & 0xFFFF), u16(v >> 16); };
  // The pixel data begins after the 14-byte file header, the 40-byte info header and 256 palette
  // entries of 4 bytes: 14 + 40 + 1024 = 1078.
  const std::uint32_t offset = 14 + 40 + 256 * 4;
  bmp.push_back('B'), bmp.push_back('M');
  // The file size is the offset plus the two bytes of pixel data, so the header agrees with the
  // real length and only the declared dimensions are extreme.
  u32(offset + 2), u32(0), u32(offset);
  u32(40), u32(static_cast<std::uint32_t>(Width)), u32(static_cast<std::uint32_t>(Height)), u16(1), u16(8);
  u32(1 /* BI_RLE8 */), u32(2), u32(2835), u32(2835), u32(256), u32(0);
  // A grey palette: entry 5 becomes the bytes 05 05 05 00.
  for (int i = 0; i < 256; ++i) u32(static_cast<std::uint32_t>(i * 0x010101));
  // In RLE8 a zero count byte introduces an escape, and the 1 after it ends the bitmap, so no
  // pixel is ever described.
  bmp.push_back(0), bmp.push_back(1);
  std::vector<std::uint8_t> data;
  const auto size = static_cast<std::uint32_t>(bmp.size());
  // Prefixes the bitmap with its length as four bytes, lowest first, which is the form in which a
  // bitmap property stores its data.
  for (int i = 0; i < 4; ++i) data.push_back(static_cast<std::uint8_t>(size >> (8 * i)));
  data.insert(data.end(), bmp.begin(), bmp.end());
  return FormatFormValue(TFormValue::Binary(data), 1);
}

class FormLimitsTest : public test::HeadlessFixture {
 protected:
  // Both registrations are needed: the texts below use the test widgets as well as a
  // TLuImgProgressBar from the package.
  void SetUp() override {
    HeadlessFixture::SetUp();
    test_classes::RegisterTestClasses();
    InstallLumiraPackage();
  }

  // The message of the EReadError reading Text raises into Root, or "" when it reads.
  static std::string ReadError(TComponent& Root, const std::string& Text, const TFormReadOptions& Options) {
    // Only EReadError is turned into a message. Another exception type escapes and fails the test,
    // so a limit that is reported in the wrong way does not pass unnoticed.
    try {
      ReadFormFromText(Root, Text, "t.dfm", Options);
    } catch (const EReadError& e) {
      return e.Message();
    }
    return "";
  }
};

TEST_F(FormLimitsTest, EachLimitRefusesWithAPositionedErrorAndCanBeRaised) {
  const std::string twoPictures = "object W1: TWidget\n  Pic.Data = " + PictureData(2, 1) +
                                  "\n  object W2: TWidget\n    Pic.Data = " + PictureData(2, 1) + "\n  end\nend\n";
  struct TCase {
    const char* Name;
    std::string Text;
    TFormLimits Tight;
    TFormLimits Raised;
    std::string Expected;  // the start of the message under the tight limits
  };
  TFormLimits tinyFile;
  tinyFile.MaxFileBytes = 20;
  // The limit applies to the sum over the form and is inclusive. Each picture has two pixels:
  // under a limit of 3 the first fits and the second brings the total to 4, while a limit of
  // exactly 4 lets both through.
  TFormLimits threePixels;
  threePixels.MaxBitmapPixels = 3;
  TFormLimits fourPixels;
  fourPixels.MaxBitmapPixels = 4;
  // The bar asks for 50 x 30 = 1500 pixels, above 1000 and below 5000. Width is read first and
  // passes; the error is placed at Height, the assignment that takes the area over the limit.
  TFormLimits smallSurface;
  smallSurface.MaxSurfacePixels = 1000;
  TFormLimits largerSurface;
  largerSurface.MaxSurfacePixels = 5000;
  const TCase cases[] = {
      {"file size", "object W1: TWidget\n  Size = 1\nend\n", tinyFile, {},
       "t.dfm:1:1: the file is larger than the limit of 20 bytes for a form (TFormLimits::MaxFileBytes)"},
      // Two pictures of two pixels: the second one passes a limit of three.
      {"pictures together", twoPictures, threePixels, fourPixels, "t.dfm:7:16: W1.W2.Pic.Data: Invalid BMP image: 2 x 1 pixels pass the limit"},
      {"declared before decoded", "object W1: TWidget\n  Pic.Data = " + DeclaredRle8Data(18000, 18000) + "\nend\n",
       {}, {}, "t.dfm:2:14: W1.Pic.Data: Invalid BMP image: 18000 x 18000 pixels pass the limit"},
      {"control size", "object W1: TWidget\n  object B: TLuImgProgressBar\n    Width = 50\n    Height = 30\n  end\nend\n",
       smallSurface, largerSurface, "t.dfm:4:14: W1.B.Height: a window or control of 50 x 30 pixels is larger than the limit of 1000 pixels"},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Name);
    TFormReadOptions options;
    options.Limits = c.Tight;
    TWidget root(nullptr);
    const std::string error = ReadError(root, c.Text, options);
    // Searching backwards from position 0 can match only at the start, so this is a prefix test.
    // It lets a case leave out the end of a long message.
    EXPECT_EQ(error.rfind(c.Expected, 0), 0u) << error;
    EXPECT_EQ(error.find('\n'), std::string::npos) << "one line";
    EXPECT_EQ(root.ComponentCount(), 0) << "nothing half-built";
    if (c.Name == std::string("declared before decoded")) continue;  // raising it would decode 1 GB
    // The second read uses a new root, so that nothing from the refused read can affect it.
    options.Limits = c.Raised;
    TWidget again(nullptr);
    EXPECT_EQ(ReadError(again, c.Text, options), "") << "raised";
  }
}

// 18000 x 18000 is 324,000,000 pixels, against a default limit of 33,554,432. The borderless style
// adds no frame, so the message shows the client size unchanged. The position is that of
// ClientHeight, the second dimension, since the width alone is still acceptable.
TEST_F(FormLimitsTest, AWindowLargerThanTheSurfaceLimitIsRefusedBeforeItIsBuilt) {
  const std::string text = "object F: TForm\n  BorderStyle = bsNone\n  ClientWidth = 18000\n  ClientHeight = 18000\nend\n";
  try {
    CreateFormFromText(text, "big.dfm");
    FAIL() << "read";
  } catch (const EReadError& e) {
    EXPECT_EQ(e.Message(), "big.dfm:4:18: F.ClientHeight: a window or control of 18000 x 18000 pixels is larger than "
                           "the limit of 33554432 pixels (TFormLimits::MaxSurfacePixels)");
  }
}

// The first word must be a whole keyword: "objection" begins with "object" and is still refused.
// Its position, 2:3, shows that leading blanks and line breaks are skipped but counted. The zero
// bytes are built with the counting constructor, because a string literal would end at the first
// of them.
TEST_F(FormLimitsTest, WhatIsNotATextFormIsRefusedFromItsFirstBytes) {
  const struct {
    std::string Text;
    std::string Expected;
  } cases[] = {
      {std::string(10, '\0'), "t.dfm:1:1: not a text form file: it starts with #0 where 'object' belongs"},
      {"TPF0\x07TWidget", "t.dfm:1:1: not a text form file: it starts with 'T' where 'object' belongs"},
      {"\n  objection W1: TWidget\nend\n", "t.dfm:2:3: not a text form file"},
      {"PK\x03\x04", "t.dfm:1:1: not a text form file"},
  };
  for (const auto& c : cases) {
    TWidget root(nullptr);
    const std::string error = ReadError(root, c.Text, {});
    EXPECT_EQ(error.rfind(c.Expected, 0), 0u) << error;
  }
  TWidget root(nullptr);
  EXPECT_EQ(ReadError(root, "\r\n  Object W1: TWidget\nend\n", {}), "") << "blanks first, any case";
  // A device that never ends costs one small read.
  try {
    CreateFormFromFile("/dev/zero");
    FAIL() << "read";
  } catch (const EReadError& e) {
    EXPECT_EQ(e.Message(), "/dev/zero:1:1: not a text form file: it starts with #0 where 'object' belongs");
  }
}

TEST_F(FormLimitsTest, AFormFileLargerThanTheLimitIsRefusedWithoutReadingItAll) {
  // A writable array is required, since mkstemp replaces the six X characters in place with the
  // name it picked.
  char path[] = "/tmp/lumira-limits-XXXXXX";
  const int fd = ::mkstemp(path);
  ASSERT_GE(fd, 0);
  // A valid form followed by 100,000 blanks. The padding alone exceeds the limit of 5000, and the
  // same file loads once the limit is 200,000, so size is the only reason for the refusal.
  const std::string text = "object W1: TWidget\n  Size = 1\nend\n" + std::string(100000, ' ');
  ASSERT_EQ(::write(fd, text.data(), text.size()), static_cast<ssize_t>(text.size()));
  ::close(fd);
  TFormReadOptions options;
  options.Limits.MaxFileBytes = 5000;
  TWidget root(nullptr);
  try {
    LoadFormFromFile(root, path, options);
    ADD_FAILURE() << "read";
  } catch (const EReadError& e) {
    EXPECT_EQ(e.Message().rfind(std::string(path) + ":1:1: the file is larger than the limit of 5000 bytes", 0), 0u)
        << e.Message();
  }
  options.Limits.MaxFileBytes = 200000;
  EXPECT_NO_THROW(LoadFormFromFile(root, path, options));
  std::remove(path);
}

TEST_F(FormLimitsTest, ExtremeSizesAreClampedToAWindowsAndWhatIsSavedReadsBack) {
  auto* bar = new TLuImgProgressBar(&Form());
  bar->SetName("Bar");
  bar->SetParent(&Form());
  bar->SetTop(23);
  bar->SetWidth(40);
  // With Top at 23, a bottom edge computed from the largest 32-bit height would overflow. Clamping
  // the height to kMaxExtent keeps the sum representable, and the saved text then holds a height
  // that the reader accepts.
  bar->SetHeight(std::numeric_limits<std::int32_t>::max());
  EXPECT_EQ(bar->Height(), kMaxExtent);
  EXPECT_EQ(bar->BoundsRect().Bottom, 23 + kMaxExtent);
  const std::string text = WriteFormToText(Form());
  std::unique_ptr<TComponent> copy = CreateFormFromText(text, "copy.dfm");
  auto* read = dynamic_cast<TControl*>(copy->FindComponent("Bar"));
  ASSERT_NE(read, nullptr);
  EXPECT_EQ(read->Height(), kMaxExtent);
  EXPECT_EQ(read->Top(), 23);
}

TEST_F(FormLimitsTest, TheWriterRefusesWhatTheReaderWouldRefuse) {
  TWidget root(nullptr);
  root.SetName("W1");
  // Nine pixels: a limit of 8 refuses the picture and a limit of exactly 9 lets it be written, so
  // the writer's limit is inclusive like the reader's.
  TBitmap picture(3, 3);
  root.SetPic(&picture);
  TFormWriteOptions options;
  options.Limits.MaxBitmapPixels = 8;
  try {
    WriteFormToText(root, options);
    ADD_FAILURE() << "written";
  } catch (const EWriteError& e) {
    EXPECT_EQ(e.Message().rfind("W1.Pic: the form's pictures would hold more than the 8 pixels", 0), 0u) << e.Message();
  }
  // A save that is refused leaves no file.
  const std::string path = ::testing::TempDir() + "limits-refused.dfm";
  // Removes any file left by an earlier run; otherwise the existence check below could find that
  // one and fail for the wrong reason.
  std::remove(path.c_str());
  EXPECT_THROW(SaveFormToFile(root, path, options), EWriteError);
  EXPECT_NE(::access(path.c_str(), F_OK), 0);
  options.Limits.MaxBitmapPixels = 9;
  EXPECT_NO_THROW(WriteFormToText(root, options));

  // The writer checks surfaces too: a client area of 300 x 200 is 60,000 pixels, far beyond 1000.
  Form().SetClientWidth(300);
  Form().SetClientHeight(200);
  TFormWriteOptions small;
  small.Limits.MaxSurfacePixels = 1000;
  EXPECT_THROW(WriteFormToText(Form(), small), EWriteError);
}

}  // namespace
}  // namespace lu

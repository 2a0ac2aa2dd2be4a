#include "platform/graphics/codecs/BmpCodec.hpp"

#include <algorithm>
#include <limits>
#include <vector>

#include "platform/graphics/Bitmap.hpp"
#include "platform/graphics/codecs/ByteOrder.hpp"
#include "platform/graphics/codecs/Dib.hpp"

namespace lu {
namespace {

constexpr char kFormat[] = "BMP";
constexpr std::size_t kFileHeaderSize = 14;
// Room for the longest info header, four masks and a full colour table.
constexpr std::size_t kMaxPrefix = kFileHeaderSize + 124 + 16 + 256 * 4;

std::vector<std::uint8_t> ReadUpTo(TStream& Stream, std::size_t Count) {
  std::vector<std::uint8_t> bytes(Count);
  bytes.resize(Stream.Read(bytes.data(), Count));
  return bytes;
}

}  // namespace

// A BMP can sit inside a larger stream (form files embed one and go on after it), so everything
// is measured from the position the stream had on entry, and the stream is left just past the
// file: at bfSize when that is consistent with the data, else just past the pixel data.
void ReadBmp(TStream& Stream, TBitmap& Bitmap) {
  const std::int64_t start = Stream.Position();
  const std::int64_t available = std::max<std::int64_t>(0, Stream.Size() - start);
  if (available == 0) {  // what WriteBmp writes for an empty bitmap
    Bitmap.SetSize(0, 0);
    return;
  }
  const std::vector<std::uint8_t> prefix =
      ReadUpTo(Stream, static_cast<std::size_t>(std::min<std::int64_t>(available, kMaxPrefix)));
  TByteReader r(prefix.data(), prefix.size(), kFormat);
  if (prefix.size() < 2 || prefix[0] != 'B' || prefix[1] != 'M') FailImage(kFormat, "missing \"BM\" signature");
  r.Skip(2);
  const std::uint32_t fileSize = r.U32();
  r.Skip(4);
  const std::uint32_t offBits = r.U32();
  if (offBits < kFileHeaderSize) FailImage(kFormat, "pixel data offset points inside the file header");
  if (offBits > available)
    FailImage(kFormat, "pixel data offset " + std::to_string(offBits) + " is beyond the end of the file (" +
                           std::to_string(available) + " bytes)");
  const TDibHeader h = ReadDibHeader(r, std::int64_t(offBits) - std::int64_t(kFileHeaderSize));

  std::int64_t dataSize;
  if (!h.IsRle()) {
    dataSize = h.UncompressedBytes();
  } else if (h.SizeImage != 0) {
    dataSize = h.SizeImage;
  } else if (fileSize > offBits && fileSize <= available) {
    dataSize = fileSize - offBits;
  } else {
    dataSize = available - offBits;
  }
  // A lying header is caught here, before anything of its claimed size is allocated.
  if (dataSize > available - offBits)
    FailImage(kFormat, "pixel data is truncated (" + std::to_string(dataSize) + " bytes needed after offset " +
                           std::to_string(offBits) + ", file has " + std::to_string(available) + ")");
  const TPixelFormat format = h.BitCount == 32 ? pf32bit : pf24bit;
  CheckDecodedSize(h, format, kFormat);

  Stream.SetPosition(start + offBits);
  const std::vector<std::uint8_t> pixels = ReadUpTo(Stream, static_cast<std::size_t>(dataSize));
  if (static_cast<std::int64_t>(pixels.size()) != dataSize) FailImage(kFormat, "pixel data is truncated");
  DecodeDibPixels(h, h.Height, pixels.data(), pixels.size(), Bitmap, format, kFormat);

  const std::int64_t dataEnd = offBits + dataSize;
  const std::int64_t end = (fileSize >= dataEnd && fileSize <= available) ? fileSize : dataEnd;
  Stream.SetPosition(start + end);
}

void WriteBmp(TStream& Stream, const TBitmap& Bitmap) {
  if (Bitmap.Empty()) return;  // an empty bitmap has no file form; ReadBmp reads nothing back as empty
  const std::uint32_t bpp = Bitmap.PixelFormat() == pf32bit ? 32 : 24;
  const std::size_t pixelBytes = static_cast<std::size_t>(Bitmap.Width()) * (bpp / 8);
  // Stored rows are padded to 4 bytes, the same as the bitmap's stride; the 1 GiB buffer limit
  // keeps every size below within 32 bits.
  const std::uint32_t rowBytes = static_cast<std::uint32_t>((pixelBytes + 3) & ~std::size_t{3});
  const std::uint32_t imageBytes = rowBytes * static_cast<std::uint32_t>(Bitmap.Height());
  const std::uint32_t headerBytes = kFileHeaderSize + 40;

  std::vector<std::uint8_t> header;
  header.reserve(headerBytes);
  PutU8(header, 'B');
  PutU8(header, 'M');
  PutU32(header, headerBytes + imageBytes);
  PutU32(header, 0);
  PutU32(header, headerBytes);
  PutU32(header, 40);
  PutI32(header, Bitmap.Width());
  PutI32(header, Bitmap.Height());  // positive: rows bottom-up
  PutU16(header, 1);
  PutU16(header, static_cast<std::uint16_t>(bpp));
  PutU32(header, BI_RGB);
  PutU32(header, imageBytes);
  PutI32(header, 0);
  PutI32(header, 0);
  PutU32(header, 0);
  PutU32(header, 0);
  Stream.WriteBuffer(header.data(), header.size());

  std::vector<std::uint8_t> row(rowBytes, 0);
  for (std::int32_t y = Bitmap.Height() - 1; y >= 0; --y) {
    const std::uint8_t* src = Bitmap.ScanLine(y);
    std::copy(src, src + pixelBytes, row.begin());
    Stream.WriteBuffer(row.data(), row.size());
  }
}

}  // namespace lu

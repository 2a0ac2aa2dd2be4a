/*
 * Decodes PNG data into a B,G,R,A bitmap and encodes bitmaps as RGBA, with libpng doing the work
 * inside C++ wrappers. ScanChunks walks the chunks first, finding where the PNG ends and how much
 * image data it holds; DecodeRaw uses both to stop reading and to refuse impossible sizes before
 * allocating. A job record carries input, output and error text between the wrappers, the raw
 * functions and the libpng callbacks. The wrappers turn a false result into an exception once
 * libpng's frames are gone.
 */
#include "platform/graphics/codecs/PngCodec.hpp"

#include <png.h>

#include <algorithm>
#include <csetjmp>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>

#include "platform/graphics/Bitmap.hpp"
#include "platform/graphics/codecs/ByteOrder.hpp"
#include "platform/graphics/codecs/Dib.hpp"
#include "platform/graphics/codecs/PixelBudget.hpp"

// libpng reports errors by longjmp. The functions that call into it (DecodeRaw, EncodeRaw) are
// written in plain C style: no object with a destructor lives in their frames, nothing inside
// them throws, and everything they allocate is reachable from the job record their C++ caller
// owns, so a longjmp out of any libpng call loses nothing.
namespace lu {
namespace {

constexpr char kFormat[] = "PNG";
// Deflate expands data at most about 1032:1; image data shorter than that allows cannot be
// complete, so such a file is refused before the bitmap it claims is allocated.
constexpr std::uint64_t kMaxDeflateRatio = 1032;
constexpr std::uint32_t kMaxChunkLength = 0x7FFFFFFF;

// Has to stay the first base of the job records: libpng hands the job back as a plain void
// pointer, which OnPngError casts to this type whichever job it is.
struct TPngJobBase {
  char Error[200] = "";
};

struct TPngReadJob : TPngJobBase {
  const std::uint8_t* Data = nullptr;
  std::size_t Size = 0;
  std::size_t Pos = 0;
  std::uint64_t IdatBytes = 0;
  TBitmap* Target = nullptr;
};

struct TPngWriteJob : TPngJobBase {
  const std::uint8_t* Bits = nullptr;
  std::size_t Stride = 0;
  int Bpp = 3;
  std::uint32_t Width = 0;
  std::uint32_t Height = 0;
  const std::uint8_t* Alpha = nullptr;
  std::uint8_t* Row = nullptr;  // Width * 4 bytes, owned by the caller
  std::uint8_t* Out = nullptr;  // malloc'd; the caller frees it
  std::size_t OutSize = 0;
  std::size_t OutCapacity = 0;
};

// Does not return: control lands in the setjmp branch of DecodeRaw or EncodeRaw. The message, cut
// to 199 characters, is copied into the job for the C++ caller to report.
void OnPngError(png_structp png, png_const_charp message) {
  auto* job = static_cast<TPngJobBase*>(png_get_error_ptr(png));
  std::snprintf(job->Error, sizeof job->Error, "%s", message ? message : "libpng error");
  png_longjmp(png, 1);
}

void OnPngWarning(png_structp, png_const_charp) {}

void ReadFromMemory(png_structp png, png_bytep out, std::size_t count) {
  auto* job = static_cast<TPngReadJob*>(png_get_io_ptr(png));
  if (count > job->Size - job->Pos) png_error(png, "data is truncated");
  std::memcpy(out, job->Data + job->Pos, count);
  job->Pos += count;
}

// Sizes the target bitmap. noexcept: an exception must never unwind through libpng's frames.
std::uint8_t* PrepareTarget(TPngReadJob* job, std::uint32_t w, std::uint32_t h) noexcept {
  try {
    job->Target->SetSize(0, 0);
    job->Target->SetPixelFormat(pf32bit);
    job->Target->SetSize(static_cast<std::int32_t>(w), static_cast<std::int32_t>(h));
    return job->Target->Bits();
  } catch (...) {
    return nullptr;
  }
}

bool DecodeRaw(TPngReadJob* job) {
  png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, job, OnPngError, OnPngWarning);
  if (png == nullptr) return false;
  png_infop info = png_create_info_struct(png);
  if (info == nullptr) {
    png_destroy_read_struct(&png, nullptr, nullptr);
    return false;
  }
  // An error in a later libpng call comes back here with a non-zero value. png and info are set
  // before this point and stay unchanged until they are destroyed, so both can still be used for
  // the clean-up.
  if (setjmp(png_jmpbuf(png))) {
    png_destroy_read_struct(&png, &info, nullptr);
    return false;
  }
  png_set_read_fn(png, job, ReadFromMemory);
  png_read_info(png, info);
  png_uint_32 w = 0, h = 0;
  int depth = 0, colorType = 0;
  png_get_IHDR(png, info, &w, &h, &depth, &colorType, nullptr, nullptr, nullptr);
  if (std::uint64_t(w) * h * 4 > std::uint64_t(kMaxDecodedImageBytes))
    png_error(png, "image is larger than the decoder accepts");
  if (!TPixelBudget::TryCharge(w, h)) png_error(png, "image passes the limit on the pixels all pictures may hold");
  // Each row is rounded up to whole bytes and led by one filter byte: 100 x 10 pixels of 1-bit
  // grey need 13 * 10 + 10 = 140 bytes. Ten bytes of image data allow up to 10 * 1032 + 64 =
  // 10384, so that passes.
  const std::uint64_t rawBytes = (std::uint64_t(w) * png_get_channels(png, info) * depth + 7) / 8 * h + h;
  if (rawBytes > job->IdatBytes * kMaxDeflateRatio + 64) png_error(png, "image data is too short for its size");

  const bool hasTrns = png_get_valid(png, info, PNG_INFO_tRNS) != 0;
  // Whatever the colour type, the steps from here bring each pixel to four 8-bit samples in
  // B,G,R,A order. The filler is added just where neither the image nor a tRNS chunk gives alpha:
  // a palette image without tRNS becomes RGB and then gets 0xFF.
  if (colorType == PNG_COLOR_TYPE_PALETTE) png_set_palette_to_rgb(png);
  if (colorType == PNG_COLOR_TYPE_GRAY && depth < 8) png_set_expand_gray_1_2_4_to_8(png);
  if (hasTrns) png_set_tRNS_to_alpha(png);
  if (depth == 16) png_set_scale_16(png);
  if (colorType == PNG_COLOR_TYPE_GRAY || colorType == PNG_COLOR_TYPE_GRAY_ALPHA) png_set_gray_to_rgb(png);
  if ((colorType & PNG_COLOR_MASK_ALPHA) == 0 && !hasTrns) png_set_filler(png, 0xFF, PNG_FILLER_AFTER);
  png_set_bgr(png);
  const int passes = png_set_interlace_handling(png);
  png_read_update_info(png, info);
  // Rows are written straight into the bitmap, so a row longer than expected would run past its
  // end.
  if (png_get_rowbytes(png, info) != std::size_t(w) * 4) png_error(png, "unexpected row layout");

  std::uint8_t* bits = PrepareTarget(job, w, h);
  if (bits == nullptr) png_error(png, "image is too large");
  const std::size_t stride = std::size_t(w) * 4;  // a pf32bit bitmap has no row padding
  // An interlaced image takes 7 passes over the same rows, each adding pixels to those already
  // there, so the rows must keep their contents between passes.
  for (int pass = 0; pass < passes; ++pass)
    for (png_uint_32 y = 0; y < h; ++y) png_read_row(png, bits + stride * y, nullptr);
  // Chunks after the pixels are still read; an error in them fails the decode although Target is
  // already filled.
  png_read_end(png, nullptr);
  png_destroy_read_struct(&png, &info, nullptr);
  return true;
}

void WriteToMemory(png_structp png, png_bytep data, std::size_t count) {
  auto* job = static_cast<TPngWriteJob*>(png_get_io_ptr(png));
  if (count > job->OutCapacity - job->OutSize) {
    // Doubling keeps the number of reallocations low. With 4000 of 4096 bytes used and 9000
    // coming, 8192 leaves only 4192 free, so the capacity becomes 16384.
    std::size_t capacity = std::max<std::size_t>(job->OutCapacity * 2, 4096);
    while (capacity - job->OutSize < count) capacity *= 2;
    auto* grown = static_cast<std::uint8_t*>(std::realloc(job->Out, capacity));
    // A failed realloc leaves the old block in job->Out, where the caller still finds and frees
    // it.
    if (grown == nullptr) png_error(png, "out of memory");
    job->Out = grown;
    job->OutCapacity = capacity;
  }
  std::memcpy(job->Out + job->OutSize, data, count);
  job->OutSize += count;
}

void FlushMemory(png_structp) {}

void ConvertRow(const TPngWriteJob* job, std::uint32_t y) {
  const std::uint8_t* src = job->Bits + job->Stride * y;
  const std::uint8_t* alpha = job->Alpha ? job->Alpha + std::size_t(job->Width) * y : nullptr;
  // Swaps blue and red into PNG order. A separate alpha plane wins over the bitmap's own fourth
  // byte, and 24-bit pixels without one get 255.
  for (std::uint32_t x = 0; x < job->Width; ++x) {
    const std::uint8_t* p = src + std::size_t(x) * job->Bpp;
    std::uint8_t* q = job->Row + std::size_t(x) * 4;
    q[0] = p[2];
    q[1] = p[1];
    q[2] = p[0];
    q[3] = alpha ? alpha[x] : (job->Bpp == 4 ? p[3] : 0xFF);
  }
}

bool EncodeRaw(TPngWriteJob* job) {
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, job, OnPngError, OnPngWarning);
  if (png == nullptr) return false;
  png_infop info = png_create_info_struct(png);
  if (info == nullptr) {
    png_destroy_write_struct(&png, nullptr);
    return false;
  }
  if (setjmp(png_jmpbuf(png))) {
    png_destroy_write_struct(&png, &info);
    return false;
  }
  png_set_write_fn(png, job, WriteToMemory, FlushMemory);
  png_set_IHDR(png, info, job->Width, job->Height, 8, PNG_COLOR_TYPE_RGB_ALPHA, PNG_INTERLACE_NONE,
               PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
  png_write_info(png, info);
  for (std::uint32_t y = 0; y < job->Height; ++y) {
    ConvertRow(job, y);
    png_write_row(png, job->Row);
  }
  png_write_end(png, nullptr);
  png_destroy_write_struct(&png, &info);
  return true;
}

struct TPngExtent {
  std::size_t Bytes = 0;       // signature through the end of IEND
  std::uint64_t IdatBytes = 0;
};

// Walks the chunk list from the signature to IEND. Next(n) supplies the next n bytes or fails.
template <typename NextFn>
TPngExtent ScanChunks(NextFn&& Next, std::uint64_t Available) {
  TPngExtent e;
  const std::uint8_t* sig = Next(8);
  if (std::memcmp(sig, kPngSignature, 8) != 0) FailImage(kFormat, "missing PNG signature");
  e.Bytes = 8;
  for (;;) {
    // The pointer from Next may die with the following call, as ReadPng's buffer can move when it
    // grows, so both fields are read before Next is called again.
    TByteReader head(Next(8), 8, kFormat);
    const std::uint32_t length = head.U32BE();
    const std::uint32_t type = head.U32BE();
    if (length > kMaxChunkLength) FailImage(kFormat, "chunk length is out of range");
    if (e.Bytes + 8 + std::uint64_t(length) + 4 > Available) FailImage(kFormat, "data is truncated");
    Next(std::size_t(length) + 4);
    // The 12 bytes are length, type and CRC, so an empty IEND still counts 12. The CRC is passed
    // over here and left to libpng.
    e.Bytes += 12 + std::size_t(length);
    if (type == 0x49444154u) e.IdatBytes += length;  // IDAT
    if (type == 0x49454E44u) return e;               // IEND
  }
}

}  // namespace

void DecodePng(const std::uint8_t* Data, std::size_t Size, TBitmap& Bitmap) {
  TByteReader in(Data, Size, kFormat);
  const TPngExtent extent = ScanChunks([&](std::size_t n) { return in.Take(n); }, Size);
  TPngReadJob job;
  job.Data = Data;
  // Ends the input at IEND, so libpng never sees bytes that follow the PNG.
  job.Size = extent.Bytes;
  job.IdatBytes = extent.IdatBytes;
  job.Target = &Bitmap;
  if (!DecodeRaw(&job)) FailImage(kFormat, job.Error[0] ? job.Error : "libpng could not start");
}

void ReadPng(TStream& Stream, TBitmap& Bitmap) {
  const std::int64_t start = Stream.Position();
  const std::uint64_t available = std::uint64_t(std::max<std::int64_t>(0, Stream.Size() - start));
  std::vector<std::uint8_t> bytes;
  // Chunk by chunk, so the stream stops exactly after IEND whatever follows the PNG.
  ScanChunks(
      [&](std::size_t n) -> const std::uint8_t* {
        // bytes.size() never exceeds available, so the subtraction cannot wrap. Testing before the
        // resize means a false length allocates nothing.
        if (n > available - bytes.size()) FailImage(kFormat, "data is truncated");
        const std::size_t at = bytes.size();
        bytes.resize(at + n);
        if (Stream.Read(bytes.data() + at, n) != n) FailImage(kFormat, "data is truncated");
        return bytes.data() + at;
      },
      available);
  DecodePng(bytes.data(), bytes.size(), Bitmap);
}

std::vector<std::uint8_t> EncodePng(const TBitmap& Bitmap, const std::uint8_t* Alpha) {
  if (Bitmap.Empty()) throw EInvalidGraphicOperation("Cannot write an empty image as PNG");
  // The row buffer lives in this frame, not in EncodeRaw's, so a longjmp there cannot skip its
  // destructor.
  std::vector<std::uint8_t> row(std::size_t(Bitmap.Width()) * 4);
  TPngWriteJob job;
  job.Bits = Bitmap.Bits();
  job.Stride = static_cast<std::size_t>(Bitmap.Stride());
  job.Bpp = Bitmap.BytesPerPixel();
  job.Width = static_cast<std::uint32_t>(Bitmap.Width());
  job.Height = static_cast<std::uint32_t>(Bitmap.Height());
  job.Alpha = Alpha;
  job.Row = row.data();
  const bool ok = EncodeRaw(&job);
  // Takes the buffer on success and failure alike, before the copy below can throw. It is released
  // with free because realloc made it.
  const std::unique_ptr<std::uint8_t, decltype(&std::free)> encoded(job.Out, &std::free);
  std::vector<std::uint8_t> out;
  if (ok) out.assign(job.Out, job.Out + job.OutSize);
  if (!ok) throw EInvalidGraphicOperation(std::string("Cannot encode PNG: ") + (job.Error[0] ? job.Error : "libpng could not start"));
  return out;
}

void WritePng(TStream& Stream, const TBitmap& Bitmap, const std::uint8_t* Alpha) {
  // The PNG is complete before the first write, so a failed encode leaves the stream untouched.
  const std::vector<std::uint8_t> bytes = EncodePng(Bitmap, Alpha);
  Stream.WriteBuffer(bytes.data(), bytes.size());
}

void SavePngFile(const std::string& FileName, const TBitmap& Bitmap, const std::uint8_t* Alpha) {
  SaveBytesAtomically(FileName, EncodePng(Bitmap, Alpha));
}

}  // namespace lu

#include <gtest/gtest.h>

#include <cstring>
#include <ostream>
#include <vector>

#include "platform/graphics/Bitmap.hpp"
#include "platform/graphics/PixelStore.hpp"

namespace lu {
namespace {

constexpr std::size_t kKi = 1024;

// A bitmap that gets a buffer another one gave up (scribbled over, padding included) must look
// exactly like one made from fresh memory: white pixels, opaque alpha, zero padding.
struct TReuse {
  std::int32_t Width, Height;
  TPixelFormat Format;
};

void PrintTo(const TReuse& R, std::ostream* Out) {
  *Out << R.Width << "x" << R.Height << (R.Format == pf32bit ? " pf32bit" : " pf24bit");
}

class PixelStoreReuse : public ::testing::TestWithParam<TReuse> {};

TEST_P(PixelStoreReuse, AReusedBufferComesOutWhiteWithZeroPadding) {
  const TReuse p = GetParam();
  ReleasePixelStore();
  const std::uint8_t* old = nullptr;
  {
    TBitmap gone(p.Width, p.Height, p.Format);
    std::memset(gone.Bits(), 0x5A, std::size_t(gone.Stride()) * std::size_t(gone.Height()));
    old = gone.Bits();
  }
  TBitmap fresh(p.Width, p.Height, p.Format);
  ASSERT_EQ(fresh.Bits(), old) << "the store should have served the freed buffer";
  const std::int32_t used = p.Width * fresh.BytesPerPixel();
  for (std::int32_t y = 0; y < p.Height; ++y) {
    const std::uint8_t* row = fresh.ScanLine(y);
    for (std::int32_t i = 0; i < fresh.Stride(); ++i) ASSERT_EQ(row[i], i < used ? 0xFF : 0x00) << "row " << y << " byte " << i;
  }
}

// Growing into a reused buffer: the kept part, the new white part and the padding all written.
// The bitmap starts small enough to stay out of the store, so the freed buffer waits for it.
TEST_P(PixelStoreReuse, GrowingIntoAReusedBufferKeepsPixelsAndWhitensTheRest) {
  const TReuse p = GetParam();
  ReleasePixelStore();
  {
    TBitmap gone(p.Width, p.Height, p.Format);
    std::memset(gone.Bits(), 0x5A, std::size_t(gone.Stride()) * std::size_t(gone.Height()));
  }
  constexpr std::int32_t kKeptW = 50, kKeptH = 20;
  TBitmap b(kKeptW, kKeptH, p.Format);
  for (std::int32_t y = 0; y < b.Height(); ++y)
    for (std::int32_t x = 0; x < b.Width(); ++x) b.SetPixel(x, y, RGB(std::uint8_t(x), std::uint8_t(y), 7));
  const std::uint8_t* before = b.Bits();
  b.SetSize(p.Width, p.Height);
  ASSERT_NE(b.Bits(), before);
  ASSERT_EQ(PixelStoreState().Blocks, 0u) << "the store should have served the freed buffer";
  const std::int32_t used = p.Width * b.BytesPerPixel();
  for (std::int32_t y = 0; y < p.Height; ++y) {
    for (std::int32_t x = 0; x < p.Width; ++x) {
      const TColorRef want = x < kKeptW && y < kKeptH ? RGB(std::uint8_t(x), std::uint8_t(y), 7) : 0xFFFFFFu;
      ASSERT_EQ(b.GetPixel(x, y), want) << x << "," << y;
      if (b.BytesPerPixel() == 4) {
        ASSERT_EQ(b.ScanLine(y)[x * 4 + 3], 0xFF) << x << "," << y;
      }
    }
    for (std::int32_t i = used; i < b.Stride(); ++i) ASSERT_EQ(b.ScanLine(y)[i], 0) << "row " << y << " padding " << i;
  }
}

// 24-bit rows of 1001 and 333 pixels end in padding; the 32-bit one has none but alpha to write.
INSTANTIATE_TEST_SUITE_P(Formats, PixelStoreReuse,
                         ::testing::Values(TReuse{1001, 131, pf24bit}, TReuse{333, 200, pf24bit}, TReuse{700, 150, pf32bit}));

TEST(PixelStore, KeepsOnlyLargeBuffersAndServesTheSameSizeAgain) {
  ReleasePixelStore();
  void* small = AllocatePixelBytes(kPixelStoreMinBytes - 1);
  FreePixelBytes(small, kPixelStoreMinBytes - 1);
  EXPECT_EQ(PixelStoreState().Blocks, 0u) << "small buffers are the C library's to keep";

  // Sizes are counted in grains: two sizes in one grain share a buffer.
  const std::size_t size = 200 * kKi + 1;
  void* a = AllocatePixelBytes(size);
  FreePixelBytes(a, size);
  EXPECT_EQ(PixelStoreState().Blocks, 1u);
  void* b = AllocatePixelBytes(size + 100);
  EXPECT_EQ(b, a);
  EXPECT_EQ(PixelStoreState().Blocks, 0u);
  FreePixelBytes(b, size + 100);

  // A size it does not hold: everything goes back before new memory is asked for.
  void* c = AllocatePixelBytes(size + kPixelStoreGrain);
  EXPECT_EQ(PixelStoreState().Blocks, 0u);
  FreePixelBytes(c, size + kPixelStoreGrain);
  ReleasePixelStore();
  EXPECT_EQ(PixelStoreState().Blocks, 0u);
  EXPECT_EQ(PixelStoreState().Bytes, 0u);
}

TEST(PixelStore, HoldsAtMostItsCountAndItsBytesTheOldestLeavingFirst) {
  ReleasePixelStore();
  // One more buffer than it may hold, each of its own size: the first one freed leaves.
  std::vector<std::pair<void*, std::size_t>> blocks;
  for (std::size_t i = 0; i <= kPixelStoreMaxBlocks; ++i) {
    const std::size_t size = kPixelStoreMinBytes + i * kPixelStoreGrain;
    blocks.emplace_back(AllocatePixelBytes(size), size);
  }
  for (auto& [memory, size] : blocks) FreePixelBytes(memory, size);
  EXPECT_EQ(PixelStoreState().Blocks, kPixelStoreMaxBlocks);
  void* second = AllocatePixelBytes(blocks[1].second);
  EXPECT_EQ(second, blocks[1].first) << "a kept buffer is served";
  FreePixelBytes(second, blocks[1].second);
  void* first = AllocatePixelBytes(blocks[0].second);
  EXPECT_EQ(PixelStoreState().Blocks, 0u) << "the oldest had left, so this was a miss";
  FreePixelBytes(first, blocks[0].second);

  // Bytes: a buffer over the limit is never kept; two that do not fit together keep the later one.
  ReleasePixelStore();
  const std::size_t huge = kPixelStoreMaxBytes + kPixelStoreGrain, big = kPixelStoreMaxBytes / 2 + kPixelStoreGrain;
  FreePixelBytes(AllocatePixelBytes(huge), huge);
  EXPECT_EQ(PixelStoreState().Blocks, 0u);
  void* one = AllocatePixelBytes(big);
  void* two = AllocatePixelBytes(big);
  FreePixelBytes(one, big);
  FreePixelBytes(two, big);
  EXPECT_EQ(PixelStoreState().Blocks, 1u);
  EXPECT_LE(PixelStoreState().Bytes, kPixelStoreMaxBytes);
  EXPECT_EQ(AllocatePixelBytes(big), two);
  FreePixelBytes(two, big);
  ReleasePixelStore();
}

}  // namespace
}  // namespace lu

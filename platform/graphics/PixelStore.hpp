#pragma once
// Where bitmaps keep their pixels.
//
// A large buffer the C library maps from the system is handed back to the system when it is
// freed, and the next one of its size pays a page fault for every 4 KiB written to it: a form
// that is shown and closed again (the same dialog opened twice, a form rebuilt from its file)
// paid that for its surface and its window's copy each time, more than painting its controls.
// So buffers of kPixelStoreMinBytes and more go through a small store that keeps the last few
// freed ones and hands one out again to a request of the same size (sizes are counted in
// kPixelStoreGrain steps). It holds at most kPixelStoreMaxBlocks buffers and kPixelStoreMaxBytes
// together, the oldest leaving first, and a request it cannot serve gives everything it holds
// back before asking for new memory, so it never keeps freed pixels while the process grows.
// Smaller buffers go to the C library directly, which keeps and reuses them itself.
//
// Buffers are not cleared: TBitmap writes every byte of a buffer it gets.
#include <cstddef>
#include <cstdint>
#include <new>
#include <utility>

namespace lu {

inline constexpr std::size_t kPixelStoreMinBytes = std::size_t{128} << 10;
inline constexpr std::size_t kPixelStoreGrain = std::size_t{64} << 10;
inline constexpr std::size_t kPixelStoreMaxBlocks = 8;
inline constexpr std::size_t kPixelStoreMaxBytes = std::size_t{32} << 20;

// Bytes bytes for pixels (throws std::bad_alloc); give them back with FreePixelBytes and the same size.
void* AllocatePixelBytes(std::size_t Bytes);
void FreePixelBytes(void* Block, std::size_t Bytes) noexcept;

// What the store holds now, for tests and memory figures.
struct TPixelStoreState {
  std::size_t Blocks = 0;
  std::size_t Bytes = 0;
};
TPixelStoreState PixelStoreState();
// Gives every kept buffer back.
void ReleasePixelStore() noexcept;

// The allocator of a bitmap's pixel vector: memory from the store, and elements left as they are
// when the vector grows (the bitmap fills them itself).
template <class T>
struct TPixelAllocator {
  using value_type = T;

  TPixelAllocator() = default;
  template <class U>
  TPixelAllocator(const TPixelAllocator<U>&) noexcept {}

  T* allocate(std::size_t N) { return static_cast<T*>(AllocatePixelBytes(N * sizeof(T))); }
  void deallocate(T* P, std::size_t N) noexcept { FreePixelBytes(P, N * sizeof(T)); }

  template <class U>
  void construct(U* P) noexcept {
    ::new (static_cast<void*>(P)) U;
  }
  template <class U, class... A>
  void construct(U* P, A&&... Args) {
    ::new (static_cast<void*>(P)) U(std::forward<A>(Args)...);
  }

  template <class U>
  bool operator==(const TPixelAllocator<U>&) const noexcept {
    return true;
  }
};

}  // namespace lu

#include "platform/graphics/PixelStore.hpp"

#include <algorithm>
#include <array>
#include <mutex>

#if defined(__SANITIZE_ADDRESS__)
#define LUMIRA_PIXEL_STORE_POISON 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define LUMIRA_PIXEL_STORE_POISON 1
#endif
#endif
#ifdef LUMIRA_PIXEL_STORE_POISON
#include <sanitizer/asan_interface.h>
#endif

namespace lu {
namespace {

// A kept buffer is poisoned while it waits, so a bitmap that writes through a pointer it should
// have let go of is still caught by the address sanitizer.
void Poison([[maybe_unused]] void* Block, [[maybe_unused]] std::size_t Bytes) {
#ifdef LUMIRA_PIXEL_STORE_POISON
  ASAN_POISON_MEMORY_REGION(Block, Bytes);
#endif
}
void Unpoison([[maybe_unused]] void* Block, [[maybe_unused]] std::size_t Bytes) {
#ifdef LUMIRA_PIXEL_STORE_POISON
  ASAN_UNPOISON_MEMORY_REGION(Block, Bytes);
#endif
}

bool Stored(std::size_t Bytes) { return Bytes >= kPixelStoreMinBytes; }
std::size_t StoredSize(std::size_t Bytes) { return (Bytes + kPixelStoreGrain - 1) / kPixelStoreGrain * kPixelStoreGrain; }

struct TBlock {
  void* Memory = nullptr;
  std::size_t Bytes = 0;
};

class TStore {
 public:
  // A kept buffer of exactly Bytes (a stored size), the most recently freed first; nullptr when
  // there is none, after the store has given back everything it held.
  void* Take(std::size_t Bytes) {
    std::lock_guard<std::mutex> lock(FMutex);
    for (std::size_t i = FCount; i-- > 0;) {
      if (FBlocks[i].Bytes != Bytes) continue;
      void* memory = FBlocks[i].Memory;
      RemoveAt(i);
      Unpoison(memory, Bytes);
      return memory;
    }
    ReleaseLocked();
    return nullptr;
  }

  void Keep(void* Memory, std::size_t Bytes) {
    if (Bytes > kPixelStoreMaxBytes) {
      ::operator delete(Memory);
      return;
    }
    std::lock_guard<std::mutex> lock(FMutex);
    while (FCount > 0 && (FCount == kPixelStoreMaxBlocks || FBytes + Bytes > kPixelStoreMaxBytes)) {
      Free(FBlocks[0]);
      RemoveAt(0);
    }
    Poison(Memory, Bytes);
    FBlocks[FCount++] = TBlock{Memory, Bytes};
    FBytes += Bytes;
  }

  void Release() {
    std::lock_guard<std::mutex> lock(FMutex);
    ReleaseLocked();
  }

  TPixelStoreState State() {
    std::lock_guard<std::mutex> lock(FMutex);
    return TPixelStoreState{FCount, FBytes};
  }

 private:
  static void Free(const TBlock& Block) {
    Unpoison(Block.Memory, Block.Bytes);
    ::operator delete(Block.Memory);
  }
  void RemoveAt(std::size_t I) {
    FBytes -= FBlocks[I].Bytes;
    std::move(FBlocks.begin() + static_cast<std::ptrdiff_t>(I) + 1, FBlocks.begin() + static_cast<std::ptrdiff_t>(FCount),
              FBlocks.begin() + static_cast<std::ptrdiff_t>(I));
    --FCount;
  }
  void ReleaseLocked() {
    for (std::size_t i = 0; i < FCount; ++i) Free(FBlocks[i]);
    FCount = 0;
    FBytes = 0;
  }

  std::mutex FMutex;
  std::array<TBlock, kPixelStoreMaxBlocks> FBlocks{};
  std::size_t FCount = 0;
  std::size_t FBytes = 0;
};

// Never destroyed: bitmaps in static storage may be freed after any destructor of this file
// would have run. What it keeps at exit is still reachable, so leak checkers stay quiet.
TStore& Store() {
  static TStore* store = new TStore;
  return *store;
}

// Through operator new, as std::allocator would: programs that count or replace it see pixels too.
void* AllocateOrThrow(std::size_t Bytes) { return ::operator new(Bytes); }

}  // namespace

void* AllocatePixelBytes(std::size_t Bytes) {
  if (!Stored(Bytes)) return AllocateOrThrow(Bytes);
  const std::size_t size = StoredSize(Bytes);
  if (void* kept = Store().Take(size)) return kept;
  return AllocateOrThrow(size);
}

void FreePixelBytes(void* Block, std::size_t Bytes) noexcept {
  if (Block == nullptr) return;
  if (!Stored(Bytes)) {
    ::operator delete(Block);
    return;
  }
  Store().Keep(Block, StoredSize(Bytes));
}

TPixelStoreState PixelStoreState() { return Store().State(); }

void ReleasePixelStore() noexcept { Store().Release(); }

}  // namespace lu

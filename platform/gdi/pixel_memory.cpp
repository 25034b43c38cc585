/*
 * Hands out pixel buffers from a fixed pool of static blocks, or from mmap when the request is too
 * large or the pool is used up. Hold gets a buffer and Release returns it the way it came. A move
 * passes it on and leaves the source empty.
 */
#include "platform/pixel_memory.h"

#include <sys/mman.h>

#include <cstdint>
#include <utility>

namespace {

constexpr size_t kPage = 4096;
// Release drops pages with madvise, so a block sharing a page would lose its neighbour's pixels.
static_assert(kPixelBlockPixels * sizeof(uint32_t) % kPage == 0, "blocks are whole pages");

// Never touched until a surface draws on it, so it costs address space only.
alignas(kPage) uint32_t store[kPixelBlocks][kPixelBlockPixels];
bool taken[kPixelBlocks];

// 1 + the block taken, or 0.
int TakeBlock() {
  for (int i = 0; i < kPixelBlocks; ++i) {
    if (!taken[i]) {
      taken[i] = true;
      return i + 1;
    }
  }
  return 0;
}

}  // namespace

PixelMemory& PixelMemory::operator=(PixelMemory&& other) noexcept {
  if (this == &other) return *this;
  Release();
  block = std::exchange(other.block, 0);
  mapped = std::exchange(other.mapped, false);
  data = std::exchange(other.data, nullptr);
  capacity = std::exchange(other.capacity, 0);
  return *this;
}

bool PixelMemory::Hold(size_t count) {
  // A large enough buffer keeps its pixels; growing discards them, even if Hold then fails.
  if (count <= capacity) return true;
  Release();
  if (count <= kPixelBlockPixels) {
    block = TakeBlock();
    if (block > 0) {
      data = store[block - 1];
      capacity = kPixelBlockPixels;
      return true;
    }
  }
  // Mapped pages are not written either until drawn on.
  if (count > SIZE_MAX / sizeof(uint32_t)) return false;
  void* map = mmap(nullptr, count * sizeof(uint32_t), PROT_READ | PROT_WRITE,
                   MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
  if (map == MAP_FAILED) return false;
  mapped = true;
  data = static_cast<uint32_t*>(map);
  capacity = count;
  return true;
}

void PixelMemory::Release() {
  if (block > 0) {
    // Gives the memory back; the block's next owner reads zeros.
    madvise(store[block - 1], sizeof store[block - 1], MADV_DONTNEED);
    taken[block - 1] = false;
    block = 0;
  }
  // The length must be read before capacity is cleared.
  if (mapped) munmap(data, capacity * sizeof(uint32_t));
  mapped = false;
  data = nullptr;
  capacity = 0;
}

int PixelBlocksTaken() {
  int n = 0;
  for (bool t : taken) n += t ? 1 : 0;
  return n;
}

// Plays whole random games in every style, from the deal through every tap
// to the end, and fails when anything is allocated on the way. The global
// operator new is replaced to count; the rules are built here without the
// sanitizers, whose allocators would get in the way.
#include <cstdio>
#include <cstdlib>
#include <new>

#include "rules/records.h"
#include "tools/rules_null_ops/random_play.h"

namespace {

bool counting = false;
long allocations = 0;

void* Allocate(std::size_t size) {
  if (counting) ++allocations;
  if (void* memory = std::malloc(size == 0 ? 1 : size)) return memory;
  throw std::bad_alloc();
}

}  // namespace

void* operator new(std::size_t size) { return Allocate(size); }
void* operator new[](std::size_t size) { return Allocate(size); }
void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
  if (counting) ++allocations;
  return std::malloc(size == 0 ? 1 : size);
}
void* operator new[](std::size_t size, const std::nothrow_t& tag) noexcept {
  return operator new(size, tag);
}
void operator delete(void* memory) noexcept { std::free(memory); }
void operator delete[](void* memory) noexcept { std::free(memory); }
void operator delete(void* memory, std::size_t) noexcept { std::free(memory); }
void operator delete[](void* memory, std::size_t) noexcept { std::free(memory); }

// The counter itself must see an allocation, or a zero proves nothing.
bool CounterWorks() {
  allocations = 0;
  counting = true;
  ::operator delete(::operator new(16));
  counting = false;
  return allocations == 1;
}

int main() {
  if (!CounterWorks()) {
    std::printf("the replaced operator new is not in use\n");
    return 1;
  }
  int failures = 0;
  for (int style = 0; style < 4; ++style) {
    for (int32_t seed = 1; seed <= 5; ++seed) {
      RandomPlayer player{0x9e3779b9u + static_cast<uint32_t>(seed)};
      allocations = 0;
      counting = true;
      const int bursts = PlayRandomGame(static_cast<GameStyle>(style), seed, player);
      counting = false;
      const bool ended = status.gameInProgress == 0;
      std::printf("style %d, seed %d: %3d bursts, score %5d, %s, %ld allocations\n", style, seed,
                  bursts, Score(), ended ? "ended" : "NOT ENDED", allocations);
      if (allocations != 0 || !ended || bursts == 0) ++failures;
    }
  }
  std::printf("%s\n", failures == 0 ? "no allocation during play" : "FAILED");
  return failures == 0 ? 0 : 1;
}

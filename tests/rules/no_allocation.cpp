// Plays whole random games in every style, from the deal through every tap
// to the end, and fails when anything is allocated on the way. The rules
// and the counter (tests/support/allocation_counter.h) are built here
// without the sanitizers, so the C allocator itself is replaced to count.
#include <cstdio>
#include <new>

#include "rules/records.h"
#include "tests/support/allocation_counter.h"
#include "tools/rules_null_ops/random_play.h"

// The counter itself must see an allocation, or a zero proves nothing.
bool CounterWorks() {
  ResetAllocationCount();
  CountAllocations(true);
  ::operator delete(::operator new(16));
  CountAllocations(false);
  return CountedAllocations() == 1;
}

int main() {
  if (!CounterWorks()) {
    std::printf("the replaced allocator is not in use\n");
    return 1;
  }
  int failures = 0;
  for (int style = 0; style < 4; ++style) {
    for (int32_t seed = 1; seed <= 5; ++seed) {
      RandomPlayer player{0x9e3779b9u + static_cast<uint32_t>(seed)};
      ResetAllocationCount();
      CountAllocations(true);
      const int bursts = PlayRandomGame(static_cast<GameStyle>(style), seed, player);
      CountAllocations(false);
      const long allocations = CountedAllocations();
      const bool ended = status.gameInProgress == 0;
      std::printf("style %d, seed %d: %3d bursts, score %5d, %s, %ld allocations\n", style, seed,
                  bursts, Score(), ended ? "ended" : "NOT ENDED", allocations);
      if (allocations != 0 || !ended || bursts == 0) ++failures;
    }
  }
  std::printf("%s\n", failures == 0 ? "no allocation during play" : "FAILED");
  return failures == 0 ? 0 : 1;
}

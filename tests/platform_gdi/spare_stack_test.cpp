// The stack that font sizes are made on: the call is made, on a thread of
// its own, deeper than FreeType's hinter goes, and the stack it ran on is
// unmapped when the call returns.
#include <gtest/gtest.h>
#include <pthread.h>
#include <sys/mman.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>

#include "platform/gdi/spare_stack.h"

namespace {

struct Seen {
  pthread_t thread{};
  uintptr_t frame = 0;  // an address on the stack the call ran on
  int depthSum = 0;
};

// Each level writes and reads back 16 kB of its own frame.
int Deep(int levels) {
  volatile unsigned char block[16 * 1024];
  for (volatile unsigned char& b : block) b = static_cast<unsigned char>(levels);
  const int here = block[levels * 97 % sizeof block];
  return levels == 0 ? here : here + Deep(levels - 1);
}

bool Mapped(uintptr_t address) {
  const long page = sysconf(_SC_PAGESIZE);
  unsigned char resident = 0;
  void* start = reinterpret_cast<void*>(address & ~static_cast<uintptr_t>(page - 1));
  return mincore(start, static_cast<size_t>(page), &resident) == 0 || errno != ENOMEM;
}

TEST(SpareStack, TheCallRunsOnAnotherThreadDeeperThanTheHinterAndItsStackGoesAfter) {
  Seen seen;
  RunOnSpareStack(
      [](void* s) {
        auto& out = *static_cast<Seen*>(s);
        out.thread = pthread_self();
        out.frame = reinterpret_cast<uintptr_t>(__builtin_frame_address(0));
        out.depthSum = Deep(15);  // 256 kB of frames, well past the hinter's 56 kB
      },
      &seen);
  EXPECT_FALSE(pthread_equal(seen.thread, pthread_self())) << "run on the main thread's stack";
  EXPECT_EQ(seen.depthSum, 15 * 16 / 2);
  ASSERT_NE(seen.frame, 0u);
  EXPECT_FALSE(Mapped(seen.frame)) << "the stack the call ran on is still mapped";
}

}  // namespace

// A stack for one call: mapped, run on by a thread, unmapped. Depends on
// POSIX threads and mmap.
#include "platform/gdi/spare_stack.h"

#include <pthread.h>
#include <sys/mman.h>

#include <cstddef>

namespace {

// Pages of it that the call does not touch cost nothing; the sanitizers'
// frames are several times the size of the optimised build's.
constexpr size_t kStackBytes = size_t{1} << 20;
constexpr size_t kGuardBytes = 4096;  // below the stack: an overflow faults

struct Call {
  void (*work)(void*);
  void* context;
};

void* RunCall(void* call) {
  const Call& c = *static_cast<Call*>(call);
  c.work(c.context);
  return nullptr;
}

bool RunOnThread(Call& call, void* stack) {
  pthread_attr_t attr;
  if (pthread_attr_init(&attr) != 0) return false;
  pthread_t thread;
  const bool started = pthread_attr_setstack(&attr, stack, kStackBytes) == 0 &&
                       pthread_create(&thread, &attr, RunCall, &call) == 0;
  pthread_attr_destroy(&attr);
  if (started) pthread_join(thread, nullptr);
  return started;
}

}  // namespace

void RunOnSpareStack(void (*work)(void*), void* context) {
  Call call{work, context};
  void* map = mmap(nullptr, kGuardBytes + kStackBytes, PROT_READ | PROT_WRITE,
                   MAP_PRIVATE | MAP_ANONYMOUS | MAP_STACK | MAP_NORESERVE, -1, 0);
  if (map == MAP_FAILED) {
    work(context);
    return;
  }
  auto* stack = static_cast<unsigned char*>(map) + kGuardBytes;
  if (mprotect(map, kGuardBytes, PROT_NONE) != 0 || !RunOnThread(call, stack)) work(context);
  munmap(map, kGuardBytes + kStackBytes);
}

#include "tests/support/allocation_counter.h"

#include <atomic>
#include <cstddef>

namespace {

std::atomic<bool> counting{false};
std::atomic<int> stacksToPrint{0};
std::atomic<long> allocations{0};

}  // namespace

#if defined(__SANITIZE_ADDRESS__)

// The sanitizer runtime's interface (GCC installs no header for it).
extern "C" {
int __sanitizer_install_malloc_and_free_hooks(void (*onAllocation)(const volatile void*, size_t),
                                              void (*onFree)(const volatile void*));
void __sanitizer_print_stack_trace();
}

namespace {

thread_local bool inHook = false;

void OnAllocation(const volatile void*, size_t) {
  if (!counting || inHook) return;
  ++allocations;
  if (stacksToPrint <= 0) return;
  --stacksToPrint;
  inHook = true;
  __sanitizer_print_stack_trace();
  inHook = false;
}

void OnFree(const volatile void*) {}

// Installed before main, once for the process.
[[maybe_unused]] const int installed =
    __sanitizer_install_malloc_and_free_hooks(OnAllocation, OnFree);

}  // namespace

#else

#include "tests/support/replaced_allocator.h"

// The C allocator is replaced (replaced_allocator.cpp, linked with this
// file when the sanitizers are off).
void OnHeapCall() {
  if (counting) ++allocations;
}

#endif

void CountAllocations(bool on) { counting = on; }

void ResetAllocationCount() { allocations = 0; }

long CountedAllocations() { return allocations; }

void PrintCountedStacks(int count) { stacksToPrint = count; }

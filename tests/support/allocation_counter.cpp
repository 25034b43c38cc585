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

#include <cerrno>

extern "C" {
void* __libc_malloc(size_t size);
void* __libc_calloc(size_t count, size_t size);
void* __libc_realloc(void* memory, size_t size);
void* __libc_memalign(size_t alignment, size_t size);

void* malloc(size_t size) {
  if (counting) ++allocations;
  return __libc_malloc(size);
}
void* calloc(size_t count, size_t size) {
  if (counting) ++allocations;
  return __libc_calloc(count, size);
}
void* realloc(void* memory, size_t size) {
  if (counting) ++allocations;
  return __libc_realloc(memory, size);
}
void* aligned_alloc(size_t alignment, size_t size) {
  if (counting) ++allocations;
  return __libc_memalign(alignment, size);
}
int posix_memalign(void** memory, size_t alignment, size_t size) {
  if (counting) ++allocations;
  if (alignment % sizeof(void*) != 0 || (alignment & (alignment - 1)) != 0) return EINVAL;
  *memory = __libc_memalign(alignment, size);
  return *memory != nullptr || size == 0 ? 0 : ENOMEM;
}
}

#endif

void CountAllocations(bool on) { counting = on; }

void ResetAllocationCount() { allocations = 0; }

long CountedAllocations() { return allocations; }

void PrintCountedStacks(int count) { stacksToPrint = count; }

/*
 * Takes the place of the C allocation functions, so that each call first reports to OnHeapCall and
 * then gets its memory from glibc's own heap. free is not replaced here, since the blocks are
 * glibc's own.
 */
#include "tests/support/replaced_allocator.h"

#include <cerrno>
#include <cstddef>

// Under AddressSanitizer the sanitizer's allocator stays in place.
#if !defined(__SANITIZE_ADDRESS__)

extern "C" {
// The forwarding needs these names: calling plain malloc from the replacement would lead back into
// it without end.
void* __libc_malloc(size_t size);
void* __libc_calloc(size_t count, size_t size);
void* __libc_realloc(void* memory, size_t size);
void* __libc_memalign(size_t alignment, size_t size);
void* __libc_valloc(size_t size);

void* malloc(size_t size) {
  OnHeapCall();
  return __libc_malloc(size);
}
void* calloc(size_t count, size_t size) {
  OnHeapCall();
  return __libc_calloc(count, size);
}
void* realloc(void* memory, size_t size) {
  OnHeapCall();
  return __libc_realloc(memory, size);
}
void* memalign(size_t alignment, size_t size) {
  OnHeapCall();
  return __libc_memalign(alignment, size);
}
void* aligned_alloc(size_t alignment, size_t size) {
  OnHeapCall();
  return __libc_memalign(alignment, size);
}
void* valloc(size_t size) {
  OnHeapCall();
  return __libc_valloc(size);
}
int posix_memalign(void** memory, size_t alignment, size_t size) {
  OnHeapCall();
  // The alignment must be a multiple of the pointer size and have a single bit set: with 8-byte
  // pointers 16 passes, while 24 fails because 24 & 23 is 16.
  if (alignment % sizeof(void*) != 0 || (alignment & (alignment - 1)) != 0) return EINVAL;
  *memory = __libc_memalign(alignment, size);
  // A null result for size 0 counts as success; errors are returned, as POSIX has it.
  return *memory != nullptr || size == 0 ? 0 : ENOMEM;
}

}  // extern "C"

#endif

// The C allocator replaced in the program that links replaced_allocator.cpp
// built without AddressSanitizer, which brings an allocator of its own:
// malloc, calloc, realloc, memalign, aligned_alloc, valloc and
// posix_memalign each call OnHeapCall and then hand on to the C library's
// own. operator new comes through malloc, so it is seen too.
#pragma once

// Defined by the program: what one heap call counts. It may not allocate.
void OnHeapCall();

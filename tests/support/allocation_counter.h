// Counts every heap allocation of the process while counting is on: the
// global operator new and the C allocator alike. Under AddressSanitizer the
// sanitizer's allocator hook does the counting; otherwise the C allocator
// is replaced (replaced_allocator.h) and each of its calls counted.
#pragma once

// Counting goes on and off without losing the count; ResetAllocationCount
// sets it back to zero.
void CountAllocations(bool on);
void ResetAllocationCount();
long CountedAllocations();
// The first `count` allocations counted from now print their stacks to
// standard error (under AddressSanitizer only), so a failure names its callers.
void PrintCountedStacks(int count);

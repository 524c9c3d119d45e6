#pragma once
// The heap allocations of a benchmark program: heap_count.cpp replaces the global
// operator new of the program it is linked into and counts each call, so that a benchmark
// can show that its timed loop allocates nothing.
namespace bench {

// Calls of operator new (any form) since the program started.
long long HeapAllocations();

}  // namespace bench

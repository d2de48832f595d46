// Counts the program's heap allocations through operator new, so that a
// benchmark can tell how many a piece of work makes. Include it in one file
// of a program only: it replaces the global operators.
#pragma once

#include <cstdlib>
#include <new>

namespace bench {

inline long g_allocations = 0;

}  // namespace bench

void* operator new(std::size_t size) {
  ++bench::g_allocations;
  if (void* p = std::malloc(size == 0 ? 1 : size)) return p;
  throw std::bad_alloc();
}
void operator delete(void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }

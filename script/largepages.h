// Memory for the large arrays of a loaded script (its bytes, its line ends): from 1 MB on,
// aligned to large pages and advised to use them, so that the kernel faults 2 MB at a time. On a
// 40 MB script that is tens of page faults instead of thousands, and a fault is dear (in a
// virtual machine above all).
#pragma once

#include <cstddef>
#include <cstdlib>
#include <vector>

namespace nosk::script {

// At least `bytes` bytes, to be given back with std::free. Throws std::bad_alloc.
void* AllocateLargePaged(std::size_t bytes);

// std::vector's allocator over AllocateLargePaged.
template <class T>
class LargePageAllocator {
 public:
  using value_type = T;
  LargePageAllocator() = default;
  template <class U>
  LargePageAllocator(const LargePageAllocator<U>&) noexcept {}  // NOLINT: rebinding converts
  T* allocate(std::size_t count) { return static_cast<T*>(AllocateLargePaged(count * sizeof(T))); }
  void deallocate(T* memory, std::size_t) noexcept { std::free(memory); }
  template <class U>
  bool operator==(const LargePageAllocator<U>&) const noexcept {
    return true;
  }
};

template <class T>
using LargePageVector = std::vector<T, LargePageAllocator<T>>;

}  // namespace nosk::script

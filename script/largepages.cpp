#include "script/largepages.h"

#include <cstdlib>
#include <new>

#ifdef __linux__
#include <sys/mman.h>
#endif

namespace nosk::script {

void* AllocateLargePaged(std::size_t bytes) {
  constexpr std::size_t kLargePage = 2 * 1024 * 1024;
  // From half a large page on, one fault beats 256: what rounding up leaves unused is at most
  // the half page it rounds to.
  if (bytes < kLargePage / 2) {
    void* memory = std::malloc(bytes == 0 ? 1 : bytes);
    if (memory == nullptr) throw std::bad_alloc();
    return memory;
  }
  const std::size_t rounded = (bytes + kLargePage - 1) / kLargePage * kLargePage;
  void* memory = std::aligned_alloc(kLargePage, rounded);
  if (memory == nullptr) throw std::bad_alloc();
#ifdef MADV_HUGEPAGE
  ::madvise(memory, rounded, MADV_HUGEPAGE);
#endif
  return memory;
}

}  // namespace nosk::script

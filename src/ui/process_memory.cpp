/*
 * Raises glibc's malloc mapping and trim thresholds so large freed blocks stay in the heap;
 * elsewhere it does nothing.
 */
#include "ui/process_memory.h"

#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace scribwell {

void KeepLargeBlocksForReuse() {
#if defined(__GLIBC__)
    constexpr int kMegabyte = 1 << 20;
    mallopt(M_MMAP_THRESHOLD, 32 * kMegabyte);
    mallopt(M_TRIM_THRESHOLD, 64 * kMegabyte);
#endif
}

}  // namespace scribwell

#pragma once

#include <malloc.h>

namespace desktop {

/// Left to itself, the allocator would keep the memory of each picture that has passed through it.
inline void returnLargeBlocksWhenFreed() {
    constexpr int kLargeBlock = 1 << 20;
    mallopt(M_MMAP_THRESHOLD, kLargeBlock);
}

} // namespace desktop

#include "rdprint/HugePageAllocator.h"
#include <cstdlib>
#include <sys/mman.h>

void* huge_pages::Allocate(size_t bytes) {
    const size_t size = (bytes + kLargeBlock - 1) / kLargeBlock * kLargeBlock;
    void* block = std::aligned_alloc(kLargeBlock, size);
    if (!block) throw std::bad_alloc();
    madvise(block, size, MADV_HUGEPAGE); // only advice: without huge pages the block works as well
    return block;
}

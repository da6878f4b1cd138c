#include "rdprint/HugePageAllocator.h"
#include <cstdint>
#include <sys/mman.h>

namespace {
size_t Rounded(size_t bytes) {
    return (bytes + huge_pages::kLargeBlock - 1) / huge_pages::kLargeBlock * huge_pages::kLargeBlock;
}
} // namespace

void* huge_pages::Map(size_t bytes) {
    const size_t size = Rounded(bytes);
    // Mapped one huge page larger, then cut to a start on a huge-page boundary.
    void* mapped =
        mmap(nullptr, size + kLargeBlock, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (mapped == MAP_FAILED) throw std::bad_alloc();
    const uintptr_t start = reinterpret_cast<uintptr_t>(mapped);
    const uintptr_t aligned = (start + kLargeBlock - 1) / kLargeBlock * kLargeBlock;
    if (aligned > start) munmap(mapped, aligned - start);
    if (const size_t tail = kLargeBlock - (aligned - start); tail > 0)
        munmap(reinterpret_cast<void*>(aligned + size), tail);
    void* block = reinterpret_cast<void*>(aligned);
    madvise(block, size, MADV_HUGEPAGE); // only advice: without huge pages the block works as well
    return block;
}

void huge_pages::Unmap(void* block, size_t bytes) {
    munmap(block, Rounded(bytes));
}

#pragma once
// An allocator for the large buffers a print job fills (its items and texts, tens of megabytes for
// ten thousand pages): a block of 2 MiB or more starts on a huge-page boundary and is advised for
// huge pages, so filling it takes one page fault per 2 MiB instead of one per 4 KiB. Where huge
// pages are not available the block is plain memory. Smaller blocks come from the ordinary heap.
#include <cstddef>
#include <cstdlib>
#include <new>

namespace huge_pages {
constexpr size_t kLargeBlock = size_t{2} << 20;
void* Allocate(size_t bytes); // raises std::bad_alloc; std::free gives it back
} // namespace huge_pages

template <class T> struct HugePageAllocator {
    using value_type = T;
    HugePageAllocator() = default;
    template <class U> HugePageAllocator(const HugePageAllocator<U>&) {}

    T* allocate(size_t n) {
        const size_t bytes = n * sizeof(T);
        if (bytes >= huge_pages::kLargeBlock) return static_cast<T*>(huge_pages::Allocate(bytes));
        return static_cast<T*>(::operator new(bytes));
    }
    void deallocate(T* p, size_t n) {
        const size_t bytes = n * sizeof(T);
        if (bytes >= huge_pages::kLargeBlock)
            std::free(p);
        else
            ::operator delete(p);
    }
    template <class U> bool operator==(const HugePageAllocator<U>&) const { return true; }
};

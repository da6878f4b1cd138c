/*
 * Hands out record memory by moving a pointer through chunks, and frees nothing until the
 * RecordMemory is destroyed. The chunks then go to a pool shared by the process, which is the only
 * state behind a lock.
 */
#include "RecordMemory.h"
#include <cstdint>
#include <mutex>
#include <new>

namespace {
struct ChunkPool {
    std::mutex lock;
    std::vector<void*> idle;
    ~ChunkPool() {
        for (void* c : idle)
            ::operator delete(c);
    }
};

ChunkPool& Pool() {
    static ChunkPool pool;
    return pool;
}

void* TakeChunk() {
    ChunkPool& pool = Pool();
    {
        std::lock_guard<std::mutex> guard(pool.lock);
        if (!pool.idle.empty()) {
            void* c = pool.idle.back();
            pool.idle.pop_back();
            return c;
        }
    }
    return ::operator new(RecordMemory::kChunkSize);
}
} // namespace

RecordMemory::~RecordMemory() {
    for (void* p : large_)
        ::operator delete(p);
    ChunkPool& pool = Pool();
    std::lock_guard<std::mutex> guard(pool.lock);
    for (void* c : chunks_) {
        if (pool.idle.size() < kPoolLimit)
            pool.idle.push_back(c);
        else
            ::operator delete(c);
    }
}

void* RecordMemory::do_allocate(size_t bytes, size_t alignment) {
    // A request over 65536 bytes gets a block of its own, so starting a new chunk leaves at most
    // about a quarter of the old one unused.
    if (bytes > kChunkSize / 4) {
        large_.push_back(::operator new(bytes));
        return large_.back();
    }
    auto at = reinterpret_cast<uintptr_t>(next_);
    // At address 13 with alignment 8, 13 % 8 is 5, so pad is 3 and the block starts at 16.
    size_t pad = (alignment - at % alignment) % alignment;
    if (!next_ || pad + bytes > left_) {
        chunks_.push_back(TakeChunk());
        next_ = static_cast<char*>(chunks_.back());
        left_ = kChunkSize;
        pad = 0; // a chunk is aligned for any type
    }
    void* p = next_ + pad;
    next_ += pad + bytes;
    left_ -= pad + bytes;
    return p;
}

#include "PiecePool.h"
#include <cstdint>
#include <mutex>
#include <new>
#include <sys/mman.h>

namespace {
// An opening fills the pieces it takes, all but its last ones in full: a new piece has its pages
// made present in one call, as a fault a page (16 a piece) costs several times as much, the more
// so in a virtual machine. Where the call is not known the pages come a fault at a time.
void* NewPiece() {
    void* piece = ::operator new(piece_pool::kPieceSize);
    constexpr uintptr_t kPage = 4096;
    const uintptr_t first = (reinterpret_cast<uintptr_t>(piece) + kPage - 1) & ~(kPage - 1);
    const uintptr_t end = (reinterpret_cast<uintptr_t>(piece) + piece_pool::kPieceSize) & ~(kPage - 1);
    madvise(reinterpret_cast<void*>(first), end - first, MADV_POPULATE_WRITE);
    return piece;
}

struct Pool {
    static constexpr size_t kIdleLimit = 1024; // 64 MB
    std::mutex lock;
    std::vector<void*> idle;
    ~Pool() {
        for (void* p : idle)
            ::operator delete(p);
    }
};

Pool& ThePool() {
    static Pool pool;
    return pool;
}
} // namespace

void* piece_pool::Take() {
    Pool& pool = ThePool();
    {
        std::lock_guard<std::mutex> guard(pool.lock);
        if (!pool.idle.empty()) {
            void* p = pool.idle.back();
            pool.idle.pop_back();
            return p;
        }
    }
    return NewPiece();
}

void piece_pool::Give(void* piece) {
    Pool& pool = ThePool();
    {
        std::lock_guard<std::mutex> guard(pool.lock);
        if (pool.idle.size() < Pool::kIdleLimit) {
            pool.idle.push_back(piece);
            return;
        }
    }
    ::operator delete(piece);
}

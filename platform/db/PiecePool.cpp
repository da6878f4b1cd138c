#include "PiecePool.h"
#include <mutex>
#include <new>

namespace {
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
    return ::operator new(kPieceSize);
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

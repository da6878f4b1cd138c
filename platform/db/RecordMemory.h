#pragma once
// Memory for the records of one opening of a dataset. It is handed out from large chunks and given
// back all at once when the opening closes; the chunks then go to a process-wide pool for the next
// opening instead of back to the system, since fresh memory costs a page fault for every page.
#include <cstddef>
#include <memory_resource>
#include <vector>

class RecordMemory : public std::pmr::memory_resource {
  public:
    RecordMemory() = default;
    ~RecordMemory() override;
    RecordMemory(const RecordMemory&) = delete;
    RecordMemory& operator=(const RecordMemory&) = delete;

    static constexpr size_t kChunkSize = 256 * 1024;
    // How many idle chunks the process keeps at most.
    static constexpr size_t kPoolLimit = 256;

  private:
    void* do_allocate(size_t bytes, size_t alignment) override;
    void do_deallocate(void*, size_t, size_t) override {} // everything goes when the opening closes
    bool do_is_equal(const std::pmr::memory_resource& other) const noexcept override {
        return this == &other;
    }

    std::vector<void*> chunks_;
    std::vector<void*> large_; // requests bigger than a chunk
    char* next_ = nullptr;
    size_t left_ = 0;
};

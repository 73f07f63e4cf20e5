#pragma once

#include <cstddef>
#include <memory>
#include <new>
#include <utility>
#include <vector>

namespace platform {

// Memory for the many small objects of one owner, laid side by side in large blocks.
//
// A battle's tick reads a few lines of every walking monster's sprite and art clip. Allocated from the
// general heap, the objects of one monster lie tens of kilobytes apart, among the clips of the others,
// and a crowd's tick touches a page or more for every monster; made here in the order the battle makes
// them, a monster's sprite and its clip share a page or two and the crowd is one dense run.
//
// Each allocation is rounded up to whole cache lines and aligned to a line; freed memory goes back to
// a list of its size and is handed out again, and the blocks go back to the system with the pool.
// Objects keep the pool alive through their allocator (PoolAllocator), so one that outlives its owner
// stays valid; so do weak pointers to them, whose shared block lies in the pool. One thread uses a
// pool: the owner's.
//
// Under a sanitizer every allocation goes to the general heap, which then checks each object's use.
class ObjectPool {
  public:
    static constexpr std::size_t kLine = 64;
    // Larger allocations go to the general heap.
    static constexpr std::size_t kLargest = 16 * 1024;

    ObjectPool();
    ~ObjectPool();
    ObjectPool(const ObjectPool&) = delete;
    ObjectPool& operator=(const ObjectPool&) = delete;

    // Memory for `bytes` bytes aligned to a cache line; throws std::bad_alloc when there is none.
    void* allocate(std::size_t bytes);
    // Gives back what allocate(bytes) gave, with the same size.
    void deallocate(void* p, std::size_t bytes) noexcept;

    // Bytes handed out and not given back (rounded to lines).
    std::size_t bytesInUse() const { return inUse_; }
    // Bytes taken from the system in blocks.
    std::size_t bytesReserved() const { return blocks_.size() * kBlock; }

  private:
    static constexpr std::size_t kBlock = std::size_t{2} << 20;
    struct FreeNode {
        FreeNode* next;
    };
    static std::size_t linesOf(std::size_t bytes) { return (bytes + kLine - 1) / kLine; }
    void newBlock();

    std::vector<void*> blocks_;
    char* cursor_ = nullptr;
    char* end_ = nullptr;
    // Given-back memory by its size in lines.
    std::vector<FreeNode*> free_;
    std::size_t inUse_ = 0;
};

// The allocator of std::allocate_shared for objects made in a pool: it holds the pool, so the pool
// lives as long as the last object made in it.
template <class T>
class PoolAllocator {
  public:
    using value_type = T;

    explicit PoolAllocator(std::shared_ptr<ObjectPool> pool) noexcept : pool_(std::move(pool)) {}
    template <class U>
    PoolAllocator(const PoolAllocator<U>& other) noexcept : pool_(other.pool()) {}

    T* allocate(std::size_t n) {
        static_assert(alignof(T) <= ObjectPool::kLine, "over-aligned for the pool");
        return static_cast<T*>(pool_->allocate(n * sizeof(T)));
    }
    void deallocate(T* p, std::size_t n) noexcept { pool_->deallocate(p, n * sizeof(T)); }

    const std::shared_ptr<ObjectPool>& pool() const noexcept { return pool_; }

    template <class U>
    bool operator==(const PoolAllocator<U>& other) const noexcept {
        return pool_ == other.pool();
    }

  private:
    std::shared_ptr<ObjectPool> pool_;
};

// A T made in `pool` (with its shared count beside it), or by std::make_shared when there is no pool.
template <class T, class... Args>
std::shared_ptr<T> makePooled(const std::shared_ptr<ObjectPool>& pool, Args&&... args) {
    if (!pool) return std::make_shared<T>(std::forward<Args>(args)...);
    return std::allocate_shared<T>(PoolAllocator<T>(pool), std::forward<Args>(args)...);
}

}  // namespace platform

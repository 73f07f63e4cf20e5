/*
 * Hands out line-sized pieces by taking a freed piece of the same line count, or else by moving a
 * cursor through the current block. Sizes above kLargest, and all sizes in sanitized builds,
 * bypass the pool. The size alone selects the path, so deallocate must get the size that allocate
 * got.
 */
#include "platform/runtime/ObjectPool.hpp"

#include "platform/runtime/SanitizedHeap.hpp"

#include <cstdlib>

#if defined(__linux__)
#include <sys/mman.h>
#endif

namespace platform {

namespace {

constexpr std::align_val_t kLineAlign{ObjectPool::kLine};

bool fromHeap(std::size_t bytes) {
    return kSanitizedHeap || bytes > ObjectPool::kLargest;
}

}  // namespace

// Indexed by line count, 1 to 256; entry 0 stays empty because zero bytes count as one.
ObjectPool::ObjectPool() : free_(kLargest / kLine + 1, nullptr) {}

ObjectPool::~ObjectPool() {
    for (void* block : blocks_) std::free(block);
}

void ObjectPool::newBlock() {
    // Making room first means push_back can't throw and leak the new block.
    blocks_.reserve(blocks_.size() + 1);
    // Aligned to its size, so that the kernel can back the block with one huge page.
    void* block = std::aligned_alloc(kBlock, kBlock);
    if (!block) throw std::bad_alloc();
#if defined(__linux__) && defined(MADV_HUGEPAGE)
    (void)madvise(block, kBlock, MADV_HUGEPAGE);  // a hint: without it, ordinary pages
#endif
    blocks_.push_back(block);
    cursor_ = static_cast<char*>(block);
    end_ = cursor_ + kBlock;
}

void* ObjectPool::allocate(std::size_t bytes) {
    if (bytes == 0) bytes = 1;
    if (fromHeap(bytes)) return ::operator new(bytes, kLineAlign);
    // 100 bytes take 2 lines, so 128 bytes.
    const std::size_t lines = linesOf(bytes);
    const std::size_t size = lines * kLine;
    void* p = free_[lines];
    if (p) {
        free_[lines] = free_[lines]->next;
    } else {
        if (static_cast<std::size_t>(end_ - cursor_) < size) newBlock();
        p = cursor_;
        cursor_ += size;
    }
    inUse_ += size;
    return p;
}

void ObjectPool::deallocate(void* p, std::size_t bytes) noexcept {
    if (!p) return;
    if (bytes == 0) bytes = 1;
    if (fromHeap(bytes)) {
        ::operator delete(p, kLineAlign);
        return;
    }
    const std::size_t lines = linesOf(bytes);
    inUse_ -= lines * kLine;
    // The list link is stored in the freed memory itself, overwriting its first bytes.
    auto* node = static_cast<FreeNode*>(p);
    node->next = free_[lines];
    free_[lines] = node;
}

}  // namespace platform

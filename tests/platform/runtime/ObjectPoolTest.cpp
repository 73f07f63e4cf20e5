// ctest-label: perf
#include "platform/display/ClassRegistry.hpp"
#include "platform/display/MovieClip.hpp"
#include "platform/display/Sprite.hpp"
#include "platform/runtime/ObjectPool.hpp"
#include "platform/runtime/SanitizedHeap.hpp"

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <vector>

using platform::ObjectPool;

namespace {

std::uintptr_t addressOf(const void* p) {
    return reinterpret_cast<std::uintptr_t>(p);
}

// Counts its destructions, to see that objects made in a pool end as others do.
struct Counted {
    explicit Counted(int& endings) : ended(endings) {}
    ~Counted() { ++ended; }
    int& ended;
    char body[200] = {};
};

TEST(ObjectPool, HandsOutLineAlignedMemorySideBySideAndTakesItBackBySize) {
    if (platform::kSanitizedHeap) GTEST_SKIP() << "the sanitizer's heap serves every allocation";
    ObjectPool pool;
    void* a = pool.allocate(100);  // two lines
    void* b = pool.allocate(1);    // one line
    void* c = pool.allocate(130);  // three lines
    EXPECT_EQ(addressOf(a) % ObjectPool::kLine, 0u);
    EXPECT_EQ(addressOf(b), addressOf(a) + 2 * ObjectPool::kLine);
    EXPECT_EQ(addressOf(c), addressOf(b) + ObjectPool::kLine);
    EXPECT_EQ(pool.bytesInUse(), 6 * ObjectPool::kLine);

    // Given back, memory serves the next allocation of the same number of lines, last freed first.
    pool.deallocate(a, 100);
    pool.deallocate(c, 130);
    EXPECT_EQ(pool.allocate(129), c);
    EXPECT_EQ(pool.allocate(65), a);
    void* d = pool.allocate(64);  // no one-line block was given back: new memory after c
    EXPECT_EQ(addressOf(d), addressOf(c) + 3 * ObjectPool::kLine);
    EXPECT_EQ(pool.bytesInUse(), 7 * ObjectPool::kLine);
}

TEST(ObjectPool, LargeAllocationsAndManyBlocksStaySound) {
    ObjectPool pool;
    // A large allocation comes from the general heap and is not counted in the pool.
    void* big = pool.allocate(ObjectPool::kLargest + 1);
    ASSERT_NE(big, nullptr);
    EXPECT_EQ(pool.bytesInUse(), 0u);
    pool.deallocate(big, ObjectPool::kLargest + 1);

    // More than one block's worth: every allocation distinct, written and read back whole.
    std::vector<std::uint32_t*> held;
    for (std::uint32_t k = 0; k < 3000; ++k) {
        auto* p = static_cast<std::uint32_t*>(pool.allocate(ObjectPool::kLargest / 2));
        *p = k;
        p[ObjectPool::kLargest / 8 - 1] = k;
        held.push_back(p);
    }
    for (std::uint32_t k = 0; k < held.size(); ++k) {
        ASSERT_EQ(*held[k], k);
        ASSERT_EQ(held[k][ObjectPool::kLargest / 8 - 1], k);
    }
    if (!platform::kSanitizedHeap) {
        EXPECT_GT(pool.bytesReserved(), std::size_t{2} << 20);
    }
    for (auto* p : held) pool.deallocate(p, ObjectPool::kLargest / 2);
    EXPECT_EQ(pool.bytesInUse(), 0u);
}

TEST(ObjectPool, AnObjectKeepsItsPoolAliveAndEndsAsAnyOther) {
    int ended = 0;
    std::weak_ptr<ObjectPool> poolSeen;
    std::weak_ptr<Counted> objectSeen;
    {
        std::shared_ptr<Counted> object;
        {
            auto pool = std::make_shared<ObjectPool>();
            poolSeen = pool;
            object = platform::makePooled<Counted>(pool, ended);
            objectSeen = object;
            if (!platform::kSanitizedHeap) {
                EXPECT_GT(pool->bytesInUse(), sizeof(Counted));
            }
        }
        // The owner let go of the pool: the object's allocator still holds it.
        ASSERT_FALSE(poolSeen.expired());
        object->body[199] = 1;
        EXPECT_EQ(ended, 0);
    }
    EXPECT_EQ(ended, 1);
    EXPECT_TRUE(objectSeen.expired());
    // The shared block lies in the pool: a weak pointer to the object keeps the pool too.
    EXPECT_FALSE(poolSeen.expired());
    objectSeen.reset();
    EXPECT_TRUE(poolSeen.expired());

    // Without a pool, the object is an ordinary shared one.
    auto plain = platform::makePooled<Counted>(nullptr, ended);
    plain.reset();
    EXPECT_EQ(ended, 2);
}

TEST(ObjectPool, TheRegistryMakesInThePoolTheClassesThatCanBe) {
    platform::ClassRegistry registry;
    registry.registerDefault<platform::MovieClip>("test.pool::Clip", "platform::MovieClip");
    registry.registerClass("test.pool::Plain", "platform::Sprite",
                           [] { return std::make_shared<platform::Sprite>(); });
    auto pool = std::make_shared<ObjectPool>();

    auto clip = registry.createDisplayObject("test.pool::Clip", pool);
    ASSERT_NE(clip->asMovieClip(), nullptr);
    EXPECT_EQ(registry.qualifiedClassName(*clip), "test.pool::Clip");
    const std::size_t afterClip = pool->bytesInUse();
    if (!platform::kSanitizedHeap) {
        EXPECT_GE(afterClip, sizeof(platform::MovieClip));
    }

    // Registered with a plain factory only: made outside the pool.
    auto plain = registry.createDisplayObject("test.pool::Plain", pool);
    ASSERT_NE(plain, nullptr);
    EXPECT_EQ(pool->bytesInUse(), afterClip);
    // Asked without a pool: outside it too.
    auto outside = registry.createDisplayObject("test.pool::Clip");
    EXPECT_EQ(pool->bytesInUse(), afterClip);

    clip.reset();
    EXPECT_EQ(pool->bytesInUse(), 0u);
}

}  // namespace

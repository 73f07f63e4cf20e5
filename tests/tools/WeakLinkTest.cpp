// ctest-label: core
#include "tools/WeakLink.hpp"

#include <gtest/gtest.h>

#include <memory>

TEST(WeakLink, FollowsItsObjectOnlyWhileItLivesAndNeverKeepsItAlive) {
    tools::WeakLink<int> link;
    EXPECT_EQ(link.get(), nullptr);
    auto owner = std::make_shared<int>(7);
    link = std::weak_ptr<int>(owner);
    ASSERT_EQ(link.get(), owner.get());
    // The link is already assigned, yet the count is still 1, so it holds no share of the object.
    EXPECT_EQ(owner.use_count(), 1);
    EXPECT_EQ(link.lock(), owner);
    owner.reset();
    // Dropping the sole owner destroys the int, so both accessors must give null, not a dangling
    // pointer.
    EXPECT_EQ(link.get(), nullptr);
    EXPECT_EQ(link.lock(), nullptr);
    link = std::weak_ptr<int>(std::make_shared<int>(8));  // gone before it is linked
    EXPECT_EQ(link.get(), nullptr);
}

// ctest-label: quality
// Aiming the map's ballista holds the map still: pressing the ballista locks the map's scrolling, and
// letting go anywhere frees it.
#include <gtest/gtest.h>

#include <memory>

#include "brast/lvld/sprites/ballista/ABaseShooter.hpp"
#include "platform/events/MouseEvent.hpp"
#include "tests/support/MapRunner.hpp"

using brast::lvld::sprites::ballista::ABaseShooter;

TEST(BallistaDragLock, PressingTheBallistaLocksTheMapsScrollingAndReleasingFreesIt) {
    map_runner::MapRunner run(map_runner::Options::map(1));
    run.start();
    run.frames(2);
    const auto ballistae = ABaseShooter::instances();
    ASSERT_FALSE(ballistae.empty());
    auto ballista = ballistae.front();
    ASSERT_TRUE(ballista->content());
    EXPECT_FALSE(run.game->isDragLocked());

    platform::MouseEvent press(platform::MouseEvent::MOUSE_DOWN);
    ballista->content()->dispatchEvent(press);
    EXPECT_TRUE(ABaseShooter::battleState().aiming_);
    EXPECT_TRUE(run.game->isDragLocked());
    run.frames(3);
    EXPECT_TRUE(run.game->isDragLocked());

    platform::MouseEvent release(platform::MouseEvent::MOUSE_UP);
    run.stage->dispatchEvent(release);
    EXPECT_FALSE(ABaseShooter::battleState().aiming_);
    EXPECT_FALSE(run.game->isDragLocked());
}

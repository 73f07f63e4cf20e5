#pragma once
// Skeletons walking down the columns of an open 200 x 200 map (every cell road, so nothing blocks and
// nobody turns back), at seeded paces and start rows, headless on a fake clock. Each walks its own
// column, so the depth order of the sprites layer changes on every step and the walkers keep passing
// each other in it.
#include <algorithm>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "brast/lvld/GridPoint.hpp"
#include "brast/lvld/sprites/SpriteFactory.hpp"
#include "brast/lvld/sprites/monsters/AMonster.hpp"
#include "brast/lvld/sprites/monsters/MonstersClasses.hpp"
#include "platform/assets/AssetLibrary.hpp"
#include "platform/runtime/Random.hpp"
#include "tests/support/AssetTestSupport.hpp"
#include "tests/support/BattleScene.hpp"
#include "tests/support/GameClasses.hpp"

struct WalkingCrowd {
    static constexpr int kSide = 200;
    static constexpr int kColumns = kSide - 2;  // the border columns are left free

    static std::string openGrid() {
        std::string text;
        for (int row = 0; row < kSide; ++row) text += std::string(kSide, 'R') + '\n';
        return text;
    }

    explicit WalkingCrowd(int count, std::uint64_t seed = 7) {
        using brast::lvld::sprites::SpriteFactory;
        using brast::lvld::sprites::monsters::AMonster;
        using brast::lvld::sprites::monsters::MonstersClasses;
        auto& lib = platform::AssetLibrary::gI();
        lib.unloadAll();
        test_support::registerGameClasses();
        lib.loadAll(assets_test::widthDir(1024), {"mons_skeleton"});
        scene = std::make_unique<BattleScene>(openGrid());
        scene->clock->startGame();
        platform::Random random(seed);
        // Up to 100 rows of walkers a column in the upper half of the map.
        const int perColumn = (count + kColumns - 1) / kColumns;
        const int gap = std::max(1, 100 / std::max(1, perColumn));
        for (int k = 0; k < count; ++k) {
            const int column = 1 + k % kColumns;
            const int row = (k / kColumns) * gap + static_cast<int>(random.nextDouble() * gap);
            auto m = std::dynamic_pointer_cast<AMonster>(SpriteFactory::make(
                MonstersClasses::classNameOf("Skeleton"), "", column, row, nullptr, false));
            if (!m) throw std::runtime_error("no Skeleton");
            m->setUpForWave(0, -1, -1, 1.0);
            m->init();
            // Seeded paces: the walkers keep overtaking their neighbours in the depth order.
            m->speedFactor = 0.7 + 0.6 * random.nextDouble();
            // Straight down its column to the bottom row (no search: the way is plain).
            std::vector<brast::lvld::GridPoint> cells;
            for (int r = row + 1; r < kSide; ++r) cells.push_back({column, r});
            m->setPath(m->expandToSubCells(cells));
            monsters.push_back(m);
        }
    }
    ~WalkingCrowd() {
        for (auto& m : monsters) m->destroy(brast::lvld::sprites::DestroyReason::Cleared);
        monsters.clear();
        brast::lvld::sprites::monsters::AMonster::monsters().clear();
        scene.reset();
        platform::AssetLibrary::gI().unloadAll();
    }
    WalkingCrowd(const WalkingCrowd&) = delete;
    WalkingCrowd& operator=(const WalkingCrowd&) = delete;

    std::unique_ptr<BattleScene> scene;
    std::vector<std::shared_ptr<brast::lvld::sprites::monsters::AMonster>> monsters;
};

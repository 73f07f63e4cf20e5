// ctest-label: newcomer
// Every kind of building, wall and monster stands on the cell it occupies, at every layout width the game
// ships: where the unit's drawing (its body and shadow, without life bar or badge) stands, the middle of
// its foot in stage coordinates, lies inside the square that the map's background draws for that cell,
// clear of its left and right edges by a tenth of a cell. (Tall units rise into the cell above.)
#include <gtest/gtest.h>

#include <memory>
#include <sstream>
#include <string>

#include "brast/game/AGameContent.hpp"
#include "brast/lvld/AMapContainer.hpp"
#include "brast/lvld/MapCell.hpp"
#include "brast/lvld/MapContainer.hpp"
#include "brast/lvld/sprites/ABuilding.hpp"
#include "brast/lvld/sprites/MapSpritesFactory.hpp"
#include "brast/lvld/sprites/SpriteFactory.hpp"
#include "brast/lvld/sprites/monsters/AMonster.hpp"
#include "brast/lvld/sprites/monsters/AMonsterInvoked.hpp"
#include "brast/lvld/sprites/monsters/MonstersClasses.hpp"
#include "platform/display/DisplayObjectContainer.hpp"
#include "platform/display/Stage.hpp"
#include "tests/support/MapRunner.hpp"
#include "tests/support/MonsterArena.hpp"

using brast::lvld::AMapContainer;
using brast::lvld::sprites::ASprite;

namespace {

constexpr int kMap = 19;

// The square that the background draws for cell (i, j): ground squares are laid out from the map's
// origin, one cell left of and half a cell above the first cell, in reference pixels scaled to the width.
platform::Rectangle drawnCell(const platform::DisplayObject& background, int layoutWidth, int i, int j) {
    const double k = layoutWidth / 2048.0;
    const double w = AMapContainer::REF_CELL_WIDTH * k, h = AMapContainer::REF_CELL_HEIGHT * k;
    const auto a = background.localToGlobal({(i - 1) * w, (j - 0.5) * h});
    const auto b = background.localToGlobal({i * w, (j + 0.5) * h});
    return {a.x, a.y, b.x - a.x, b.y - a.y};
}

// The middle of the foot of the unit's body drawing (its "mcContent"; the whole clip when it has none), on
// the stage.
platform::Point drawnFoot(const ASprite& s) {
    auto clip = s.displayClip();
    auto box = std::dynamic_pointer_cast<platform::DisplayObjectContainer>(clip);
    auto body = box && box->getChildByName("mcContent") ? box->getChildByName("mcContent") : clip;
    const auto r = body->getBounds(clip->stage());
    return {r.x + r.width / 2, r.y + r.height};
}

std::string describe(const platform::Point& p, const platform::Rectangle& cell) {
    std::ostringstream o;
    o << "foot drawn at (" << p.x << ", " << p.y << "), cell from (" << cell.x << ", " << cell.y << ") size "
      << cell.width << " x " << cell.height;
    return o.str();
}

class SpritesOnTheirCells : public ::testing::TestWithParam<int> {
  protected:
    void SetUp() override {
        map_runner::Options o = map_runner::Options::map(kMap);
        o.layoutWidth = GetParam();
        o.background = true;
        runner = std::make_unique<map_runner::MapRunner>(o);
        // Every monster kind's art, the hatched and invoked ones too.
        platform::AssetLibrary::gI().loadAll(assets_test::widthDir(GetParam()),
                                             monster_arena::monsterPackages());
        runner->start();
        runner->frames(2);
        background = runner->game->civMap()->getBackground();
        ASSERT_TRUE(background);
        ASSERT_TRUE(background->stage());
        // The first cell inside the map's border on which anything may be built.
        const auto& map = *runner->game->civMap();
        for (int i = 1; i < map.gridSize().x && column < 0; ++i)
            for (int j = 1; j < map.gridSize().y && column < 0; ++j)
                if (map.cellAt(i, j)->isBuildableAll()) column = i, row = j;
        ASSERT_GE(column, 0) << "no buildable cell";
    }
    void TearDown() override { runner.reset(); }

    void expectOnCell(const ASprite& s, const std::string& what, int i, int j) {
        ASSERT_TRUE(s.displayClip() && s.displayClip()->stage()) << what << " is not shown";
        const auto cell = drawnCell(*background, GetParam(), i, j);
        const auto p = drawnFoot(s);
        const double mx = cell.width / 10;
        const platform::Rectangle inner{cell.x + mx, cell.y, cell.width - 2 * mx, cell.height};
        EXPECT_TRUE(inner.contains(p.x, p.y))
            << what << " at width " << GetParam() << ": " << describe(p, cell);
    }

    std::unique_ptr<map_runner::MapRunner> runner;
    std::shared_ptr<platform::DisplayObject> background;
    int column = -1, row = -1;
};

TEST_P(SpritesOnTheirCells, EveryBuildingAndWallKindAtEveryLevel) {
    using brast::lvld::sprites::MapSpritesFactory;
    for (const char* family : MapSpritesFactory::ALL_BUILDINGS) {
        for (const char* end : MapSpritesFactory::ALL_UPGRADE_END) {
            const std::string kind = std::string(family) + end;
            auto b = MapSpritesFactory::createFromCellKind(kind, column, row, runner->player());
            ASSERT_TRUE(b) << kind;
            expectOnCell(*b, kind, column, row);
            b->destroy(brast::lvld::sprites::DestroyReason::Cleared);
        }
    }
}

TEST_P(SpritesOnTheirCells, EveryMonsterKind) {
    using brast::lvld::sprites::monsters::AMonster;
    using brast::lvld::sprites::monsters::MonstersClasses;
    int shown = 0;
    for (const auto& kind : MonstersClasses::allKindClasses()) {
        auto made = brast::lvld::sprites::SpriteFactory::make(MonstersClasses::classNameOf(kind), "", column,
                                                              row, nullptr, false);
        auto m = std::dynamic_pointer_cast<AMonster>(made);
        if (!m) continue;  // an egg or another non-monster kind class
        m->setUpForWave(0, -1, -1, 1.0);
        m->init();
        // A hatched or invoked monster appears where its maker puts it: here, the middle of the cell.
        if (auto* invoked = dynamic_cast<brast::lvld::sprites::monsters::AMonsterInvoked*>(m.get()))
            invoked->spawnAt(AMapContainer::cellCentreX(column), AMapContainer::cellCentreY(row));
        expectOnCell(*m, kind, column, row);
        ++shown;
        m->destroy(brast::lvld::sprites::DestroyReason::Cleared);
    }
    EXPECT_GE(shown, 16);
}

INSTANTIATE_TEST_SUITE_P(ShippedWidths, SpritesOnTheirCells,
                         ::testing::ValuesIn(assets_test::shippedWidths()),
                         [](const auto& width) { return "width" + std::to_string(width.param); });

}  // namespace

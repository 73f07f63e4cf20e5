// ctest-label: towers
// Walls on the map: joined to their neighbours of the same art, attacked, destroyed (out of the paths,
// still blocking building), standing again at the end of the wave or with the rebuild skill, regenerating
// with its skill, and their life setting the path cost of their cell.
#include "tests/support/AssetTestSupport.hpp"
#include "tests/support/BattleScene.hpp"
#include "tests/support/GameClasses.hpp"

#include "brast/lvld/APlayer.hpp"
#include "brast/lvld/MapCell.hpp"
#include "brast/lvld/Wave.hpp"
#include "brast/lvld/sprites/SpriteFactory.hpp"
#include "brast/lvld/sprites/TowerMenuLink.hpp"
#include "brast/lvld/sprites/gfx/MCWithStates.hpp"
#include "brast/lvld/sprites/walls/AWall.hpp"
#include "brast/lvld/sprites/walls/AWallRetaliating.hpp"
#include "brast/rules/Cost.hpp"
#include "brast/rules/PlayerSkills.hpp"
#include "brast/rules/SpritesData.hpp"
#include "brast/rules/TowerPriceTable.hpp"
#include "db/ASkillsRow.hpp"

#include "platform/assets/AssetLibrary.hpp"

#include <gtest/gtest.h>

#include <array>
#include <memory>
#include <string>
#include <vector>

using brast::lvld::APlayer;
using brast::lvld::MapCell;
using brast::lvld::sprites::DestroyReason;
using brast::lvld::sprites::SpriteFactory;
using brast::lvld::sprites::walls::AWall;
using brast::lvld::sprites::walls::AWallRetaliating;
using brast::rules::Cost;
using brast::rules::SpritesData;
using brast::rules::TowerPriceTable;

namespace {

// Class and art of each level and branch of the wall.
struct WallLevel {
    const char* shortClass;
    const char* art;
};
const WallLevel kLevels[2][4] = {
    {{"Wall1", "Wall_wall1"}, {"Wall1", "Wall_wall2"}, {"Wall3a", "Wall_wall3a"}, {"Wall3a", "Wall_wall4a"}},
    {{"Wall1", "Wall_wall1"}, {"Wall1", "Wall_wall2"}, {"Wall3b", "Wall_wall3b"}, {"Wall3b", "Wall_wall4b"}},
};

// A walker standing in one cell that notes the blows it takes and leaves its cell when its life is gone.
class Walker : public brast::lvld::sprites::ACellSprite {
  public:
    Walker(int column, int row, double life)
        : ACellSprite("platform::Sprite", column, row, nullptr, false, Kind::Mobile), hp(life) {}
    bool takeDamage(double amount, brast::lvld::sprites::ABuilding*, const std::string& type, bool) override {
        blows.push_back(type + std::to_string(static_cast<int>(amount)));
        hp += amount;
        if (hp > 0) return false;
        releaseCells(true);
        return true;
    }
    double hp;
    std::vector<std::string> blows;
};

class Walls : public ::testing::Test {
  protected:
    void SetUp() override {
        test_support::registerGameClasses();
        SpritesData::init();
        lib.unloadAll();
        for (const auto& e : lib.loadAll(assets_test::widthDir(1024), {"towers"})) ADD_FAILURE() << e.what();
        // 5 columns by 4 rows; column 4 of row 0 is blocked.
        scene = std::make_unique<BattleScene>("BBBBX\nBBBBB\nBBBBB\nBBBBB\n");
        player = std::make_shared<APlayer>("tester", 1);
        player->resetResources(500, 0, false);
        scene->clock->init(player);
        scene->clock->startGame();
        table = std::make_unique<TowerPriceTable>();
        AWall::replayRecord = [this](const AWall& w, char r) {
            records += std::string(1, r) + std::to_string(w.cellI()) + std::to_string(w.cellJ());
        };
    }
    void TearDown() override {
        AWall::replayRecord = nullptr;
        brast::lvld::sprites::TowerMenuLink::clear();
        table.reset();
        player->destroyAllASprites();
        scene.reset();
        player->destroy();
        lib.unloadAll();
    }

    std::shared_ptr<AWall> wall(int column, int row, int level = 0, int branch = 0, bool owned = true) {
        const WallLevel& l = kLevels[branch][level];
        auto made = SpriteFactory::make(SpritesData::className(l.shortClass),
                                        std::string(SpritesData::SYMBOL_PREFIX) + l.art, column, row,
                                        owned ? player : nullptr, false);
        auto w = std::dynamic_pointer_cast<AWall>(made);
        EXPECT_TRUE(w) << l.shortClass;
        w->level = level;
        w->branch = branch;
        w->init();
        return w;
    }
    // The state the clip shows.
    static std::string shown(const AWall& w) {
        auto* clip = dynamic_cast<brast::lvld::sprites::gfx::MCWithStates*>(w.content().get());
        auto state = clip ? clip->currentState() : nullptr;
        return state ? state->name() : std::string("(none)");
    }
    MapCell& cell(int column, int row) { return *scene->map->cellAt(column, row); }
    void ticks(int n) {
        for (int k = 0; k < n; ++k) scene->frame();
    }
    void learn(const char* skill, int rank, const char* alsoSkill = nullptr) {
        db::ASkillsRow row;
        row.set(skill, rank);
        if (alsoSkill) row.set(alsoSkill, rank);
        row.set("pointsTotal", 10);
        player->skills()->initFromRow(row);
    }

    platform::AssetLibrary& lib = platform::AssetLibrary::gI();
    std::unique_ptr<BattleScene> scene;
    std::shared_ptr<APlayer> player;
    std::unique_ptr<TowerPriceTable> table;
    std::string records;
};

}  // namespace

TEST_F(Walls, TheSixteenNeighbourStatesFollowTheWallsBuiltAndDestroyedAround) {
    // The centre (2, 1) and its sides up, right, down, left.
    const std::array<std::array<int, 2>, 4> sides{{{2, 0}, {3, 1}, {2, 2}, {1, 1}}};
    for (int mask = 0; mask < 16; ++mask) {
        std::string digits;
        for (int bit = 0; bit < 4; ++bit) digits += (mask >> (3 - bit)) & 1 ? '1' : '0';
        SCOPED_TRACE(digits);
        auto centre = wall(2, 1);
        std::vector<std::shared_ptr<AWall>> around;
        for (int bit = 0; bit < 4; ++bit)
            if (digits[bit] == '1') around.push_back(wall(sides[bit][0], sides[bit][1]));
        // Each new neighbour told the centre; the centre was alone when it was built.
        EXPECT_EQ(centre->displayState(), "n" + digits);
        EXPECT_EQ(shown(*centre), "n" + digits);
        // Built after its neighbours, a wall finds them itself.
        centre->destroy(DestroyReason::Sold);
        centre = wall(2, 1);
        EXPECT_EQ(shown(*centre), "n" + digits);
        // Each neighbour joins the centre on its side facing it (the digit after "n").
        for (const auto& n : around) {
            const int facing = n->cellJ() == 0 ? 2 : n->cellJ() == 2 ? 0 : n->cellI() == 3 ? 3 : 1;
            EXPECT_EQ(n->displayState()[1 + facing], '1') << n->displayState();
        }
        // Neighbours brought to 0 life: the centre keeps the join until it refreshes for another reason.
        for (const auto& n : around) EXPECT_TRUE(n->takeDamage(-1000));
        for (const auto& n : around) EXPECT_EQ(shown(*n), "destroyed");
        EXPECT_EQ(shown(*centre), "n" + digits);
        centre->refreshDisplayState();
        EXPECT_EQ(shown(*centre), "n0000");
        // Standing again, they join it once more.
        for (const auto& n : around) n->repair();
        EXPECT_EQ(shown(*centre), "n" + digits);
        // Sold neighbours leave it alone.
        for (const auto& n : around) n->destroy(DestroyReason::Sold);
        EXPECT_EQ(shown(*centre), "n0000");
        centre->destroy(DestroyReason::Sold);
    }
}

TEST_F(Walls, EdgesJoinExceptTheBottomAndOtherLevelsDoNotJoin) {
    struct Case {
        int column, row;
        const char* state;
    };
    // Top-left corner, top row, bottom-left and bottom-right corners, the left edge.
    for (const Case& c : {Case{0, 0, "n1001"}, Case{2, 0, "n1000"}, Case{0, 3, "n0001"}, Case{4, 3, "n0100"},
                          Case{0, 1, "n0001"}}) {
        SCOPED_TRACE(std::to_string(c.column) + "," + std::to_string(c.row));
        auto w = wall(c.column, c.row);
        EXPECT_EQ(shown(*w), c.state);
        w->destroy(DestroyReason::Sold);
    }
    // A level 0 wall next to a level 1 wall: neither joins the other.
    auto low = wall(1, 2, 0);
    auto high = wall(2, 2, 1);
    EXPECT_EQ(shown(*low), "n0000");
    EXPECT_EQ(shown(*high), "n0000");
    // Two of the same level join.
    auto twin = wall(3, 2, 1);
    EXPECT_EQ(shown(*high), "n0100");
    EXPECT_EQ(shown(*twin), "n0001");
    // The saved-game preview finds its neighbours in a list, not in the cells.
    high->refreshDisplayStateFrom({low, twin});
    EXPECT_EQ(shown(*high), "n0100");
    high->refreshDisplayStateFrom({});
    EXPECT_EQ(shown(*high), "n0000");
    high->restoreDisplayState();
    EXPECT_EQ(shown(*high), "n0000");
}

TEST_F(Walls, LifeByKindAndLevel) {
    struct Case {
        int level, branch, life;
    };
    for (const Case& c : {Case{0, 0, 100}, Case{1, 0, 125}, Case{2, 0, 175}, Case{3, 0, 219}, Case{2, 1, 126},
                          Case{3, 1, 158}}) {
        SCOPED_TRACE(std::to_string(c.level) + "/" + std::to_string(c.branch));
        auto w = wall(1, 1, c.level, c.branch);
        EXPECT_EQ(w->maxLife, c.life);
        EXPECT_DOUBLE_EQ(w->hp(), c.life);
        w->destroy(DestroyReason::Sold);
    }
}

TEST_F(Walls, AttackedDestroyedStandingAgainAndRepairedWithItsPrice) {
    // Bought at the catalogue's price; the next one costs 10 % of the base more.
    const std::string wall1 = SpritesData::className("Wall1");
    const Cost price = table->buildPrice(wall1).clone();
    EXPECT_EQ(price, Cost(15, 0));
    auto w = wall(1, 1);
    player->changeResourcesCost(price, "def");
    table->getPrice(wall1, 0).refresh(*player);
    EXPECT_EQ(player->wood(), 485);
    EXPECT_EQ(table->buildPrice(wall1).wood(), 16);
    EXPECT_EQ(w->getSellValue(), Cost(8, 0));
    ASSERT_TRUE(w->hasHpBar());
    auto box = std::dynamic_pointer_cast<platform::DisplayObjectContainer>(w->content());
    const auto bar = [&] { return box->getChildByName("mcHp"); };
    EXPECT_FALSE(bar());  // whole: no bar

    // Attacked: the bar shows the share left.
    EXPECT_FALSE(w->takeDamage(-40));
    EXPECT_DOUBLE_EQ(w->hp(), 60);
    ASSERT_TRUE(bar());
    auto mask = std::dynamic_pointer_cast<platform::DisplayObjectContainer>(bar())->getChildByName("mcMask");
    EXPECT_NEAR(mask->width(), 0.6 * w->hpBarFullWidth, 1e-9);
    const double depthStanding = w->depthKey();

    // Destroyed: life 0, the destroyed art, sorted above, out of the paths, still on its cell.
    EXPECT_TRUE(w->takeDamage(-75));
    EXPECT_DOUBLE_EQ(w->hp(), 0);
    EXPECT_EQ(shown(*w), "destroyed");
    EXPECT_FALSE(bar());
    EXPECT_DOUBLE_EQ(w->depthKey(), depthStanding + 200);
    EXPECT_FALSE(cell(1, 1).hasWall());
    EXPECT_EQ(cell(1, 1).getPlaceable(), w.get());
    EXPECT_FALSE(cell(1, 1).isBuildableWall());
    EXPECT_EQ(records, "d11");
    EXPECT_EQ(AWall::replayText(*w, 'd', 77), "wd 77 1 1 " + std::to_string(w->id()) + "$");
    // Hit again while down: still destroyed, nothing counted twice.
    EXPECT_TRUE(w->takeDamage(-10));
    EXPECT_DOUBLE_EQ(w->hp(), 0);
    EXPECT_EQ(records, "d11");
    EXPECT_FALSE(w->destroyReason.has_value());

    // The end of the wave stands it again, whole, for free.
    scene->clock->endWave();
    EXPECT_DOUBLE_EQ(w->hp(), 100);
    EXPECT_EQ(shown(*w), "n0000");
    EXPECT_EQ(w->displayState(), "n0000");
    EXPECT_TRUE(cell(1, 1).hasWall());
    EXPECT_EQ(cell(1, 1).getWall(), w.get());
    EXPECT_DOUBLE_EQ(w->depthKey(), depthStanding);
    EXPECT_EQ(records, "d11r11");
    EXPECT_EQ(player->wood(), 485);
    EXPECT_EQ(w->getSellValue(), Cost(8, 0));
    // A damaged wall is whole again after a wave too, without a replay record.
    w->takeDamage(-30);
    scene->clock->endWave();
    EXPECT_DOUBLE_EQ(w->hp(), 100);
    EXPECT_FALSE(bar());
    EXPECT_EQ(records, "d11r11");

    // Upgraded at its price: a new wall of the next level, with its own life.
    const Cost upPrice = table->upgradePrice(w->getNextClass(0), 1).clone();
    EXPECT_EQ(upPrice, Cost(15, 0));
    std::vector<std::string> previews;
    AWall::refreshPathPreview = [&](int column, int row) {
        previews.push_back(std::to_string(column) + "," + std::to_string(row));
    };
    auto next = std::dynamic_pointer_cast<AWall>(w->upgrade(0));
    AWall::refreshPathPreview = nullptr;
    ASSERT_TRUE(next);
    EXPECT_EQ(previews, std::vector<std::string>{"1,1"});
    player->changeResourcesCost(upPrice, "def");
    EXPECT_EQ(next->maxLife, 125);
    EXPECT_EQ(next->getContentClassString(), "com.quorl.brast.parseid.Wall_wall2");
    EXPECT_EQ(cell(1, 1).getWall(), next.get());
    EXPECT_EQ(player->wood(), 470);
}

TEST_F(Walls, TheWallsLifeSetsItsCellsPathCost) {
    auto w = wall(2, 2);
    struct Case {
        double damage;
        int weight, cost;
    };
    // 10 + weight x life / 100, truncated; the base cost of open ground is 10.
    for (const Case& c : {Case{0, 35, 45}, Case{0, 0, 10}, Case{0, 100, 110}, Case{-50, 35, 27},
                          Case{-49, 35, 10}, Case{-1, 100, 10}}) {
        SCOPED_TRACE(std::to_string(w->hp()) + " w" + std::to_string(c.weight));
        w->takeDamage(c.damage);
        EXPECT_EQ(cell(2, 2).pathCost(c.weight), c.cost);
        EXPECT_EQ(scene->map->getCostMap(c.weight)[2][2], c.cost);
    }
    // Destroyed, the cell costs what open ground costs.
    EXPECT_TRUE(w->takeDamage(-1));
    EXPECT_EQ(scene->map->getCostMap(35)[2][2], 10);
    EXPECT_EQ(scene->map->getCostMap(35)[2][2], cell(1, 2).pathCost(35));
    // Standing again with full life.
    w->repair();
    EXPECT_EQ(scene->map->getCostMap(35)[2][2], 45);
    // A level 3 branch a wall: 10 + 35 x 219 / 100 = 86.65.
    auto strong = wall(3, 3, 3, 0);
    EXPECT_EQ(scene->map->getCostMap(35)[3][3], 86);
}

TEST_F(Walls, TheRebuildSkillStandsAWallAgainEarlyWithPartOfItsLife) {
    learn("wallRebuild", 1);
    auto w = wall(1, 1);
    ticks(10);
    const int destroyedAt = scene->clock->tickCount();
    EXPECT_TRUE(w->takeDamage(-100));
    EXPECT_EQ(w->rebuildTick, destroyedAt + 150);
    ticks(149);
    EXPECT_DOUBLE_EQ(w->hp(), 0);
    EXPECT_FALSE(cell(1, 1).hasWall());
    ticks(1);
    EXPECT_DOUBLE_EQ(w->hp(), 6);
    EXPECT_TRUE(cell(1, 1).hasWall());
    EXPECT_EQ(shown(*w), "n0000");
    EXPECT_EQ(w->rebuildTick, -1);
    EXPECT_EQ(records, "d11r11");
    // A second blow while down does not put the rebuild off.
    EXPECT_TRUE(w->takeDamage(-100));
    const int rebuild = w->rebuildTick;
    ticks(100);
    EXPECT_TRUE(w->takeDamage(-5));
    EXPECT_EQ(w->rebuildTick, rebuild);
    ticks(50);
    EXPECT_DOUBLE_EQ(w->hp(), 6);
}

TEST_F(Walls, TheRegenerationSkillHealsADamagedWallStepByStep) {
    learn("wallRegen", 1);
    auto w = wall(1, 1);
    EXPECT_DOUBLE_EQ(w->regenShare, 0.02);
    EXPECT_EQ(w->regenPeriod, 150);
    EXPECT_TRUE(w->takeDamage(-50) == false);
    // Noticed on the next tick, healed 150 ticks later, then every 151 ticks.
    ticks(150);
    EXPECT_DOUBLE_EQ(w->hp(), 50);
    ticks(1);
    EXPECT_DOUBLE_EQ(w->hp(), 52);
    ticks(150);
    EXPECT_DOUBLE_EQ(w->hp(), 52);
    ticks(1);
    EXPECT_DOUBLE_EQ(w->hp(), 54);
    // A destroyed wall does not regenerate.
    w->takeDamage(-100);
    ticks(400);
    EXPECT_DOUBLE_EQ(w->hp(), 0);
}

TEST_F(Walls, WallsAreBuiltOnlyWhereWallsMayStandAndADestroyedOneStillHoldsItsCell) {
    int opened = 0;
    brast::lvld::sprites::TowerMenuLink::get().openMenu = [&](brast::lvld::sprites::ABuilding&) { ++opened; };
    auto w = wall(2, 1);
    // No wave runs: the menu opens.
    w->onClick();
    EXPECT_EQ(opened, 1);
    // A ghost over the blocked cell may not be placed; over a free one it may.
    auto ghost = std::dynamic_pointer_cast<AWall>(SpriteFactory::make(
        SpritesData::className("Wall1"), "com.quorl.brast.parseid.Wall_wall1", 4, 0, player, true));
    ghost->init();
    EXPECT_FALSE(ghost->canBuildHere());
    EXPECT_DOUBLE_EQ(ghost->hp(), 0);
    ghost->setCell(0, 2);
    EXPECT_TRUE(ghost->canBuildHere());
    ghost->setCell(2, 1);
    EXPECT_FALSE(ghost->canBuildHere());
    // A destroyed wall still holds its cell.
    w->takeDamage(-1000);
    EXPECT_FALSE(ghost->canBuildHere());
    ghost->destroy(DestroyReason::Cleared);
}

TEST_F(Walls, AStrikingWallHitsEveryMonsterAroundWhenHurtAtMostOncePerPeriod) {
    auto w = std::dynamic_pointer_cast<AWallRetaliating>(wall(1, 1, 3, 1));
    ASSERT_TRUE(w);
    EXPECT_EQ(w->maxLife, 158);
    EXPECT_EQ(w->strikeDamage, 24);
    EXPECT_DOUBLE_EQ(w->attackSpeed, 0.09);
    EXPECT_NEAR(w->attackPeriod, 333.33, 0.01);
    EXPECT_EQ(w->strikeCells().size(), 9u);
    EXPECT_EQ(std::dynamic_pointer_cast<AWallRetaliating>(wall(0, 3, 2, 1))->strikeCells().size(), 4u);
    // Two walkers inside the 3 x 3 cells (one in the same cell as a third that dies of the strike), one
    // outside.
    auto near1 = brast::lvld::sprites::ASprite::make<Walker>(0, 0, 100);
    auto dying = brast::lvld::sprites::ASprite::make<Walker>(2, 2, 10);
    auto near2 = brast::lvld::sprites::ASprite::make<Walker>(2, 2, 100);
    auto far = brast::lvld::sprites::ASprite::make<Walker>(3, 1, 100);
    for (const auto& m : {near1, dying, near2, far}) m->init();
    ASSERT_EQ(cell(2, 2).getMobiles().size(), 2u);

    // Before tick 334 its first period is not over: a blow does not make it strike.
    ticks(300);
    EXPECT_FALSE(w->takeDamage(-1));
    EXPECT_FALSE(w->striking());
    while (scene->clock->tickCount() < 334) ticks(1);
    // Poison never provokes a strike; a real blow does.
    EXPECT_FALSE(w->takeDamage(-1, nullptr, "Poison", true));
    EXPECT_FALSE(w->striking());
    EXPECT_FALSE(w->takeDamage(-1));
    EXPECT_TRUE(w->striking());
    // The blow lands on frame 11 of the strike clip.
    ticks(10);
    EXPECT_TRUE(near1->blows.empty());
    ticks(1);
    EXPECT_EQ(near1->blows, std::vector<std::string>{"Magic-24"});
    EXPECT_EQ(dying->blows, std::vector<std::string>{"Magic-24"});
    EXPECT_EQ(near2->blows, std::vector<std::string>{"Magic-24"});
    EXPECT_TRUE(far->blows.empty());
    // At rest again after its last frame; hurt again at once, it waits for a new period.
    ticks(5);
    EXPECT_FALSE(w->striking());
    EXPECT_FALSE(w->takeDamage(-1));
    EXPECT_FALSE(w->striking());
    // A blow that destroys it does not make it strike, even when its period is over.
    ticks(400);
    EXPECT_TRUE(w->takeDamage(-1000));
    EXPECT_FALSE(w->striking());
    ticks(20);
    EXPECT_EQ(near1->blows.size(), 1u);
    for (const auto& m : {near1, dying, near2, far}) m->destroy(DestroyReason::Cleared);
}

TEST_F(Walls, TheRegenerationSkillRaisesTheStrikeInsteadOfHealing) {
    learn("wallRegen", 1);
    auto w = std::dynamic_pointer_cast<AWallRetaliating>(wall(1, 1, 2, 1));
    ASSERT_TRUE(w);
    EXPECT_EQ(w->strikeDamage, 26);  // 24 x 1.1, truncated
    EXPECT_DOUBLE_EQ(w->attackSpeed, 0.07);
    EXPECT_FALSE(w->takeDamage(-50));
    ticks(400);
    EXPECT_DOUBLE_EQ(w->hp(), 76);
}

TEST_F(Walls, AWallTakesItsOwnersSkillsNotThoseOfWhoeverPlays) {
    // The player who plays has learned both wall skills; only the wall it owns heals, stands again early
    // and strikes harder.
    learn("wallRegen", 1, "wallRebuild");
    struct Case {
        bool owned;
        double regenShare;
        int strikeDamage;
        double lifeAfterRebuildTime;
    };
    for (const Case& c : {Case{true, 0.02, 26, 6}, Case{false, 0, 24, 0}}) {
        SCOPED_TRACE(c.owned ? "owned" : "without owner");
        auto w = wall(1, 1, 0, 0, c.owned);
        EXPECT_DOUBLE_EQ(w->regenShare, c.regenShare);
        const int destroyedAt = scene->clock->tickCount();
        EXPECT_TRUE(w->takeDamage(-100));
        EXPECT_EQ(w->rebuildTick, c.owned ? destroyedAt + 150 : -1);
        ticks(150);
        EXPECT_DOUBLE_EQ(w->hp(), c.lifeAfterRebuildTime);
        auto striking = std::dynamic_pointer_cast<AWallRetaliating>(wall(3, 2, 2, 1, c.owned));
        ASSERT_TRUE(striking);
        EXPECT_EQ(striking->strikeDamage, c.strikeDamage);
        w->destroy(DestroyReason::Cleared);
        striking->destroy(DestroyReason::Cleared);
    }
}

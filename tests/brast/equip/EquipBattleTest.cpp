// ctest-label: equip
// What worn items do in a seeded battle: a weapon of +N % damage multiplies its kind's shot damage by
// exactly 1 + N / 100 (rounded to two decimals with the tower's factor), an item of one kind changes
// no tower of another, and without worn items the fight and its digest are those of a player without
// equipment. Also the developer's fake inventory for a map's level.
#include "tests/support/StaticStateReset.hpp"
#include "tests/support/TowerBattle.hpp"

#include "brast/equip/AEquipItem.hpp"
#include "brast/equip/EquipMgr.hpp"
#include "brast/game/BattleDigest.hpp"
#include "brast/lvld/APlayer.hpp"
#include "tools/GameConfig.hpp"
#include "tools/events/LvlDEvent.hpp"
#include "utils/Rounding.hpp"

#include <gtest/gtest.h>

#include <functional>

using brast::equip::AEquipItem;
using brast::equip::EquipMgr;
using brast::equip::EquipSlot;
using brast::lvld::Wave;
using brast::lvld::sprites::towers::ATower;
using tower_battle::TowerMapBattle;

namespace {

const std::string kSkeleton = std::string(Wave::MONSTER_CLASS_PREFIX) + "Skeleton";

struct TowerValues {
    double shotDamage, damageFactor, attackSpeed, critChance, critMultiplier, dmgPerLevel;
    int baseRange;
    bool operator==(const TowerValues&) const = default;
};

struct Fight {
    std::vector<TowerValues> archers, footmen;
    std::string digest;
    int kills = 0;
};

tower_battle::TowerSpec spec(const char* cls) {
    for (const auto& s : tower_battle::everyClass())
        if (std::string(cls) == s.cls) return s;
    throw std::invalid_argument(cls);
}

std::shared_ptr<AEquipItem> item(EquipSlot slot, const char* container, std::map<std::string, int> points) {
    auto i = AEquipItem::make(slot);
    i->assignNewId();
    i->level = 20;
    i->quality = 3;
    for (const auto& [stat, v] : points) i->setStatPoints(stat, v);
    i->setContainer(container);
    return i;
}

// Two archers and two footmen against 12 skeletons, seeded; `dress` puts items on the player first.
Fight fight(const std::function<void(EquipMgr&)>& dress) {
    TowerMapBattle b(1, 100, 7);
    dress(*b.player->equipment());
    std::vector<std::shared_ptr<ATower>> archers, footmen;
    archers.push_back(b.tower(spec("TowerArcher1"), 16, 8));
    archers.push_back(b.tower(spec("TowerArcher3a"), 16, 10));
    footmen.push_back(b.tower(spec("TowerFootman1"), 17, 8));
    footmen.push_back(b.tower(spec("TowerFootman3b"), 17, 12));
    int ends = 0;
    auto onEnd = platform::makeListener([&](platform::Event&) { ++ends; });
    tools::ListenerMgr::gI().addListener(b.clock, tools::events::LvlDEvent::END_WAVE, onEnd, "test");
    auto wave = b.makeWave(1);
    for (int k = 0; k < 12; ++k) wave->addMonster(kSkeleton, 1, k * 30);
    wave->preparePaths();
    b.clock->ticksPerFrame = 4;
    wave->launch();
    b.runUntil([&] { return ends > 0; }, 4000);
    Fight f;
    auto values = [](const std::shared_ptr<ATower>& t) {
        return TowerValues{t->getShotDamage(), t->damageFactor,      t->attackSpeed, t->critChance,
                           t->critMultiplier,  t->dmgFactorPerLevel, t->baseRange};
    };
    for (const auto& t : archers) f.archers.push_back(values(t));
    for (const auto& t : footmen) f.footmen.push_back(values(t));
    for (const auto& m : wave->finishedMonsters())
        if (m->destroyReason == brast::lvld::sprites::DestroyReason::Died) ++f.kills;
    f.digest = brast::game::BattleDigest::digest({b.player});
    return f;
}

}  // namespace

TEST(EquipBattle, AWornWeaponRaisesItsKindsShotDamageByTheFormula) {
    const Fight plain = fight([](EquipMgr&) {});
    // Items in the bag change nothing: the same fight, the same digest.
    const Fight bagOnly = fight([](EquipMgr& e) {
        ASSERT_TRUE(e.addItem(item(EquipSlot::Bow, "bag", {{"dmgPct", 40}}), true, false));
        ASSERT_TRUE(e.addItem(item(EquipSlot::Sword, "bag", {{"dmgPct", 40}}), true, false));
    });
    EXPECT_EQ(bagOnly.digest, plain.digest);
    EXPECT_EQ(bagOnly.archers, plain.archers);

    for (int n : {7, 25, 130}) {
        const Fight bow = fight([n](EquipMgr& e) {
            ASSERT_TRUE(e.addItem(item(EquipSlot::Bow, "Archer", {{"dmgPct", n}}), false, false));
        });
        // The archer of level index 0: damage factor round2(1 + N / 100), nothing else changed.
        const double factor = utils::Rounding::round2(1 + n / 100.0);
        EXPECT_EQ(bow.archers[0].damageFactor, factor) << n;
        EXPECT_EQ(bow.archers[0].shotDamage, plain.archers[0].shotDamage * factor) << n;
        EXPECT_EQ(bow.archers[0].attackSpeed, plain.archers[0].attackSpeed) << n;
        EXPECT_EQ(bow.archers[0].baseRange, plain.archers[0].baseRange) << n;
        // The branch at level index 2: round2((1 + N / 100) x its two level factors).
        const double d = plain.archers[1].dmgPerLevel;
        const double branch = utils::Rounding::round2((1 + n / 100.0) * d * d);
        EXPECT_EQ(bow.archers[1].damageFactor, branch) << n;
        EXPECT_DOUBLE_EQ(bow.archers[1].shotDamage,
                         plain.archers[1].shotDamage / plain.archers[1].damageFactor * branch)
            << n;
        // No footman changed, and the fight is another one.
        EXPECT_EQ(bow.footmen, plain.footmen) << n;
        EXPECT_NE(bow.digest, plain.digest) << n;
        // Seeded: the same items give the same fight.
        const Fight again = fight([n](EquipMgr& e) {
            ASSERT_TRUE(e.addItem(item(EquipSlot::Bow, "Archer", {{"dmgPct", n}}), false, false));
        });
        EXPECT_EQ(again.digest, bow.digest) << n;
    }
}

TEST(EquipBattle, AFootmanItemChangesNoArcher) {
    const Fight plain = fight([](EquipMgr&) {});
    const Fight footman = fight([](EquipMgr& e) {
        ASSERT_TRUE(
            e.addItem(item(EquipSlot::Sword, "Footman",
                           {{"dmgPct", 30}, {"atkSpeedPct", 20}, {"rangePct", 12}, {"critPoints", 9}}),
                      false, false));
        ASSERT_TRUE(e.addItem(item(EquipSlot::Head, "Footman", {{"critDmgPct", 25}}), false, false));
    });
    EXPECT_EQ(footman.archers, plain.archers);
    EXPECT_NE(footman.footmen, plain.footmen);
    // The Footman's adjustment: 30 damage points count 36 %.
    EXPECT_EQ(footman.footmen[0].damageFactor, utils::Rounding::round2(1.36));
    EXPECT_GT(footman.footmen[0].critMultiplier, plain.footmen[0].critMultiplier);
    EXPECT_GT(footman.footmen[0].attackSpeed, plain.footmen[0].attackSpeed);
}

TEST(EquipBattle, TheDevelopersFakeInventoryDressesEveryCharacterForTheLevel) {
    test_support::StaticStateReset clean;
    EquipMgr mgr;
    platform::Random stream(5);
    mgr.computeAll(12, true, &stream);  // not a developer build: nothing made up
    EXPECT_EQ(mgr.archer().stats().dpsIndex(), 105);
    tools::GameConfig::debugLevel = 3;
    tools::GameConfig::cheats = true;
    mgr.computeAll(12, true, &stream);
    for (auto* c : {&mgr.archer(), &mgr.footman(), &mgr.mage()}) {
        EXPECT_TRUE(c->hasFakeItems()) << c->name();
        EXPECT_GT(c->stats().dpsIndex(), 105) << c->name();
        EXPECT_EQ(c->stats().critPoints.value() + c->stats().critDmgPct.value(), 0) << c->name();
    }
    EXPECT_TRUE(mgr.items().empty()) << "made-up items are never listed nor saved";
    mgr.computeAll(12, false, &stream);
    EXPECT_FALSE(mgr.archer().hasFakeItems());
    EXPECT_EQ(mgr.archer().stats().dpsIndex(), 105);
}

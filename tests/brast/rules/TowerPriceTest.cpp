// ctest-label: battle
#include "brast/rules/TowerPrice.hpp"

#include "brast/lvld/APlayer.hpp"
#include "brast/lvld/sprites/ABuilding.hpp"
#include "brast/lvld/sprites/ASpriteEvent.hpp"
#include "brast/rules/SpritesData.hpp"
#include "brast/rules/TowerPriceTable.hpp"
#include "platform/display/ClassRegistry.hpp"
#include "tests/support/GameClasses.hpp"

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <set>
#include <stdexcept>
#include <string>
#include <vector>

using brast::lvld::APlayer;
using brast::rules::Cost;
using brast::rules::SpritesData;
using brast::rules::TowerPrice;
using brast::rules::TowerPriceTable;
namespace sp = brast::lvld::sprites;

namespace {

std::string cls(const std::string& shortName) {
    return SpritesData::className(shortName);
}

// One building class of the game per type, as the class registry names them.
template <int N>
struct Building : sp::ABuilding {
    using sp::ABuilding::ABuilding;
};

// The first class covers level indexes 0 and 1, the two branch classes cover 2 and 3, and base is
// the class they share, by which a whole kind can be counted.
struct Kind {
    std::string word;  // Mage, Footman, Archer, Wall
    std::string symbol;
    std::string first, branchA, branchB, base;
};
// Built once on the first call and then shared. The fixture picks kinds by position, so a new kind
// goes at the end and needs its own registerKindClasses call in SetUp.
const std::vector<Kind>& kinds() {
    static const std::vector<Kind> k{
        {"Mage", "monster.Mage", "TowerMage1", "TowerMage3a", "TowerMage3b", "ATowerMage"},
        {"Footman", "monster.Fantassin", "TowerFootman1", "TowerFootman3a", "TowerFootman3b",
         "ATowerFootman"},
        {"Archer", "monster.Archer", "TowerArcher1", "TowerArcher3a", "TowerArcher3b", "ATowerArcher"},
        {"Wall", "Wall_wall", "Wall1", "Wall3a", "Wall3b", "AWall"},
    };
    return k;
}

// Makers of a standing building of a class, by class name.
using Maker = std::shared_ptr<sp::ABuilding> (*)(const std::string& content,
                                                 const std::shared_ptr<APlayer>& owner);
// A template instead of one function with a class argument, because the C++ type decides the class
// name of the new sprite and has to be known at compile time. Each instance has the signature of
// Maker and so fits in the map.
template <int N>
std::shared_ptr<sp::ABuilding> makeBuilding(const std::string& content,
                                            const std::shared_ptr<APlayer>& owner) {
    return sp::ASprite::make<Building<N>>(content, 0, 0, owner, false);
}
// Registers the three concrete classes of one kind below their base class and stores a maker for
// each under its full class name.
template <int N>
void registerKindClasses(std::map<std::string, Maker>& makers, const Kind& k) {
    auto& reg = platform::ClassRegistry::instance();
    reg.registerClass(cls(k.base), cls("ABuilding"), {});
    // Three consecutive numbers per kind keep the types distinct: N = 2 takes 6, 7 and 8, and the
    // four kinds together take 0 to 11. Reusing a number would give one C++ type two class names.
    reg.registerType<Building<N * 3>>(cls(k.first), cls(k.base));
    reg.registerType<Building<N * 3 + 1>>(cls(k.branchA), cls(k.base));
    reg.registerType<Building<N * 3 + 2>>(cls(k.branchB), cls(k.base));
    makers[cls(k.first)] = &makeBuilding<N * 3>;
    makers[cls(k.branchA)] = &makeBuilding<N * 3 + 1>;
    makers[cls(k.branchB)] = &makeBuilding<N * 3 + 2>;
}

class TowerPriceTest : public ::testing::Test {
  protected:
    // The catalogue is filled before the table is made, because prices look up their entries there
    // and an absent entry throws. The player is new for each test, so counts start from zero.
    void SetUp() override {
        SpritesData::init();
        test_support::registerGameClasses();
        registerKindClasses<0>(makers, kinds()[0]);
        registerKindClasses<1>(makers, kinds()[1]);
        registerKindClasses<2>(makers, kinds()[2]);
        registerKindClasses<3>(makers, kinds()[3]);
        player = std::make_shared<APlayer>("Ada", 1);
        table = std::make_unique<TowerPriceTable>();
    }
    // Drops the table first, then clears the sprites while the player still exists, and destroys
    // the player last. TableLayoutAndBounds has already emptied the pointer by then; a second
    // reset of an empty unique_ptr does nothing.
    void TearDown() override {
        table.reset();
        player->destroyAllASprites();
        player->destroy();
    }

    // A standing building of the class at the level index (branch entries from level index 2).
    std::shared_ptr<sp::ABuilding> build(const std::string& shortClass, int level, bool counts = true) {
        // The description supplies the content symbol for this class and level. The check is not
        // fatal, since the ASSERT macros return without a value and cannot be used in a function
        // that returns one.
        const auto* desc = SpritesData::getDescByClass(cls(shortClass), level);
        EXPECT_NE(desc, nullptr) << shortClass << " " << level;
        auto b = makers.at(cls(shortClass))(desc->contentClassString(), player);
        // Level and count flag are set after the building was made, when it is already in the
        // player's list. They take effect at the next refresh, which is why tests refresh after
        // calling build.
        b->level = level;
        b->countsForPrice = counts;
        standing.push_back(b);
        return b;
    }
    // Pass a handle kept outside standing, as the tests do: std::erase shifts the elements while
    // it compares them with b, so a reference into the vector itself could change midway.
    void sell(const std::shared_ptr<sp::ABuilding>& b) {
        b->destroy(sp::DestroyReason::Sold);
        std::erase(standing, b);
    }

    std::map<std::string, Maker> makers;
    std::shared_ptr<APlayer> player;
    std::unique_ptr<TowerPriceTable> table;
    // Shares ownership of the buildings a test has put up, so they outlive the statement that made
    // them even when the result of build is ignored.
    std::vector<std::shared_ptr<sp::ABuilding>> standing;
};

TEST_F(TowerPriceTest, PricesGrowWithEachBuildingOfTheKind) {
    // base -> cost / previousCost for N = 0 .. 5 buildings standing
    struct Row {
        int base;
        // Growth is linear, a tenth of the base for each standing building, with the fraction cut
        // off: base 75 with one standing gives 82.5, so 82, and with two gives 90, not a
        // compounded 90.75.
        int cost[6];
        // The price with one building fewer. With none standing that is nine tenths of the base,
        // so 75 gives 67.5, cut to 67.
        int previous[6];
    };
    const Row rows[] = {
        {100, {100, 110, 120, 130, 140, 150}, {90, 100, 110, 120, 130, 140}},
        {75, {75, 82, 90, 97, 105, 112}, {67, 75, 82, 90, 97, 105}},
        {175, {175, 192, 210, 227, 245, 262}, {157, 175, 192, 210, 227, 245}},
        {225, {225, 247, 270, 292, 315, 337}, {202, 225, 247, 270, 292, 315}},
        {15, {15, 16, 18, 19, 21, 22}, {13, 15, 16, 18, 19, 21}},
        {26, {26, 28, 31, 33, 36, 39}, {23, 26, 28, 31, 33, 36}},
        {32, {32, 35, 38, 41, 44, 48}, {28, 32, 35, 38, 41, 44}},
    };
    // Where each base price stands in the catalogue: (class word, level index, branch).
    struct Place {
        // Links a base price to one catalogue position. branchA has a meaning from level index 2
        // on; below that, the first class of the kind is used whatever it says.
        int base;
        const char* kind;
        int level;
        bool branchA;
    };
    const Place places[] = {
        {100, "Mage", 0, false},    {75, "Mage", 1, false},     {175, "Mage", 2, true},
        {225, "Mage", 3, false},    {100, "Footman", 0, false}, {75, "Footman", 1, false},
        {175, "Footman", 2, false}, {225, "Footman", 3, true},  {100, "Archer", 0, false},
        {75, "Archer", 1, false},   {175, "Archer", 2, true},   {225, "Archer", 3, false},
        {15, "Wall", 0, false},     {15, "Wall", 1, false},     {26, "Wall", 2, true},
        {32, "Wall", 3, false},
    };
    for (const auto& place : places) {
        const Row* row = nullptr;
        // Rows are found by base price, so places with equal bases share one: the first two wall
        // levels both use the 15 row, and the Mage, Footman and Archer share the rest of theirs.
        for (const auto& r : rows)
            if (r.base == place.base) row = &r;
        ASSERT_NE(row, nullptr);
        const Kind* kind = nullptr;
        for (const auto& k : kinds())
            if (k.word == place.kind) kind = &k;
        const std::string priced =
            place.level < 2 ? kind->first : (place.branchA ? kind->branchA : kind->branchB);
        TowerPrice& price = table->getPrice(cls(priced), place.level);
        ASSERT_EQ(price.entry().cost().wood(), place.base) << priced << " " << place.level;
        // Holds because each class and level pair is visited once and has not been refreshed yet
        // in this fixture's table.
        EXPECT_EQ(price.cost(), Cost(place.base, 0)) << "made at the base price";
        for (int n = 0; n <= 5; ++n) {
            price.refresh(*player);
            EXPECT_EQ(price.cost(), Cost(row->cost[n], 0))
                << priced << " level " << place.level << " N " << n;
            EXPECT_EQ(price.previousCost(), Cost(row->previous[n], 0))
                << priced << " level " << place.level << " N " << n;
            // Built after the checks, so pass n sees exactly n buildings. The one added in the
            // last pass is never priced and goes away with the others below.
            build(priced, place.level);
        }
        // Without this the six buildings of one place would still count for the next place of the
        // same kind. Clearing standing as well drops the test's own handles to them.
        player->destroyAllASprites();
        standing.clear();
    }
    // The 15 row once more for the wall's second level, with the last one built a level higher: it
    // stands at level index 1 or above and so counts as well.
    build("Wall1", 1);
    build("Wall3b", 2);
    TowerPrice& wall2 = table->getPrice(cls("Wall1"), 1);
    wall2.refresh(*player);
    // Two walls count, one of each class, because this price counts the whole kind: 15 x 1.2 = 18,
    // and the previous price is 16.5 cut to 16.
    EXPECT_EQ(wall2.cost(), Cost(18, 0));
    EXPECT_EQ(wall2.previousCost(), Cost(16, 0));
}

TEST_F(TowerPriceTest, KindsAndBranchesThatCount) {
    // A Mage 3a at its last level raises the Mage build price, the upgrade to the second level and the
    // 3a prices, not the 3b ones; other kinds stay at their base.
    build("TowerMage3a", 3);
    // One building changes several rows at once, so the whole table is refreshed instead of a
    // single row.
    table->refreshPrices(*player);
    EXPECT_EQ(table->buildPrice(cls("TowerMage1")), Cost(110, 0));
    // 75 x 1.1 = 82.5, cut to 82. Level indexes 0 and 1 are priced by the kind as a whole, 2 and 3
    // by the branch class, which is why the 3b prices below stay at their base.
    EXPECT_EQ(table->upgradePrice(cls("TowerMage1"), 1), Cost(82, 0));
    EXPECT_EQ(table->upgradePrice(cls("TowerMage3a"), 2), Cost(192, 0));
    EXPECT_EQ(table->upgradePrice(cls("TowerMage3a"), 3), Cost(247, 0));
    EXPECT_EQ(table->upgradePrice(cls("TowerMage3b"), 2), Cost(175, 0));
    EXPECT_EQ(table->upgradePrice(cls("TowerMage3b"), 3), Cost(225, 0));
    EXPECT_EQ(table->buildPrice(cls("TowerArcher1")), Cost(100, 0));
    EXPECT_EQ(table->buildPrice(cls("Wall1")), Cost(15, 0));

    // A building below the price's level index does not count for it.
    build("TowerArcher1", 0);
    table->refreshPrices(*player);
    EXPECT_EQ(table->buildPrice(cls("TowerArcher1")), Cost(110, 0));
    // The archer stands at level index 0, so it counts for the build price but not for the upgrade
    // to index 1.
    EXPECT_EQ(table->upgradePrice(cls("TowerArcher1"), 1), Cost(75, 0));

    // Pre-placed buildings never raise a price.
    build("TowerFootman1", 0, false);
    // A 3b wall at the last level would otherwise count for each price on its path, so the flag
    // alone is what keeps the price below at 32.
    build("Wall3b", 3, false);
    table->refreshPrices(*player);
    EXPECT_EQ(table->buildPrice(cls("TowerFootman1")), Cost(100, 0));
    EXPECT_EQ(table->upgradePrice(cls("Wall3b"), 3), Cost(32, 0));

    // Another player's buildings do not count for this one.
    EXPECT_EQ(player->countBuildingsForPrice(0, cls("ATowerMage")), 1);
    EXPECT_EQ(player->countBuildingsForPrice(0, cls("AWall")), 0);
    const APlayer::PriceGrowth none = player->getTowerPrice(75, 0, cls("AWall"));
    EXPECT_EQ(none.next, 75);
    // The player returns the unrounded 67.5, while a TowerPrice shows 67 for the same base.
    // Cutting off the fraction thus happens after this call.
    EXPECT_EQ(none.was, 67.5);
}

TEST_F(TowerPriceTest, TotalPaidAndSellValues) {
    // A lone first-level Mage: paid 100, sold for 50.
    auto mage = build("TowerMage1", 0);
    table->refreshPrices(*player);
    // The total uses previous prices, that is, what was paid before this building itself raised
    // them. The current build price is 110 here, but the lone Mage cost 100.
    EXPECT_EQ(table->getTotalPaid(cls("TowerMage1"), 0), Cost(100, 0));
    EXPECT_EQ(table->getSellValue(cls("TowerMage1"), 0), Cost(50, 0));
    // Upgraded once (the first level is replaced): 100 + 75 = 175, sold for 87.5 rounded half up.
    mage->level = 1;
    table->refreshPrices(*player);
    EXPECT_EQ(table->getTotalPaid(cls("TowerMage1"), 1), Cost(175, 0));
    EXPECT_EQ(table->getSellValue(cls("TowerMage1"), 1), Cost(88, 0));
    // To 3b, then 4b: 100 + 75 + 175 + 225 = 575 -> 288.
    mage->level = 3;
    // The first-level Mage has to go before the 3b one is put up. With two Mages standing the
    // previous prices of the shared levels would be 110 and 82 instead of 100 and 75.
    sell(mage);
    build("TowerMage3b", 3);
    table->refreshPrices(*player);
    EXPECT_EQ(table->getTotalPaid(cls("TowerMage3b"), 3), Cost(575, 0));
    EXPECT_EQ(table->getSellValue(cls("TowerMage3b"), 3), Cost(288, 0));
    // No 3a stands, so its two rows read nine tenths of their base, 157 and 202, while the shared
    // rows read 100 and 75. The sum is 534, and half of that is 267.
    EXPECT_EQ(table->getSellValue(cls("TowerMage3a"), 3), Cost(267, 0))
        << "the 3a prices stand at 90 %: (100 + 75 + 157 + 202) x 0.5";

    // A sale removes the building first, then refreshes its row: the next one costs the base again.
    auto wall = build("Wall1", 0);
    table->refreshPrices(*player);
    EXPECT_EQ(table->buildPrice(cls("Wall1")), Cost(16, 0));
    // Read before the sale. Afterwards the previous price drops to 13 and half of it, rounded,
    // would be 7 instead of 8.
    const Cost refund = table->getSellValue(cls("Wall1"), 0);
    EXPECT_EQ(refund, Cost(8, 0));  // 15 x 0.5 = 7.5 -> 8
    sell(wall);
    // The building has left the player's list by now, so the refresh counts no wall. Refreshing
    // before the sale would leave the price at 16.
    table->refreshRow(cls("Wall1"), 0, *player);
    EXPECT_EQ(table->buildPrice(cls("Wall1")), Cost(15, 0));
    EXPECT_EQ(table->getPrice(cls("Wall1"), 0).previousCost(), Cost(13, 0));
}

TEST_F(TowerPriceTest, TableLayoutAndBounds) {
    // Collects addresses, so a price object reached through two classes is counted once.
    std::set<const TowerPrice*> objects;
    for (const auto& k : kinds()) {
        const std::string first = cls(k.first);
        for (const std::string& branch : {cls(k.branchA), cls(k.branchB)}) {
            // Compares addresses: both branch classes lead back to the first class's price objects
            // at level indexes 0 and 1, so one refresh serves both paths.
            EXPECT_EQ(&table->getPrice(branch, 0), &table->getPrice(first, 0)) << branch;
            EXPECT_EQ(&table->getPrice(branch, 1), &table->getPrice(first, 1)) << branch;
            EXPECT_EQ(table->getPrice(branch, 2).buildingClass(), branch);
            EXPECT_EQ(table->getPrice(branch, 3).levelIndex(), 3);
            for (int l = 0; l < 4; ++l) objects.insert(&table->getPrice(branch, l));
        }
        // The first class ends at level index 1; from index 2 on a branch class has to be named,
        // as the price would otherwise be ambiguous.
        EXPECT_THROW(table->getPrice(first, 2), std::out_of_range);
        EXPECT_THROW(table->getPrice(cls(k.branchA), 4), std::out_of_range);
        EXPECT_THROW(table->getPrice(cls(k.branchA), -1), std::out_of_range);
    }
    // Per kind there are two shared prices and two for each of two branches, so 2 + 2 x 2 = 6, and
    // four kinds make 24.
    EXPECT_EQ(objects.size(), 24u) << "six prices per kind";
    // Three classes for each of four kinds. The ballista has no upgrades and no row in the table.
    EXPECT_EQ(table->classes().size(), 12u);
    EXPECT_THROW(table->getPrice(cls("TowerPriest1"), 0), std::out_of_range);
    EXPECT_THROW(TowerPrice(cls("TowerMage1"), 2), std::out_of_range) << "no such entry in the catalogue";
    EXPECT_THROW(TowerPrice(cls("BaseShooterL1_Rot"), 1), std::out_of_range);
    EXPECT_EQ(TowerPriceTable::getCurrent(), table.get());
    table.reset();
    // getCurrent follows the lifetime of the table, so code that may run without one has to expect
    // null.
    EXPECT_EQ(TowerPriceTable::getCurrent(), nullptr);
}

TEST_F(TowerPriceTest, OwnSpritesList) {
    auto a = build("TowerMage1", 0);
    auto w = build("Wall1", 0);
    auto b = build("TowerMage3a", 2);
    // The buildings were never added by hand: making one with an owner puts it in that player's
    // list.
    EXPECT_EQ(player->sprites().size(), 3u);
    // A sprite finds its kind's description by its content symbol; a level entry's symbol is no key.
    EXPECT_EQ(SpritesData::getDescOfSprite(a->className(), a->getContentClassString()),
              SpritesData::getDesc("com.quorl.brast.parseid.monster.Mage1"));
    EXPECT_EQ(SpritesData::getDescOfSprite(w->className(), w->getContentClassString()),
              SpritesData::getDesc("com.quorl.brast.parseid.Wall_wall1"));
    EXPECT_EQ(SpritesData::getDescOfSprite(b->className(), b->getContentClassString()), nullptr);
    // The search goes by base class and in the order of the list, so the 3a Mage is found as the
    // second of its kind although a wall was built between them.
    EXPECT_EQ(player->getNthSpriteOfClass(cls("ATowerMage"), 0), a);
    EXPECT_EQ(player->getNthSpriteOfClass(cls("ATowerMage"), 1), b);
    EXPECT_EQ(player->getNthSpriteOfClass(cls("ATowerMage"), 2), nullptr);
    EXPECT_EQ(player->getNthSpriteOfClass(cls("AWall"), 1), nullptr) << "one instance: the second is none";
    EXPECT_EQ(player->getNthSpriteOfClass(cls("AWall"), -1), nullptr);
    // Making the building has already registered it, so a second registration is refused instead
    // of listing it twice.
    EXPECT_THROW(player->addSprite(a), std::logic_error);
    try {
        player->addSprite(w);
    } catch (const std::logic_error& e) {
        EXPECT_STREQ(e.what(), "already registered");
    }
    // Removing takes the sprite off the list without destroying it, which is why the same wall can
    // be added again further down.
    player->removeSprite(*w);
    EXPECT_EQ(player->sprites().size(), 2u);
    try {
        player->removeSprite(*w);
        FAIL();
    } catch (const std::logic_error& e) {
        EXPECT_STREQ(e.what(), "not registered");
    }
    player->addSprite(w);
    player->destroyAllASprites();
    EXPECT_TRUE(player->sprites().empty());
    EXPECT_EQ(player->spriteCount(), 0u);
    // Readable because the local handle keeps the object alive after the player let go of it. The
    // reason tells a general clearing apart from a sale, which passes Sold.
    EXPECT_EQ(a->destroyReason, sp::DestroyReason::Cleared);
}

}  // namespace

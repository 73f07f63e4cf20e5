// ctest-label: battle
#include "brast/rules/SpritesData.hpp"

#include <gtest/gtest.h>

#include <set>
#include <stdexcept>
#include <string>

using brast::rules::MonsterDesc;
using brast::rules::SpriteDesc;
using brast::rules::SpritesData;
using brast::rules::UpgradableSpriteDesc;

namespace {

// Checks the catalogue of building and monster descriptions against tables written out by hand.
// Expected values are built from short class words and two symbol prefixes, then compared with
// what the static lookups return. Lookups by key, class, content symbol and monster kind all read
// one shared catalogue, which the fixture fills before a test body runs. Several checks compare
// pointers instead of values, because callers may hold a description and rely on its identity. The
// last test builds a description by hand, to pin down how derived levels and duplicated branches
// keep their costs.
const std::string kUnit = "com.quorl.brast.parseid.monster.";
const std::string kArt = "com.quorl.brast.parseid.";

std::string cls(const std::string& shortName) {
    return SpritesData::className(shortName);
}

// Fills the static catalogue before each test. Calling init again for the next test is fine
// because a repeated init leaves the existing descriptions in place, which
// ASecondInitChangesNothing verifies.
class SpritesDataTest : public ::testing::Test {
  protected:
    void SetUp() override { SpritesData::init(); }
};

TEST_F(SpritesDataTest, EveryBuildableKindIsDescribed) {
    // spriteClass is the class of the concrete sprite and kindClass the class that groups a kind's
    // levels. The ballista row has the same class in both, since it has no further levels to
    // group.
    struct Case {
        std::string key, name, spriteClass, kindClass;
        int gold;
        bool upgradable;
    };
    // Keys and class words do not always match: the key ending in Fantassin1 goes with the class
    // TowerFootman1. Neither can be derived from the other, so both are spelled out.
    const Case cases[] = {
        {kUnit + "Mage1", "Mage", cls("TowerMage1"), cls("ATowerMage"), 100, true},
        {kUnit + "Fantassin1", "Footman", cls("TowerFootman1"), cls("ATowerFootman"), 100, true},
        {kUnit + "Archer1", "Archer", cls("TowerArcher1"), cls("ATowerArcher"), 100, true},
        {kUnit + "BaseShooter1", "Base Truc", cls("BaseShooterL1_Rot"), cls("BaseShooterL1_Rot"), 35, false},
        {kArt + "Wall_wall1", "Wall", cls("Wall1"), cls("AWall"), 15, true},
    };
    // Gathers the expected keys while the rows are checked, so that the comparison after the loop
    // also catches a catalogue entry that has no row here.
    std::set<std::string> keys;
    for (const auto& c : cases) {
        keys.insert(c.key);
        const SpriteDesc* d = SpritesData::getDesc(c.key);
        // Fatal on purpose: the lines below dereference d, so a missing description has to end the
        // test here.
        ASSERT_NE(d, nullptr) << c.key;
        EXPECT_EQ(d->name(), c.name);
        EXPECT_EQ(d->spriteClass(), c.spriteClass);
        EXPECT_EQ(d->kindClass(), c.kindClass);
        EXPECT_EQ(d->contentClassString(), c.key);
        EXPECT_EQ(d->cost(), brast::rules::Cost(c.gold, 0));
        ASSERT_TRUE(d->footprint());
        EXPECT_EQ(*d->footprint(), SpriteDesc::Footprint({{true}})) << "every kind stands on one cell";
        // The cast yields null for a plain SpriteDesc, so this compares the dynamic type of the
        // description with the expected flag.
        EXPECT_EQ(dynamic_cast<const UpgradableSpriteDesc*>(d) != nullptr, c.upgradable) << c.key;
        EXPECT_EQ(d->sellCoeff().has_value(), c.upgradable) << "the ballista is never sold";
        if (d->sellCoeff()) {
            EXPECT_EQ(d->sellCoeff()->wood(), 0.5);
            EXPECT_EQ(d->sellCoeff()->iron(), 0);
        }
    }
    const auto all = SpritesData::keys();
    // Comparing sets makes the order of keys() irrelevant. A repeated key would also vanish in the
    // set; the count of 5 in ASecondInitChangesNothing covers that case.
    EXPECT_EQ(std::set<std::string>(all.begin(), all.end()), keys);
}

TEST_F(SpritesDataTest, LevelTablesOfTheUpgradableKinds) {
    // gold is indexed by level index and not by branch, so both branches of a level are expected
    // at the same price: for the Mage, 3a and 3b both cost 175.
    struct Kind {
        std::string key, classWord, contentPrefix, first, second;
        std::string firstClass, baseClass;
        int gold[4];
    };
    const Kind kinds[] = {
        {kUnit + "Mage1",
         "TowerMage",
         kUnit + "Mage",
         "1",
         "2",
         "TowerMage1",
         "ATowerMage",
         {100, 75, 175, 225}},
        {kUnit + "Fantassin1",
         "TowerFootman",
         kUnit + "Fantassin",
         "1",
         "2",
         "TowerFootman1",
         "ATowerFootman",
         {100, 75, 175, 225}},
        {kUnit + "Archer1",
         "TowerArcher",
         kUnit + "Archer",
         "1",
         "2",
         "TowerArcher1",
         "ATowerArcher",
         {100, 75, 175, 225}},
        {kArt + "Wall_wall1", "Wall", kArt + "Wall_wall", "1", "2", "Wall1", "AWall", {15, 15, 26, 32}},
    };
    for (const auto& k : kinds) {
        SCOPED_TRACE(k.key);
        const UpgradableSpriteDesc* d = SpritesData::getUpgradable(k.key);
        ASSERT_NE(d, nullptr);
        // levelMax counts levels while getEntry takes an index from zero, so 4 levels mean indexes
        // 0 to 3 and getEntry(4, 0) is already out of range.
        EXPECT_EQ(d->levelMax(), 4);
        EXPECT_EQ(&d->getEntry(0, 0), d) << "level index 0 is the description itself";
        struct Entry {
            int level, branch;
            std::string content, spriteClass, kindClass;
        };
        // Content symbols change at each level, but classes change just once, at the branching.
        // Content 4a at level index 3 still uses the class ending in 3a, so a class name alone
        // does not tell the level; code has to carry the level index along with it.
        const Entry entries[] = {
            {0, 0, k.contentPrefix + "1", cls(k.firstClass), cls(k.baseClass)},
            {1, 0, k.contentPrefix + "2", cls(k.firstClass), cls(k.baseClass)},
            {2, 0, k.contentPrefix + "3a", cls(k.classWord + "3a"), cls(k.classWord + "3a")},
            {2, 1, k.contentPrefix + "3b", cls(k.classWord + "3b"), cls(k.classWord + "3b")},
            {3, 0, k.contentPrefix + "4a", cls(k.classWord + "3a"), cls(k.classWord + "3a")},
            {3, 1, k.contentPrefix + "4b", cls(k.classWord + "3b"), cls(k.classWord + "3b")},
        };
        for (const auto& e : entries) {
            const SpriteDesc& entry = d->getEntry(e.level, e.branch);
            EXPECT_EQ(entry.contentClassString(), e.content) << e.level << "/" << e.branch;
            EXPECT_EQ(entry.spriteClass(), e.spriteClass) << e.level << "/" << e.branch;
            EXPECT_EQ(entry.kindClass(), e.kindClass) << e.level << "/" << e.branch;
            EXPECT_EQ(entry.cost(), brast::rules::Cost(k.gold[e.level], 0)) << e.level << "/" << e.branch;
            // Name, footprint and sell coefficient are the same on each level entry as on the
            // description itself; content, classes and cost are what may differ.
            EXPECT_EQ(entry.name(), d->name());
            EXPECT_EQ(entry.footprint(), d->footprint());
            ASSERT_TRUE(entry.sellCoeff());
            EXPECT_EQ(entry.sellCoeff()->wood(), 0.5);
        }
        EXPECT_EQ(d->branchCount(0), 1);
        EXPECT_EQ(d->branchCount(1), 1);
        EXPECT_EQ(d->branchCount(2), 2);
        EXPECT_EQ(d->branchCount(3), 2);
        // Level index 1 exists but has a single branch, so branch 1 is refused there just as a
        // level outside the table is.
        EXPECT_THROW(d->getEntry(1, 1), std::out_of_range);
        EXPECT_THROW(d->getEntry(4, 0), std::out_of_range);
        EXPECT_THROW(d->getEntry(-1, 0), std::out_of_range);

        // 1, 2, then branch a or b at the third level, kept at the fourth.
        EXPECT_EQ(d->getChoicesCount(0, 0), 1);
        // getChoiceBranch takes a level index, a branch and the position of a choice, and returns
        // the branch that choice leads to at the next level.
        EXPECT_EQ(d->getChoiceBranch(0, 0, 0), 0);
        EXPECT_EQ(d->getChoicesCount(1, 0), 2);
        EXPECT_EQ(d->getChoiceBranch(1, 0, 0), 0);
        EXPECT_EQ(d->getChoiceBranch(1, 0, 1), 1);
        EXPECT_EQ(d->getChoicesCount(2, 0), 1);
        EXPECT_EQ(d->getChoiceBranch(2, 0, 0), 0);
        EXPECT_EQ(d->getChoicesCount(2, 1), 1);
        // Choice position and branch are different numbers: from branch 1 of the third level the
        // single choice has position 0 but leads to branch 1. Using the position as the branch
        // would move a 3b building to 4a.
        EXPECT_EQ(d->getChoiceBranch(2, 1, 0), 1);
        EXPECT_EQ(d->getChoicesCount(3, 0), 0) << "the last level offers nothing";
        // A position outside the table has no choices and does not throw, unlike getEntry. A
        // choice past the end gives -1, so check the count or the result before passing it on as a
        // branch.
        EXPECT_EQ(d->getChoicesCount(7, 3), 0);
        EXPECT_EQ(d->getChoiceBranch(1, 0, 2), -1);
    }
}

TEST_F(SpritesDataTest, LookupsByClassContentAndSprite) {
    // The class TowerMage1 serves two levels, so the level index picks the entry: index 0 is Mage1
    // at 100, index 1 is Mage2 at 75.
    const SpriteDesc* mage2 = SpritesData::getDescByClass(cls("TowerMage1"), 1);
    ASSERT_NE(mage2, nullptr);
    EXPECT_EQ(mage2->contentClassString(), kUnit + "Mage2");
    EXPECT_EQ(mage2->cost().wood(), 75);
    // The branch comes from the class and the level from the index: the 3b class at index 3 gives
    // the entry with content 4b.
    const SpriteDesc* mage4b = SpritesData::getDescByClass(cls("TowerMage3b"), 3);
    ASSERT_NE(mage4b, nullptr);
    EXPECT_EQ(mage4b->contentClassString(), kUnit + "Mage4b");
    EXPECT_EQ(mage4b->cost().wood(), 225);
    EXPECT_EQ(SpritesData::getDescByClass(cls("BaseShooterL1_Rot")),
              SpritesData::getDesc(kUnit + "BaseShooter1"));
    EXPECT_EQ(SpritesData::getDescByClass(cls("Wall3a"), 0), nullptr) << "no branch at the first level";

    // Unknown classes and level indexes outside 0..3 are refused.
    EXPECT_EQ(SpritesData::getDescByClass(cls("TowerMage1"), 4), nullptr);
    EXPECT_EQ(SpritesData::getDescByClass(cls("TowerMage1"), -1), nullptr);
    EXPECT_EQ(SpritesData::getDescByClass(cls("TowerPriest1"), 0), nullptr);

    const SpriteDesc* mage = SpritesData::getDesc(kUnit + "Mage1");
    EXPECT_EQ(SpritesData::getDescByContent(kUnit + "Mage1"), mage);
    // The content symbol may also separate the class from its package with a double colon; both
    // spellings reach the same description.
    EXPECT_EQ(SpritesData::getDescByContent("com.quorl.brast.parseid.monster::Mage1"), mage);
    EXPECT_EQ(SpritesData::getDescByContent(kUnit + "Mage2"), nullptr) << "level entries are not keys";
    EXPECT_EQ(SpritesData::getDescByContent(kUnit + "BaseShooter1Mini"), nullptr);
    EXPECT_EQ(SpritesData::getDescByContent(""), nullptr);

    // The content symbol decides; class names are never keys.
    EXPECT_EQ(SpritesData::getDescOfSprite(cls("TowerMage1"), kUnit + "Mage1"), mage);
    // The class alone would match the ballista, yet the unknown content symbol makes the result
    // null, so there is no fallback to the class.
    EXPECT_EQ(SpritesData::getDescOfSprite(cls("BaseShooterL1_Rot"), kUnit + "BaseShooter1Mini"), nullptr);

    EXPECT_THROW(SpritesData::getDesc("com.quorl.brast.parseid.monster.Priest1"), std::out_of_range);
    // An unknown key throws by default. With a second string given, or with the last argument
    // false, the same miss returns null, so such callers must test the result.
    EXPECT_EQ(SpritesData::getDesc("nope", std::string("nothing either")), nullptr);
    EXPECT_EQ(SpritesData::getDesc("nope", std::nullopt, false), nullptr);
    try {
        SpritesData::getDesc("nope");
        // Reached when getDesc returns normally, so a lookup that stops throwing fails the test
        // instead of passing through the block unnoticed.
        FAIL() << "an unknown key must be refused";
    } catch (const std::out_of_range& e) {
        EXPECT_NE(std::string(e.what()).find("can't find nope"), std::string::npos) << e.what();
    }
}

TEST_F(SpritesDataTest, EveryMonsterKindIsDescribed) {
    struct Case {
        std::string kind;
        int level, hp;
        double speed, armorPhysical, armorMagic, dps;
        int livesTaken, wallWeight;
    };
    // Doubles are compared for exact equality below, so a literal needs the same digits as the
    // catalogue: 12.01666667 does not equal 12 + 1/60. Rows also stand in the order of
    // MONSTER_KINDS.
    const Case cases[] = {
        {"SkullRed", 1, 14, 37, 0, 0, 4, 1, 50},
        {"Skeleton1Leg", 2, 33, 37, 0, 0, 4.009090909, 1, 50},
        {"SkullVelo", 3, 22, 50, 0, 0, 12.01666667, 1, 100},
        {"SkullBlue", 3, 39, 37, 0.3, 0, 5, 1, 50},
        {"Skeleton", 4, 52, 42, 0, 0.3, 5.048484848, 1, 50},
        {"FlyingBat", 4, 29, 37, 0, 0, 0, 1, 0},
        {"Golem", 5, 47, 31, 0.7, 0, 6.07962963, 2, 40},
        {"Snake", 6, 45, 37, 0, 0, 0, 1, 40},
        {"SkeletonFire", 7, 58, 45, 0, 0.7, 7.04375, 2, 50},
        {"GolemOutline", 9, 77, 50, 0.7, 0, 6.07962963, 2, 70},
        {"BadBarbarian", 12, 142, 45, 0.3, 0, 8.036, 2, 50},
        {"Dragon", 18, 173, 29, 0.35, 0.35, 0, 3, 0},
        {"Minotaur", 18, 265, 40, 0, 0, 10.03709677, 3, 50},
        {"BossSpider", 50, 1120, 7, 0.2, 0.2, 20.17647059, 90, 40},
        {"InvokedSpider", 4, 67, 45, 0, 0, 4.323529412, 1, 150},
        {"BossTroll", 70, 1430, 7, 0.4, 0, 24.5, 90, 50},
        {"BossSkeleton", 80, 1500, 7, 0, 0, 20, 90, 50},
    };
    // Fatal, because the loop indexes MONSTER_KINDS by row number and would read past its end if
    // the list were shorter than the table.
    ASSERT_EQ(std::size(cases), SpritesData::MONSTER_KINDS().size());
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        const auto& c = cases[i];
        EXPECT_EQ(SpritesData::MONSTER_KINDS()[i], c.kind) << "kinds in their order";
        const MonsterDesc* m = SpritesData::getMonsterDesc(c.kind);
        ASSERT_NE(m, nullptr) << c.kind;
        EXPECT_EQ(m->id(), c.kind);
        EXPECT_EQ(m->level(), c.level) << c.kind;
        EXPECT_EQ(m->hp(), c.hp) << c.kind;
        EXPECT_EQ(m->speed(), c.speed) << c.kind;
        EXPECT_EQ(m->armorPhysicalPct(), c.armorPhysical) << c.kind;
        EXPECT_EQ(m->armorMagicPct(), c.armorMagic) << c.kind;
        EXPECT_EQ(m->dps(), c.dps) << c.kind;
        EXPECT_EQ(m->livesTaken(), c.livesTaken) << c.kind;
        EXPECT_EQ(m->wallWeight(), c.wallWeight) << c.kind;
        // The flag is derived from the name instead of being a column. The two flying kinds are
        // also the two rows with a wall weight of 0.
        EXPECT_EQ(m->flying(), c.kind == "FlyingBat" || c.kind == "Dragon") << c.kind;
    }
    EXPECT_EQ(SpritesData::getMonsterDesc("Skull"), nullptr) << "not a kind that waves send";
    // Kind names are matched exactly, including upper and lower case.
    EXPECT_EQ(SpritesData::getMonsterDesc("skullred"), nullptr);
    EXPECT_EQ(SpritesData::getMonsterDesc(""), nullptr);
}

TEST_F(SpritesDataTest, ASecondInitChangesNothing) {
    // The text dump is taken before the second init and serves as a snapshot of the catalogue's
    // printed content; the pointers below cover identity, which text cannot show.
    const std::string before = SpritesData::toString();
    const SpriteDesc* mage = SpritesData::getDesc(kUnit + "Mage1");
    const MonsterDesc* golem = SpritesData::getMonsterDesc("Golem");
    SpritesData::init();
    EXPECT_EQ(SpritesData::toString(), before);
    EXPECT_EQ(SpritesData::getDesc(kUnit + "Mage1"), mage);
    EXPECT_EQ(SpritesData::getMonsterDesc("Golem"), golem);
    EXPECT_EQ(SpritesData::keys().size(), 5u);
    // The dump counts levels from one, so LEVEL 1 is level index 0 and LEVEL 4 is index 3.
    EXPECT_NE(before.find("\n\nEntry : " + kUnit + "Mage1 - Content : \n-- LEVEL 1 (CREATION) --"),
              std::string::npos);
    EXPECT_NE(before.find("-- LEVEL 4 - #1 --"), std::string::npos);
    // 35 is the price of the ballista alone, so finding it shows that the kind without upgrades is
    // printed too.
    EXPECT_NE(before.find("\n\tcost : wood: 35  -  iron: 0"), std::string::npos);
}

// Works on a description of its own instead of a catalogue entry, so changing its levels and costs
// here cannot disturb the other tests.
TEST(UpgradableSpriteDescTest, DerivedLevelsAndDuplicatesOwnTheirCosts) {
    UpgradableSpriteDesc d("Probe", cls("Probe1"), kArt + "Probe1", nullptr, brast::rules::Cost(100, 4),
                           std::nullopt, std::nullopt, 3);
    // Each level is derived from the one before it, not from the first: the third starts from 151,
    // so 151 x 1.5 = 226.5, rounded to 227, plus 1 is 228. Iron is multiplied by 0 and gets 1
    // added, so it stays at 1 from the second level on.
    d.fillLevels(brast::rules::CostCoeff(1.5, 0), brast::rules::Cost(1, 1), true);
    EXPECT_EQ(d.getEntry(1).cost(), brast::rules::Cost(151, 1));  // 150 + 1, 0 + 1
    EXPECT_EQ(d.getEntry(2).cost(), brast::rules::Cost(228, 1));  // 226.5 -> 227, + 1
    EXPECT_EQ(d.getEntry(1).kindClass(), cls("Probe1"));
    // Adds a copy of the entry as branch 1 of the same level, which setEntry then changes.
    d.duplicateEntry(1);
    d.setEntry(1, 1, std::nullopt, std::nullopt, std::nullopt, std::nullopt, brast::rules::Cost(7, 0));
    // If the copy shared its cost with the original, this would read 7 after the call above.
    EXPECT_EQ(d.getEntry(1, 0).cost().wood(), 151) << "a duplicate has its own cost";
    EXPECT_EQ(d.getEntry(1, 1).cost().wood(), 7);
    // Without a choice table a position offers the entries of the next level.
    EXPECT_EQ(d.getChoicesCount(0, 0), 2);
    EXPECT_EQ(d.getChoiceBranch(0, 0, 1), 1);
    EXPECT_EQ(d.getChoicesCount(2, 0), 0);
    // The next level has entries, but branch 5 does not exist at this one, so nothing is offered
    // from it.
    EXPECT_EQ(d.getChoicesCount(0, 5), 0);
}

}  // namespace

// ctest-label: campaign
// The 28 skills: their costs per rank, value tables, prerequisites and descriptions, learning ranks,
// and the points total that a reset keeps.
#include <gtest/gtest.h>

#include "brast/lvld/APlayer.hpp"
#include "brast/skills/SkillsData.hpp"
#include "db/ASkillsRow.hpp"
#include "i18n/I18n.hpp"
#include "tests/support/ShippedTexts.hpp"
#include "tests/support/StaticStateTest.hpp"

using brast::skills::Skill;
using brast::skills::SkillsData;

namespace {

// Checks the skills a player owns: their fixed data, the spending of points, the conditions for
// learning, the texts and the reset. The fixture loads the shipped texts, creates a player and
// starts its skills from an empty row, so a test begins with no ranks and no points. Tests then
// add points, learn ranks through the single Skill objects and read the totals back from the
// shared SkillsData. The pointer to that data is borrowed from the player, which has to outlive
// it, and is fetched anew after a reset. The player goes away before the static state is reset.
class SkillsDataTest : public test_support::StaticStateTest {
  protected:
    void SetUp() override {
        StaticStateTest::SetUp();
        test_support::loadShippedTexts();
        ASSERT_TRUE(i18n::I18n::instance().isLoaded());
        player = std::make_unique<brast::lvld::APlayer>("tester", 1);
        skills = dynamic_cast<SkillsData*>(player->skills());
        ASSERT_NE(skills, nullptr) << "a player record holds the full skills data";
        skills->initFromRow(db::ASkillsRow());
    }
    void TearDown() override {
        player->destroy();
        player.reset();
        StaticStateTest::TearDown();
    }
    std::unique_ptr<brast::lvld::APlayer> player;
    SkillsData* skills = nullptr;
};

TEST_F(SkillsDataTest, EverySkillWithItsCostRanksAndTree) {
    // values2 and values3 tell whether a skill has a second and a third value table beside the
    // first.
    struct Row {
        const char* name;
        int cost, maxRank;
        const char* tree;
        bool values2, values3;
    };
    // The position of a row matters, since it is compared by index with the order of the skills
    // data. The first 14 belong to the attack tree, the other 14 to logistics.
    const Row rows[] = {
        {"specFootman", 1, 3, "attack", false, false},
        {"specArcher", 1, 3, "attack", false, false},
        {"specMage", 1, 3, "attack", false, false},
        {"footStun", 1, 5, "attack", true, false},
        {"archerRange", 1, 5, "attack", false, false},
        {"mageFast", 1, 5, "attack", false, false},
        {"criticalChance", 2, 3, "attack", false, false},
        {"palDivineStrike", 1, 5, "attack", true, false},
        {"archerArrowRain", 1, 5, "attack", true, false},
        {"mageRebound", 2, 2, "attack", false, false},
        {"barbMutilation", 1, 5, "attack", true, true},
        {"archerSuperPoison", 1, 5, "attack", false, false},
        {"mageBurnedGround", 1, 5, "attack", true, true},
        {"berserker", 2, 3, "attack", true, false},
        {"wallRebuild", 1, 5, "logistics", true, false},
        {"startGold", 1, 3, "logistics", true, false},
        {"balisteThrough", 1, 3, "logistics", false, false},
        {"plunder", 1, 3, "logistics", false, false},
        {"balisteTriple", 1, 4, "logistics", false, false},
        {"lives", 1, 5, "logistics", false, false},
        {"balisteMagic", 1, 1, "logistics", true, false},
        {"balistePoison", 3, 1, "logistics", true, false},
        {"reallocation", 1, 3, "logistics", false, false},
        {"interests", 1, 5, "logistics", true, false},
        {"miniBaliste", 2, 3, "logistics", false, false},
        {"balisteSlow", 1, 5, "logistics", true, false},
        {"speedX", 2, 1, "logistics", true, false},
        {"wallRegen", 1, 5, "logistics", true, true},
    };
    // Fatal, because the loop below indexes the list up to 27 and would run past the end of a
    // shorter one.
    ASSERT_EQ(skills->all().size(), 28u);
    for (std::size_t i = 0; i < 28; ++i) {
        const Row& r = rows[i];
        const Skill& s = *skills->all()[i];
        SCOPED_TRACE(r.name);
        EXPECT_EQ(s.name(), r.name) << "the order of the skills row";
        EXPECT_EQ(s.cost(), r.cost);
        EXPECT_EQ(s.maxRank(), r.maxRank);
        EXPECT_EQ(SkillsData::treeOf(r.name), r.tree);
        EXPECT_EQ(s.hasValues2(), r.values2);
        EXPECT_EQ(s.hasValues3(), r.values3);
        if (r.values2) {
            // One rank indexes both tables, so they need the same length; a shorter second table
            // would have no value for the highest ranks.
            EXPECT_EQ(s.values2().size(), s.values1().size());
        }
        EXPECT_EQ(s.rank(), 0);
        // Rank 0 gives 0 and not the first table entry, so callers can use the value without
        // asking whether the skill was learned.
        EXPECT_EQ(s.getValue1(), 0) << "a skill not learned reads no value";
    }
    EXPECT_EQ(skills->skill("wallRegen")->values3(), (std::vector<double>{10, 20, 30, 40, 50}));
    // Values may fall as the rank rises. Rank r uses element r - 1, so rank 1 means every 10
    // attacks and rank 5 every 2, as the description test shows.
    EXPECT_EQ(skills->skill("archerArrowRain")->values2(), (std::vector<double>{10, 6, 4, 3, 2}));
}

TEST_F(SkillsDataTest, LearningSpendsTheCostAndStopsAtTheLastRank) {
    Skill& crit = *skills->skill("criticalChance");
    skills->addPoints(1, false);
    // A refused learn takes nothing: the point is still there and adds up with the next one to pay
    // the rank.
    EXPECT_FALSE(crit.learn()) << "1 point does not pay a rank of 2";
    EXPECT_EQ(skills->pointsLeft(), 1);
    skills->addPoints(1, false);
    EXPECT_TRUE(crit.learn());
    EXPECT_EQ(skills->pointsLeft(), 0);
    EXPECT_EQ(crit.rank(), 1);
    EXPECT_EQ(crit.getValue1(), 5);

    Skill& poison = *skills->skill("balistePoison");
    skills->addPoints(10, false);
    EXPECT_TRUE(poison.learn());
    EXPECT_EQ(skills->pointsLeft(), 7) << "one rank of balistePoison costs 3";
    // The 7 points left would pay for another rank at 3, so the refusal comes from the maximum
    // rank alone and again costs nothing.
    EXPECT_FALSE(poison.learn()) << "it has a single rank";
    EXPECT_EQ(skills->pointsLeft(), 7);
    // Spent and unspent points together: 2 for criticalChance, 3 for balistePoison and 7 left make
    // 12, the same as the 1 + 1 + 10 that were added.
    EXPECT_EQ(skills->totalPoints(), 2 + 3 + 7) << "ranks are counted at their cost";
}

TEST_F(SkillsDataTest, PrerequisitesAndTiers) {
    // Prerequisites are names of other skills, and each has to be at its last rank, not merely
    // learned, as the specFootman steps below show.
    EXPECT_EQ(SkillsData::prerequisitesOf("footStun"), (std::vector<std::string>{"specFootman"}));
    EXPECT_EQ(SkillsData::prerequisitesOf("interests"), (std::vector<std::string>{"plunder"}));
    EXPECT_TRUE(SkillsData::prerequisitesOf("specFootman").empty());
    EXPECT_EQ(SkillsData::PREREQUISITES().size(), 10u);

    // The tiers come with the data (the rows of the skill screen's art).
    EXPECT_EQ(skills->skill("specFootman")->tier(), 0);
    EXPECT_EQ(skills->skill("footStun")->tier(), 1);
    EXPECT_EQ(skills->skill("lives")->tier(), 3);
    for (const auto& s : skills->all()) EXPECT_GE(s->tier(), 0) << s->name() << " has its row";
    // tierReached looks at points spent in the skill's own tree and learnable adds the
    // prerequisites, so the two can differ for the same skill.
    EXPECT_FALSE(skills->tierReached("footStun")) << "no point spent yet";
    skills->addPoints(20, false);
    EXPECT_TRUE(skills->learnable("specFootman")) << "tier 0 without prerequisite";
    // Two of three ranks, left incomplete on purpose. Together with two ranks of specArcher this
    // spends enough for the tier while the prerequisite stays unmet.
    for (int i = 0; i < 2; ++i) ASSERT_TRUE(skills->skill("specFootman")->learn());
    ASSERT_TRUE(skills->skill("specArcher")->learn());
    ASSERT_TRUE(skills->skill("specArcher")->learn());
    EXPECT_TRUE(skills->tierReached("footStun")) << "4 points spent in the attack tree";
    EXPECT_FALSE(skills->learnable("footStun")) << "specFootman is not at its last rank";
    // The third rank is the last one for specFootman, so this single step turns the refusal above
    // into a yes.
    ASSERT_TRUE(skills->skill("specFootman")->learn());
    EXPECT_TRUE(skills->learnable("footStun"));

    // Five points have been spent by now, all of them in the attack tree, so the logistics tree
    // still reads 0.
    EXPECT_EQ(skills->pointsSpentInTree("logistics"), 0) << "points of the other tree do not count";
    EXPECT_FALSE(skills->tierReached("lives"));
}

TEST_F(SkillsDataTest, DescriptionsFillTheirPlacesAtARank) {
    Skill& rain = *skills->skill("archerArrowRain");
    EXPECT_EQ(rain.title(), "Arrow rain");
    // The rank is passed in and need not be reached: the skill is still at rank 0 here, so a text
    // can be shown for a rank before it is bought.
    EXPECT_EQ(rain.description(5), "Every 2 attacks, a ranger lets 2 arrows rain down.");
    EXPECT_EQ(rain.description(1), "Every 10 attacks, a ranger lets 2 arrows rain down.");
    // This skill has three value tables, and its sentence takes one number from each at the same
    // rank.
    EXPECT_EQ(skills->skill("barbMutilation")->description(2),
              "Every 5 attacks, a barbarian slows by 19% for 4 seconds.");
    // Without an argument the skill's own rank is used. At rank 0 there is no value to insert, so
    // the placeholders stay in the text.
    EXPECT_EQ(rain.description(), "Every $Y attacks, a ranger lets $X arrows rain down.")
        << "rank 0 leaves the places";
    EXPECT_EQ(Skill::formatValue(0.5), "0.5");
    // Whole numbers are written without a decimal point, so that they read naturally inside a
    // sentence.
    EXPECT_EQ(Skill::formatValue(250), "250");
}

TEST_F(SkillsDataTest, AResetRefundsEveryPoint) {
    skills->addPoints(9, false);
    ASSERT_TRUE(skills->skill("miniBaliste")->learn());
    ASSERT_TRUE(skills->skill("speedX")->learn());
    const auto total = skills->totalPoints();
    // Two ranks at a cost of 2 each leave 5 of the 9 points, and the total still counts all 9.
    ASSERT_EQ(total, 9);
    player->resetSkills();
    // Asks the player again instead of using the fixture's pointer, which was taken before the
    // reset.
    auto* fresh = dynamic_cast<SkillsData*>(player->skills());
    ASSERT_NE(fresh, nullptr);
    EXPECT_EQ(fresh->totalPoints(), total);
    // Points left equal the total, so the 4 points spent on the two skills came back as unspent
    // ones.
    EXPECT_EQ(fresh->pointsLeft(), total);
    EXPECT_EQ(fresh->skill("miniBaliste")->rank(), 0);
}

}  // namespace

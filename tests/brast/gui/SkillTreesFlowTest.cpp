// ctest-label: inventory
// The skill trees screen inside the whole game, played with the pointer: a first-row skill is learned
// from its tooltip, a second-row skill waits for 4 points spent in its own tree, a skill whose
// prerequisite is below its last rank is refused, and a Learn that the points left cannot pay says
// why. The ranks and points come back when the game is started again.
#include <gtest/gtest.h>

#include "brast/skills/Skill.hpp"
#include "brast/skills/SkillsData.hpp"
#include "brast/skills/gui/GUISkillTrees.hpp"
#include "platform/display/SimpleButton.hpp"
#include "tests/support/ProgressionRun.hpp"

using brast::game::AppFlowMgr;
using brast::gui::GUITools;
using brast::skills::SkillsData;
using brast::skills::gui::AGUISkill;
using brast::skills::gui::GUISkillTrees;

namespace {

class SkillTreesFlow : public test_support::ProgressionRun {
  protected:
    SkillsData& skills() { return *dynamic_cast<SkillsData*>(player().skills()); }
    std::shared_ptr<GUISkillTrees> open() {
        openFromMenu("btnSkills", AppFlowMgr::SKILLS);
        closePopups();
        auto screen = std::dynamic_pointer_cast<GUISkillTrees>(flow().currentScreen());
        EXPECT_TRUE(screen) << "the flow shows " << flow().currentScreenName();
        return screen;
    }
    AGUISkill* button(GUISkillTrees& s, const std::string& name) {
        for (int t = 0; t < 2; ++t)
            if (auto* b = s.tree(t)->skillByName(name)) return b;
        return nullptr;
    }
    // The skill's tooltip opened by a tap on its button.
    void openTooltip(GUISkillTrees& s, const std::string& name) {
        if (s.tooltip()->isOpen()) tap(GUITools::child(*s.tooltip()->art(), "btnBack"));
        auto* b = button(s, name);
        ASSERT_TRUE(b) << name;
        tap(GUITools::child(*b->clip(), "mcBg"));
        ASSERT_TRUE(s.tooltip()->isOpen()) << name;
        ASSERT_EQ(s.tooltip()->button(), b);
    }
    void tapLearn(GUISkillTrees& s) { tap(GUITools::child(*s.tooltip()->art(), "btnLearn")); }
    std::int64_t rank(const std::string& name) { return skills().rank(name); }
};

TEST_F(SkillTreesFlow, RowsPrerequisitesAndPointsAreEnforcedAndTold) {
    skills().addPoints(10 - skills().pointsLeft(), true);
    auto screen = open();
    ASSERT_TRUE(screen);
    EXPECT_TRUE(screenshot("skills_opened")) << "the skill screen's picture is blank";
    EXPECT_EQ(screen->pointsLeftText(), "Skill points left: 10");
    auto& s = *screen;

    // A first-row skill: learned from its tooltip, up to its last rank.
    ASSERT_NO_FATAL_FAILURE(openTooltip(s, "specFootman"));
    EXPECT_EQ(s.tooltip()->text("mcRank"), "Rank 0/3");
    for (int i = 1; i <= 3; ++i) {
        tapLearn(s);
        EXPECT_EQ(rank("specFootman"), i);
    }
    EXPECT_EQ(s.tooltip()->text("mcRank"), "Rank 3/3");
    EXPECT_FALSE(GUITools::child(*s.tooltip()->art(), "btnLearn")->visible()) << "no Learn at the last rank";
    EXPECT_EQ(screen->pointsLeftText(), "Skill points left: 7");
    EXPECT_EQ(s.tree(0)->pointsSpent(), 3);

    // A second-row skill waits for 4 points in its tree: 3 are spent.
    ASSERT_NO_FATAL_FAILURE(openTooltip(s, "footStun"));
    EXPECT_FALSE(button(s, "footStun")->learnable());
    EXPECT_NE(s.tooltip()->text("mcRequirements").find("Requires 4 points in Attack"), std::string::npos)
        << s.tooltip()->text("mcRequirements");
    tapLearn(s);
    EXPECT_EQ(rank("footStun"), 0);
    EXPECT_EQ(s.tree(0)->arrowOf("specFootman")->frame(), 1);

    // One point more in the attack tree opens the row.
    ASSERT_NO_FATAL_FAILURE(openTooltip(s, "specArcher"));
    tapLearn(s);
    EXPECT_EQ(rank("specArcher"), 1);
    EXPECT_EQ(s.tree(0)->arrowOf("specFootman")->frame(), 2) << "the arrow shows footStun can be learned";
    EXPECT_TRUE(button(s, "footStun")->rankTextGreen());
    ASSERT_NO_FATAL_FAILURE(openTooltip(s, "footStun"));
    tapLearn(s);
    EXPECT_EQ(rank("footStun"), 1);
    EXPECT_EQ(s.tree(0)->arrowOf("specFootman")->frame(), 3);

    // archerRange's row is reached, but specArcher is below its last rank.
    ASSERT_NO_FATAL_FAILURE(openTooltip(s, "archerRange"));
    EXPECT_FALSE(button(s, "archerRange")->learnable());
    EXPECT_NE(s.tooltip()->text("mcRequirements").find("Requires 3 points in Archer mastery"),
              std::string::npos)
        << s.tooltip()->text("mcRequirements");
    tapLearn(s);
    EXPECT_EQ(rank("archerRange"), 0);

    // Points short: mageRebound (2 points a rank, third row) with 1 point left says why.
    ASSERT_NO_FATAL_FAILURE(openTooltip(s, "specMage"));
    for (int i = 0; i < 3; ++i) tapLearn(s);
    ASSERT_NO_FATAL_FAILURE(openTooltip(s, "specArcher"));
    tapLearn(s);
    ASSERT_EQ(skills().pointsLeft(), 1);
    ASSERT_NO_FATAL_FAILURE(openTooltip(s, "mageRebound"));
    EXPECT_TRUE(button(s, "mageRebound")->learnable());
    tapLearn(s);
    EXPECT_EQ(rank("mageRebound"), 0);
    EXPECT_TRUE(s.tooltip()->isOpen()) << "the tooltip stays to tell why";
    EXPECT_TRUE(GUITools::child(*s.tooltip()->art(), "mcRequirements")->visible());
    EXPECT_EQ(s.tooltip()->text("mcRequirements"), "Not enough skill points: this rank costs 2, you have 1.");
    EXPECT_TRUE(screenshot("skills_tooltip"));
    EXPECT_TRUE(differ("skills_opened", "skills_tooltip"));

    // The logistics tree counts its own points only.
    EXPECT_EQ(s.tree(1)->pointsSpent(), 0);
    EXPECT_FALSE(button(s, "lives")->tierReached());

    ASSERT_NO_FATAL_FAILURE(restart());
    EXPECT_EQ(rank("specFootman"), 3);
    EXPECT_EQ(rank("footStun"), 1);
    EXPECT_EQ(rank("specArcher"), 2);
    EXPECT_EQ(rank("specMage"), 3);
    EXPECT_EQ(rank("mageRebound"), 0);
    EXPECT_EQ(skills().pointsLeft(), 1);
    // The tiers hold without the screen: the data carry its rows.
    EXPECT_FALSE(skills().learnable("archerRange"));
    EXPECT_FALSE(skills().tierReached("lives"));
}

TEST_F(SkillTreesFlow, BackLeadsToTheMainMenuAndTheTreesStandInTheArtsRows) {
    auto screen = open();
    ASSERT_TRUE(screen);
    for (int t = 0; t < 2; ++t) {
        EXPECT_EQ(screen->tree(t)->buttons().size(), 14u);
        for (const auto& b : screen->tree(t)->buttons())
            EXPECT_EQ(b->tier(), b->skill().tier()) << b->skill().name() << ": the art and the data agree";
    }
    tap(GUITools::child(*screen, "btnBack"));
    EXPECT_TRUE(run.reachScreen(AppFlowMgr::MAIN_MENU));
}

}  // namespace

// ctest-label: campaign
// The campaign played by the reference defence as a new slot's player progresses, over the whole
// campaign in its order: every map won within two tries (a lost map played again after its
// reward), the player's level rising from the rewards; without a defence, every map past the two lessons
// lost.
#include "tests/support/CampaignReport.hpp"
#include "tests/support/CampaignRun.hpp"
#include "tests/support/TempDir.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <string>

using map_runner::CampaignRun;

namespace {

std::string describe(const CampaignRun::MapResult& m) {
    return std::to_string(m.position) + " " + m.map + (m.won ? " won" : " lost") + " tries " +
           std::to_string(m.tries) + " lives " + std::to_string(m.livesLeft) + " level " +
           std::to_string(m.level);
}

}  // namespace

TEST(Campaign, TheReferenceDefenceWinsEveryMapWithinTwoTries) {
    const auto results = CampaignRun().run();
    ASSERT_EQ(results.size(), CampaignRun::playableMaps().size());
    EXPECT_EQ(results.size(), static_cast<std::size_t>(brast::game::MapsCatalog::NB_MAPS))
        << "the whole campaign";
    int previousPosition = 0;
    int previousLevel = 1;
    for (const auto& m : results) {
        EXPECT_GT(m.position, previousPosition) << "campaign order";
        EXPECT_GE(m.level, previousLevel) << describe(m);
        EXPECT_GE(m.tries, 1);
        EXPECT_LE(m.tries, 2) << describe(m);
        EXPECT_EQ(m.won || m.tries == 2, true) << "a lost map is tried again: " << describe(m);
        EXPECT_TRUE(m.won) << describe(m);
        EXPECT_GT(m.livesLeft, 0) << describe(m);
        previousPosition = m.position;
        previousLevel = m.level;
    }
    // The first map's reward lifts the new player above level 1.
    EXPECT_GT(results.back().level, 1);
}

TEST(Campaign, TheSameSeedPlaysTheSameCampaign) {
    const auto a = CampaignRun().run();
    const auto b = CampaignRun().run();
    ASSERT_EQ(a.size(), b.size());
    for (std::size_t k = 0; k < a.size(); ++k) {
        EXPECT_EQ(describe(a[k]), describe(b[k]));
        EXPECT_EQ(a[k].goldLeft, b[k].goldLeft) << a[k].map;
        EXPECT_DOUBLE_EQ(a[k].damageFactor, b[k].damageFactor) << a[k].map;
    }
}

TEST(Campaign, AnEmptyDefenceLosesEveryMapPastTheTwoLessons) {
    CampaignRun::Settings s;
    s.emptyDefence = true;
    s.maxTries = 1;
    const auto results = CampaignRun(s).run();
    ASSERT_FALSE(results.empty());
    for (const auto& m : results) {
        if (m.position > 2) {
            EXPECT_FALSE(m.won) << describe(m);
        }
    }
}

TEST(Campaign, TheLootWheelsItemsAreWornWhenBetterAndTheSkillsAddDamage) {
    CampaignRun::Settings s;
    std::vector<CampaignRun::MapResult> seen;
    s.progress = [&](const CampaignRun::MapResult& m) { seen.push_back(m); };
    const auto results = CampaignRun(s).run();
    ASSERT_EQ(seen.size(), results.size());
    // A won map brings an item, worn when its level is above the piece it replaces: a piece of a higher
    // level may carry less damage than the one it replaces, so the damage factor may dip for a map, but
    // over the campaign the gear and the skills add damage.
    EXPECT_GT(results.back().damageFactor, results.front().damageFactor);
    const auto wins = std::count_if(results.begin(), results.end(), [](const auto& m) { return m.won; });
    ASSERT_GT(wins, 0);
    // The first wheel's item is worn (nothing was worn before); later ones only when better.
    int worn = 0;
    for (const auto& m : results) {
        EXPECT_GE(m.itemsWorn, worn) << m.map;
        worn = m.itemsWorn;
    }
    EXPECT_GE(worn, 1);
    EXPECT_LE(worn, wins);
    EXPECT_GT(results.back().damageFactor, 1) << "the skills and the gear of the won maps add damage";
}

TEST(Campaign, TheReportWritesItsCsvAndChart) {
    std::vector<CampaignRun::MapResult> results(2);
    results[0] = {1, "Map_19", true, 1, 8, 24, 2, 1.0, 1};
    results[1] = {3, "Map_6", false, 2, 0, 100, 3, 1.0237, 2};
    const auto csv = map_runner::CampaignReport::csv(results);
    EXPECT_EQ(csv,
              "position,map,won,tries,lives_left,gold_left,level,damage_factor\n"
              "1,Map_19,1,1,8,24,2,1.000\n"
              "3,Map_6,0,2,0,100,3,1.024\n");
    EXPECT_EQ(map_runner::CampaignReport::progressLine(results[1], 2, 6),
              "[2/6] Map_6: lost in 2 tries, 0 lives, 100 gold left, level 3, damage x1.024");
    TempDir dir{"galdrun-campaign-report"};
    ASSERT_TRUE(map_runner::CampaignReport::writeCsv(results, dir.path() / "campaign.csv"));
    ASSERT_TRUE(map_runner::CampaignReport::writeChart(results, dir.path() / "campaign.png"));
    std::ifstream in(dir.path() / "campaign.csv");
    std::string header;
    std::getline(in, header);
    EXPECT_EQ(header, map_runner::CampaignReport::CSV_HEADER);
    cairo_surface_t* png =
        cairo_image_surface_create_from_png((dir.path() / "campaign.png").string().c_str());
    EXPECT_EQ(cairo_surface_status(png), CAIRO_STATUS_SUCCESS);
    EXPECT_GE(cairo_image_surface_get_width(png), 640);
    cairo_surface_destroy(png);
}

namespace {

struct DefendedMap {
    map_runner::Outcome out;
    int towers = 0, upgrades = 0, walls = 0, spells = 0;
};

// Map n played by the reference defence for a player of that level wearing `damagePct` of gear damage.
DefendedMap defend(int n, int level, double damagePct) {
    auto o = map_runner::Options::map(n, 64, 38);
    o.human = true;
    o.campaignLevel = true;
    map_runner::MapRunner r(o);
    r.links().campaignEntry = [](const std::string& id) {
        return brast::game::CampaignLinks::campaignEntry(id);
    };
    auto& human = dynamic_cast<brast::game::HumanPlayer&>(*r.player());
    while (human.level() < level) human.addXp(1000, false, true);
    if (damagePct > 0) r.equipPlayer(damagePct);
    r.start();
    map_runner::ReferenceDefence d;
    DefendedMap m;
    m.out = r.play(d.asDefence(), 200000, d.asMeanwhile());
    m.towers = d.towersBuilt();
    m.upgrades = d.upgrades();
    m.walls = d.walls();
    m.spells = d.spellsCast();
    return m;
}

}  // namespace

TEST(Campaign, TheDefenceBuildsUpgradesAndCastsTheSpellsItsLevelUnlocked) {
    const auto fresh = defend(22, 1, 0);
    EXPECT_GT(fresh.towers, 5);
    EXPECT_GT(fresh.upgrades, 0);
    EXPECT_EQ(fresh.spells, 0) << "no spell before level 3";
    const auto seasoned = defend(22, 12, 0);
    EXPECT_GT(seasoned.spells, 0) << "walkers reach the last third of their walk";
    EXPECT_GE(seasoned.out.wavesPlayed, fresh.out.wavesPlayed);
    if (fresh.out.won) {
        EXPECT_GE(seasoned.out.lives, fresh.out.lives);
    }
}

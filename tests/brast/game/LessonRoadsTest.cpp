// ctest-label: newcomer
// The two first lessons keep their monsters on the road the player sees: the path searched from every
// start to every goal, and every step of every monster of an undefended run, stand on cells drawn as road
// (the road centre, also under a wall or a lesson's cell standing on it, the starts and the goals), never
// on the border where towers go nor on the grass (but for a crowd rounding a bend, which may brush the
// bend's inner verge cell); their example defences keep their counts of pre-placed and built buildings
// and stand on the redrawn maps.
#include "tests/support/MapRunner.hpp"

#include "brast/game/MapsCatalog.hpp"
#include "brast/game/ScreenData.hpp"
#include "brast/game/ScreenDataReader.hpp"
#include "brast/lvld/MapCell.hpp"
#include "brast/lvld/MapContainer.hpp"
#include "brast/lvld/WeightedPathFinder.hpp"
#include "brast/lvld/sprites/SpritesLayer.hpp"
#include "tests/support/MapTaps.hpp"

#include "tools/system/ScreenInfo.hpp"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <vector>

using map_runner::MapRunner;
using map_runner::Options;

namespace {

// The grid codes of a map's text, by row: what the picture draws under each cell.
std::vector<std::vector<std::string>> drawnGrid(int map) {
    std::ifstream in(std::filesystem::path(GALDRUN_TEST_DIR) / ".." / ".." / ".." / "assets" / "maps" /
                     ("map_" + std::to_string(map) + ".txt"));
    std::vector<std::vector<std::string>> rows;
    bool inside = false;
    for (std::string line; std::getline(in, line);) {
        std::istringstream words(line.substr(0, line.find('#')));
        std::vector<std::string> codes;
        for (std::string w; words >> w;) codes.push_back(w);
        if (codes == std::vector<std::string>{"grid"}) {
            inside = true;
        } else if (codes == std::vector<std::string>{"end"}) {
            inside = false;
        } else if (inside && !codes.empty()) {
            rows.push_back(codes);
        }
    }
    return rows;
}

class Road {
  public:
    explicit Road(int map) : drawn_(drawnGrid(map)) {}
    // The cell is drawn as road: its centre, a start or a goal.
    bool at(int i, int j) const {
        static const std::set<std::string> road = {"R", "S", "s", "G"};
        return j >= 0 && j < static_cast<int>(drawn_.size()) && i >= 0 &&
               i < static_cast<int>(drawn_[static_cast<std::size_t>(j)].size()) &&
               road.count(drawn_[static_cast<std::size_t>(j)][static_cast<std::size_t>(i)]) > 0;
    }
    // A verge cell inside a bend: road beside it on one side across and one side along.
    bool bendCorner(int i, int j) const {
        return !at(i, j) && (at(i - 1, j) || at(i + 1, j)) && (at(i, j - 1) || at(i, j + 1));
    }
    bool loaded() const { return !drawn_.empty(); }

  private:
    std::vector<std::vector<std::string>> drawn_;
};

class LessonRoads : public ::testing::TestWithParam<int> {};

}  // namespace

TEST_P(LessonRoads, TheSearchedPathFromEveryStartStaysOnTheRoad) {
    const Road road(GetParam());
    ASSERT_TRUE(road.loaded());
    MapRunner r(Options::map(GetParam()));
    r.start();
    auto& map = *r.game->civMap();
    ASSERT_GT(map.getMonsterStartsLength(), 0);
    ASSERT_GT(map.getGoalsLength(), 0);
    for (int s = 0; s < map.getMonsterStartsLength(); ++s)
        for (int g = 0; g < map.getGoalsLength(); ++g) {
            const auto goal = map.getGoal(g);
            const auto path = map_runner::searchedPath(map, s, g);
            ASSERT_FALSE(path.empty());
            EXPECT_EQ(path.back().x, goal.x);
            EXPECT_EQ(path.back().y, goal.y);
            for (const auto& p : path)
                EXPECT_TRUE(road.at(p.x, p.y))
                    << "start " << s << " passes cell (" << p.x << ", " << p.y << ") of kind "
                    << (map.cellAt(p.x, p.y) ? map.cellAt(p.x, p.y)->kind : "none");
        }
}

TEST_P(LessonRoads, EveryMonsterOfAnUndefendedRunWalksOnTheRoad) {
    const Road road(GetParam());
    ASSERT_TRUE(road.loaded());
    MapRunner r(Options::map(GetParam(), 4));
    r.start();
    std::set<std::pair<int, int>> off;
    int seen = 0;
    auto watch = platform::makeListener([&](platform::Event&) {
        for (const auto& w : brast::lvld::sprites::monsters::AMonster::monsters()) {
            auto m = w.lock();
            if (!m || m->isDead() || !m->currentSubCell()) continue;
            ++seen;
            const int i = m->subI() / 3, j = m->subJ() / 3;
            if (!road.at(i, j) && !road.bendCorner(i, j)) off.insert({i, j});
        }
    });
    tools::ListenerMgr::gI().addListener(r.game->lvlD(), tools::events::LvlDEvent::DO_ACTION, watch, "watch");
    const auto out = r.play();
    tools::ListenerMgr::gI().destroyGroup("watch");
    EXPECT_TRUE(out.lost);
    EXPECT_GT(seen, 1000);
    std::ostringstream cells;
    for (const auto& [i, j] : off) cells << " (" << i << ", " << j << ")";
    EXPECT_TRUE(off.empty()) << "monsters stood on cells off the road:" << cells.str();
}

TEST_P(LessonRoads, TheExampleDefencesStandOnTheRedrawnMap) {
    struct Counts {
        int preplaced, built;
    };
    const std::vector<Counts> counts =
        GetParam() == 19 ? std::vector<Counts>{{14, 5}} : std::vector<Counts>{{3, 11}, {3, 16}, {3, 18}};
    MapRunner r(Options::map(GetParam()));
    r.start();
    auto& map = *r.game->civMap();
    const std::string name = "Map_" + std::to_string(GetParam());
    ASSERT_EQ(brast::game::MapsCatalog::helpLayoutCount(name), static_cast<int>(counts.size()));
    for (std::size_t k = 0; k < counts.size(); ++k) {
        std::string error;
        const auto d = brast::game::ScreenData::parse(
            *brast::game::MapsCatalog::getHelpScreenData(name, static_cast<int>(k)), error);
        ASSERT_TRUE(d) << error;
        int preplaced = 0, built = 0;
        std::set<std::pair<int, int>> cells;
        for (const auto& rec : d->records) {
            const auto* cell = map.cellAt(rec.column, rec.row);
            ASSERT_TRUE(cell) << rec.toText();
            EXPECT_TRUE(cells.insert({rec.column, rec.row}).second) << "two buildings on " << rec.toText();
            if (!rec.sellable) {
                ++preplaced;
                EXPECT_EQ(cell->kind, "Wall1") << "the map pre-places no wall at " << rec.toText();
            } else {
                ++built;
                // (A tutorial cell is a verge or buildable cell the lesson points at.)
                EXPECT_TRUE(cell->kind == "RoadBorder" || cell->kind == "Buildable" || cell->kind == "Tuto")
                    << rec.toText() << " on " << cell->kind;
            }
        }
        EXPECT_EQ(preplaced, counts[k].preplaced) << name << " layout " << k;
        EXPECT_EQ(built, counts[k].built) << name << " layout " << k;
    }
    int walls = 0;
    for (int i = 0; i < map.gridSize().x; ++i)
        for (int j = 0; j < map.gridSize().y; ++j) walls += map.cellAt(i, j)->kind == "Wall1" ? 1 : 0;
    EXPECT_EQ(walls, counts.front().preplaced) << "every pre-placed building of the map is in its example";
}

// After the lost lesson, each example defence shows its walls and towers on the map, keeps the player's
// kills, and a tap anywhere on the shown map (whose layers take no pointer input) goes on: to the next
// example, and after the last one to the lost map's reward popup.
TEST_P(LessonRoads, ALostLessonStepsThroughItsExampleDefencesByTaps) {
    auto o = Options::map(GetParam(), 16);
    o.background = true;
    MapRunner r(o);
    r.links().hasHelpScreenData = [](const std::string& name, int index) {
        return brast::game::MapsCatalog::hasHelpScreenData(name, index);
    };
    std::vector<std::size_t> built;
    r.links().showHelpScreenData = [&built, &r](const std::string& name, int index) {
        std::string error;
        const auto d =
            brast::game::ScreenData::parse(*brast::game::MapsCatalog::getHelpScreenData(name, index), error);
        const auto result = brast::game::ScreenDataReader::buildSprites(*d, r.player(), false);
        built.push_back(result.built.size());
        return static_cast<int>(d->nextWave);
    };
    r.start();
    const auto out = r.play();
    ASSERT_TRUE(out.lost);
    const auto kills = r.lvlMg().monstersKilled();
    r.frames(40);  // the lost popup holds its buttons
    ASSERT_TRUE(r.popups().answerOpen(true)) << "see an example of a defence";
    const int layouts = brast::game::MapsCatalog::helpLayoutCount("Map_" + std::to_string(GetParam()));
    map_runner::MapTaps taps(r);
    for (int k = 0; k < layouts; ++k) {
        ASSERT_EQ(built.size(), static_cast<std::size_t>(k + 1));
        std::string error;
        const auto d = brast::game::ScreenData::parse(
            *brast::game::MapsCatalog::getHelpScreenData("Map_" + std::to_string(GetParam()), k), error);
        EXPECT_EQ(built.back(), d->records.size())
            << "every building of example " << k << " stands on the map";
        EXPECT_EQ(r.lvlMg().monstersKilled(), kills);
        EXPECT_FALSE(r.popups().openPopup()) << "example " << k << " is shown, no popup yet";
        taps.pointer.click(700, 300);
        r.frames(2);
    }
    ASSERT_TRUE(r.popups().openPopup());
    EXPECT_EQ(r.popups().openPopup()->kind, "PopupRewardXP lost");
    EXPECT_EQ(r.lvlMg().monstersKilled(), kills) << "the reward counts the player's own kills";
}

// The window shows the 2048 layout on a 1024 stage: the goal's ballista still hits the walkers of an
// undefended run, as on a 2048 stage (its bolts measure the screen in layout pixels).
TEST_P(LessonRoads, TheBallistaHitsWhenTheLayoutIsWiderThanTheStage) {
    using tools::system::ScreenInfo;
    const auto kills = [](int layoutWidth, int stageWidth) {
        auto o = Options::map(GetParam(), 4);
        o.layoutWidth = layoutWidth;
        MapRunner r(o);
        ScreenInfo::screenWidth = stageWidth;
        ScreenInfo::screenHeight = stageWidth * 3 / 4;
        ScreenInfo::rootScaleX = ScreenInfo::rootScaleY = static_cast<double>(stageWidth) / layoutWidth;
        r.start();
        const auto out = r.play();
        ScreenInfo::reset();
        EXPECT_TRUE(out.lost);
        return out.kills;
    };
    const int shown = kills(2048, 1024);
    EXPECT_GT(shown, 0);
    EXPECT_EQ(shown, kills(2048, 2048)) << "the stage's size changes nothing of the battle";
    EXPECT_EQ(tools::system::ScreenInfo::screenSizeInLayout().x, 0);
}

INSTANTIATE_TEST_SUITE_P(FirstLessons, LessonRoads, ::testing::Values(19, 58),
                         [](const ::testing::TestParamInfo<int>& p) {
                             return "Map_" + std::to_string(p.param);
                         });

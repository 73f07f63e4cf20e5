// ctest-label: hud
// The path preview on a real map: the cells it draws are the cells of the next wave's paths, each with
// the road piece of the sides it joins; a wall built on a path lengthens the drawn roads, one built away
// from them leaves the drawing as it was; an empty set draws a blank picture of its margins.
#include "tests/support/MapRunner.hpp"

#include "brast/gui/GUIPathCell.hpp"
#include "brast/gui/GUIPathPreview.hpp"
#include "platform/display/Bitmap.hpp"
#include "platform/display/BitmapData.hpp"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <utility>

using brast::gui::GUIPathPreview;
using map_runner::MapRunner;
using map_runner::Options;

namespace {

// The valleys: a walkers' start on the east edge (last column), one on the west edge (column 0), the goal
// on the bottom row.
constexpr int kValleys = 101;
const std::string kWall = "com.quorl.brast.parseid.Wall_wall1";

std::set<std::pair<int, int>> cellsOf(const brast::lvld::Wave::PathCache& paths) {
    std::set<std::pair<int, int>> out;
    for (const auto& [weight, starts] : paths)
        for (const auto& [start, path] : starts)
            for (const auto& p : path) out.insert({p.x, p.y});
    return out;
}

const GUIPathPreview::DrawnCell* drawnAt(const GUIPathPreview& preview, int column, int row) {
    for (const auto& c : preview.drawnCells())
        if (c.column == column && c.row == row) return &c;
    return nullptr;
}

// The piece of two sides, either way round ("mc" + entry + exit raised by one).
bool joins(const std::string& piece, const std::string& sideA, const std::string& sideB) {
    return piece == "mc" + sideA + sideB || piece == "mc" + sideB + sideA;
}

struct PreviewMap : ::testing::Test {
    void SetUp() override {
        runner.start();
        preview = std::make_shared<GUIPathPreview>();
    }
    const brast::lvld::Wave::PathCache& paths() { return *runner.lvlMg().previewNextWave(); }
    std::size_t drawnNow() {
        preview->showPaths(paths());
        return preview->drawnCells().size();
    }
    MapRunner runner{Options::map(kValleys)};
    std::shared_ptr<GUIPathPreview> preview;
};

}  // namespace

TEST_F(PreviewMap, DrawsTheCellsOfTheNextWavesPathsOnTheShotLayer) {
    const auto& next = paths();
    ASSERT_FALSE(next.empty());
    preview->showPaths(next);
    EXPECT_EQ(preview->parent(), runner.game->shootContainer().get());
    // Every path cell is drawn but the west entrance on column 0, which has no neighbour outside.
    auto expected = cellsOf(next);
    expected.erase({0, 2});
    EXPECT_EQ(preview->cellsOnPath(), expected);
    for (const auto& [column, row] : expected)
        EXPECT_TRUE(preview->isOnPath(column, row)) << column << "," << row;
    EXPECT_FALSE(preview->isOnPath(0, 2));
    EXPECT_FALSE(preview->isOnPath(5, 12));
    // The ends on the border: the east entrance enters from the right and leaves down to the left; the
    // goal on the bottom row leaves downwards.
    const auto* east = drawnAt(*preview, 19, 6);
    ASSERT_NE(east, nullptr);
    EXPECT_TRUE(joins(east->piece, "21", "02")) << east->piece;
    const auto* goal = drawnAt(*preview, 15, 16);
    ASSERT_NE(goal, nullptr);
    EXPECT_TRUE(goal->piece.substr(2, 2) == "12" || goal->piece.substr(4, 2) == "12") << goal->piece;
    // A straight run along the west road and one down the east side.
    ASSERT_NE(drawnAt(*preview, 4, 4), nullptr);
    EXPECT_EQ(drawnAt(*preview, 4, 4)->piece, "mc0121");
    ASSERT_NE(drawnAt(*preview, 18, 8), nullptr);
    EXPECT_EQ(drawnAt(*preview, 18, 8)->piece, "mc1012");
    // Cells stand at column x cell width, row x cell height; the drawing is one picture.
    ASSERT_NE(preview->picture(), nullptr);
    EXPECT_EQ(preview->numChildren(), 1);
    EXPECT_GT(preview->picture()->bitmapData()->width(), 10 * brast::lvld::AMapContainer::layout().cellWidth);
}

TEST_F(PreviewMap, AWallOnThePathLengthensTheRoadAndOneAwayFromItChangesNothing) {
    const auto before = drawnNow();
    const auto cells = preview->cellsOnPath();
    // Away from every road: the same drawing.
    ASSERT_FALSE(preview->isOnPath(3, 12));
    ASSERT_NE(runner.build("Wall1", kWall, 3, 12), nullptr);
    EXPECT_EQ(drawnNow(), before);
    EXPECT_EQ(preview->cellsOnPath(), cells);
    // On the west road by the lake: the walkers go round it.
    ASSERT_TRUE(preview->isOnPath(5, 4));
    ASSERT_NE(runner.build("Wall1", kWall, 5, 4), nullptr);
    EXPECT_GT(drawnNow(), before);
    EXPECT_NE(preview->cellsOnPath(), cells);
}

TEST_F(PreviewMap, ARedrawAnswersForTheNewPathsOnlyAndAnEmptySetDrawsTheMarginsAlone) {
    preview->showPaths(paths());
    ASSERT_TRUE(preview->isOnPath(18, 8));
    preview->showPaths({});
    EXPECT_FALSE(preview->isOnPath(18, 8));
    EXPECT_TRUE(preview->drawnCells().empty());
    ASSERT_NE(preview->picture(), nullptr);
    EXPECT_EQ(preview->picture()->bitmapData()->width(), 20);
    EXPECT_EQ(preview->picture()->bitmapData()->height(), 20);
    // The cells of the first drawing went back to the pool; destroyed without keeping it, the pool goes.
    EXPECT_GT(preview->pool().size(), 0u);
    preview->destroy(false);
    EXPECT_EQ(preview->pool().size(), 0u);
    EXPECT_EQ(preview->parent(), nullptr);
}

TEST(PathPreview, APathFromTheTopRowToTheRightColumnDrawsEveryCellEnteringFromAboveAndLeavingRight) {
    // The ford's north entrance (12, 0) on the top row; its goal (19, 11) on the last column.
    MapRunner runner(Options::map(106));
    runner.start();
    const auto& all = *runner.lvlMg().previewNextWave();
    const auto& north = all.begin()->second.at({12, 0});
    ASSERT_EQ(north.back().x, 19);
    auto preview = std::make_shared<GUIPathPreview>();
    preview->showPaths({{0, {{{12, 0}, north}}}});
    const auto& drawn = preview->drawnCells();
    ASSERT_EQ(drawn.size(), north.size());
    EXPECT_EQ(drawn.front().piece, "mc1012");
    EXPECT_EQ(drawn.back().piece, "mc0121");
    preview->destroy(false);
}

TEST(PathPreview, APathThroughAWallShowsTheWallMarkThere) {
    // The walled pass: its south-west road is one cell wide, so a wall on it is crossed, not avoided.
    MapRunner runner(Options::map(13));
    runner.start();
    ASSERT_NE(runner.build("Wall1", kWall, 2, 12), nullptr);
    auto preview = std::make_shared<GUIPathPreview>();
    preview->showPaths(*runner.lvlMg().previewNextWave());
    for (const auto& c : preview->drawnCells())
        EXPECT_EQ(c.wall, c.column == 2 && c.row == 12) << c.column << "," << c.row;
    ASSERT_NE(drawnAt(*preview, 2, 12), nullptr);
    preview->destroy(false);
}

TEST(PathCell, AStepShowsTheArtsPieceForThatPairOfSidesWhicheverWayItRuns) {
    MapRunner runner(Options::map(kValleys));
    struct Case {
        int ex, ey, xx, xy;
        const char* piece;
    };
    const Case cases[] = {
        {-1, 0, 1, 0, "mc0121"},   // left to right
        {1, 0, -1, 0, "mc0121"},   // right to left: the art's other way round
        {0, -1, 0, 1, "mc1012"},   // downwards
        {0, 1, 0, -1, "mc1012"},   // upwards
        {-1, -1, 1, 1, "mc0022"},  // diagonal
    };
    brast::gui::GUIPathCell::Pool pool;
    for (const auto& c : cases) {
        auto cell = pool.take();
        cell->init(c.ex, c.ey, c.xx, c.xy);
        EXPECT_EQ(cell->pieceName(), c.piece) << c.ex << c.ey << c.xx << c.xy;
        cell->destroy(&pool);
    }
}

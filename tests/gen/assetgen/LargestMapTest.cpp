// ctest-label: quality
// The largest map the map format allows (200 by 200 cells, a decor on every cell) goes through the
// generator and the package reader whole: its cell layer, its background and the game's map reader.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "brast/lvld/AuthoredMapReader.hpp"
#include "gen/assetgen/MapSource.hpp"
#include "platform/assets/AssetLibrary.hpp"
#include "platform/display/DisplayObjectContainer.hpp"
#include "tests/support/GeneratorRun.hpp"
#include "tests/support/TempDir.hpp"

namespace fs = std::filesystem;
using brast::lvld::AuthoredMapReader;
using platform::AssetLibrary;
using platform::DisplayObjectContainer;
using tools::assetgen::MapSource;

namespace {

// Cells drawn as the game's own are (outline, decor strokes and a label), and one decor symbol.
const char* kArt =
    "package maps_lvld outside\npath com.quorl.brast.parseid\n"
    "cell Buildable #8bc34a \"B\"\ncell RoadCenter #d7b47c \"R\"\ncell Start #ef5350 \"START\"\n"
    "cell Goal #42a5f5 \"GOAL\"\n"
    "package decor\npath com.quorl.brast.parseid\n"
    "symbol MapDecor_Tree container\n  shape -\n    fill #00aa00\n    circle 0 0 20\n  end\nend\n";

// Every row buildable, but row 0: a road from a start in column 0 to a goal in the last column.
std::string largestMap() {
    const int side = MapSource::kMaxColumns;
    std::ostringstream text;
    text << "size " << side << ' ' << MapSource::kMaxRows << "\ngrid\n";
    for (int j = 0; j < MapSource::kMaxRows; ++j) {
        for (int i = 0; i < side; ++i) {
            const char* code = j != 0 ? "B" : i == 0 ? "S" : i == side - 1 ? "G" : "R";
            text << (i ? " " : "") << code;
        }
        text << '\n';
    }
    text << "end\n";
    for (int i = 0; i < side; ++i)
        for (int j = 0; j < MapSource::kMaxRows; ++j) text << "decor MapDecor_Tree " << i << ' ' << j << '\n';
    text << "waves 0 0\n  wave 3xSkeleton@0+10\nend\n";
    return text.str();
}

}  // namespace

TEST(LargestMap, TwoHundredByTwoHundredCellsLoadThroughThePackageReader) {
    ASSERT_EQ(MapSource::kMaxColumns, 200);
    ASSERT_EQ(MapSource::kMaxRows, 200);
    TempDir tmp{"galdrun-largest-map"};
    const fs::path dir = tmp.path();
    fs::create_directories(dir / "src");
    fs::create_directories(dir / "maps");
    std::ofstream(dir / "src" / "art.gsym") << kArt;
    std::ofstream(dir / "maps" / "map_901.txt") << largestMap();
    const auto run = assets_test::runGenerator(dir / "src", dir / "out",
                                               "--maps '" + (dir / "maps").string() + "' --widths 1024");
    ASSERT_EQ(run.status, 0) << run.output;

    auto& lib = AssetLibrary::gI();
    lib.unloadAll();
    lib.load(dir / "out" / "maps_lvld.gpk");
    lib.load(dir / "out" / "version_1024" / "map_901_gfx.gpk");
    const auto map =
        std::dynamic_pointer_cast<DisplayObjectContainer>(lib.create("com.quorl.brast.parseid.Map_901"));
    ASSERT_TRUE(map);
    const auto read = AuthoredMapReader::read(*map);
    EXPECT_TRUE(read.problems.empty()) << read.problems.front();
    EXPECT_EQ(read.columns, 200);
    EXPECT_EQ(read.rows, 200);
    ASSERT_EQ(read.starts.size(), 1u);
    ASSERT_EQ(read.goals.size(), 1u);
    EXPECT_EQ(read.goals[0].x, 199);
    EXPECT_EQ(read.kinds.at(199, 199), "Buildable");
    ASSERT_EQ(read.wavesInOrder().size(), 1u);
    EXPECT_EQ(read.wavesInOrder()[0].size(), 3u);

    // The background: the ground of every cell in one shape, then a decor per cell.
    const auto bg = std::dynamic_pointer_cast<DisplayObjectContainer>(
        lib.create("com.quorl.brast.parseid.MapContainer_content901"));
    ASSERT_TRUE(bg);
    EXPECT_EQ(bg->numChildren(), 1 + 200 * 200);
    lib.unloadAll();
}

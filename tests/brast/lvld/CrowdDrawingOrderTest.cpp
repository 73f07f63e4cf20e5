// ctest-label: perf
// The drawing order of a crowded map, frame by frame: 300 seeded walkers overtaking each other on an
// open map, the order of the sprites layer's children after each frame against the order recorded
// from the game before the depth order was kept by position (fixtures/crowd_order.txt: one line a
// frame, the frame and a digest of the walkers' order). With GALDRUN_RECORD_ORDER set to a file, the
// run writes the orders there instead.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "brast/lvld/sprites/SpritesLayer.hpp"
#include "tests/support/WalkingCrowd.hpp"

namespace {

constexpr int kWalkers = 300;
constexpr int kFrames = 150;

// The walkers in drawing order, each by the place it was made in, as one digest.
std::string orderDigest(const platform::DisplayObjectContainer& zone,
                        const std::map<const platform::DisplayObject*, int>& made, int& walkers) {
    std::uint64_t h = 1469598103934665603ull;
    walkers = 0;
    for (const auto& child : zone.children()) {
        auto it = made.find(child.get());
        if (it == made.end()) continue;
        ++walkers;
        h = (h ^ static_cast<std::uint64_t>(it->second)) * 1099511628211ull;
    }
    std::ostringstream s;
    s << std::hex << h;
    return s.str();
}

std::vector<std::string> playOrders(int& changes) {
    WalkingCrowd crowd(kWalkers);
    auto* zone = crowd.scene->layer->depthMgr()->zone();
    std::map<const platform::DisplayObject*, int> made;
    for (std::size_t k = 0; k < crowd.monsters.size(); ++k)
        made[crowd.monsters[k]->content().get()] = static_cast<int>(k);
    std::vector<std::string> out;
    changes = 0;
    for (int f = 0; f < kFrames; ++f) {
        crowd.scene->frame();
        int walkers = 0;
        out.push_back(std::to_string(f) + " " + orderDigest(*zone, made, walkers));
        EXPECT_EQ(walkers, kWalkers) << "frame " << f;
        if (f > 0 && out[f].substr(out[f].find(' ')) != out[f - 1].substr(out[f - 1].find(' '))) ++changes;
    }
    return out;
}

TEST(CrowdDrawingOrder, EveryFrameDrawsTheWalkersInTheRecordedOrder) {
    int changes = 0;
    const auto orders = playOrders(changes);
    // The walkers do overtake each other: the order changes on most frames.
    EXPECT_GT(changes, kFrames / 2);
    if (const char* record = std::getenv("GALDRUN_RECORD_ORDER")) {
        std::ofstream out(record);
        for (const auto& line : orders) out << line << "\n";
        GTEST_SKIP() << "orders written to " << record;
    }
    std::ifstream in(std::string(GALDRUN_TEST_DIR) + "/fixtures/crowd_order.txt");
    ASSERT_TRUE(in) << "no recorded orders";
    std::vector<std::string> recorded;
    for (std::string line; std::getline(in, line);)
        if (!line.empty()) recorded.push_back(line);
    ASSERT_EQ(recorded.size(), orders.size());
    for (std::size_t f = 0; f < orders.size(); ++f) EXPECT_EQ(orders[f], recorded[f]) << "frame " << f;
}

}  // namespace

// ctest-label: inventory
// The rows of the skill trees: read from vertical positions, and the skills data's table equal to the
// rows of the skill screen's art at every width.
#include <gtest/gtest.h>

#include "brast/skills/SkillTiers.hpp"
#include "platform/assets/AssetLibrary.hpp"
#include "platform/display/DisplayObjectContainer.hpp"
#include "tests/support/AssetTestSupport.hpp"
#include "tests/support/GameClasses.hpp"
#include "tests/support/StaticStateReset.hpp"

using brast::skills::SkillTiers;

TEST(SkillTiers, ANewRowBeginsWhereYGrowsByMoreThanThreePixels) {
    EXPECT_EQ(SkillTiers::fromPositions({0, 2, 10}), (std::vector<int>{0, 0, 1}));
    // In the order given; each button is weighed against the one just above it (10 is 3 below 7).
    EXPECT_EQ(SkillTiers::fromPositions({10, 0, 3, 7}), (std::vector<int>{1, 0, 0, 1}));
    EXPECT_EQ(SkillTiers::fromPositions({0, 5, 10}), (std::vector<int>{0, 1, 2}));
    EXPECT_TRUE(SkillTiers::fromPositions({}).empty());
    EXPECT_EQ(SkillTiers::tierOf("lives"), 3);
    EXPECT_EQ(SkillTiers::tierOf("nothing"), -1);
}

TEST(SkillTiers, TheTableIsTheRowsOfTheArtAtEveryWidth) {
    test_support::registerGameClasses();
    for (int width : assets_test::shippedWidths()) {
        SCOPED_TRACE(width);
        auto& lib = platform::AssetLibrary::gI();
        for (const auto& e : lib.loadAll(assets_test::widthDir(width), {"menus"})) ADD_FAILURE() << e.what();
        for (const char* tree : {"com.quorl.brast.parseid.SkillTreePower_Skills",
                                 "com.quorl.brast.parseid.SkillTreeOther_Skills"}) {
            auto content = std::dynamic_pointer_cast<platform::DisplayObjectContainer>(lib.create(tree));
            ASSERT_TRUE(content) << tree;
            std::vector<std::string> names;
            std::vector<double> ys;
            for (int i = 0; i < content->numChildren(); ++i) {
                const auto& c = content->getChildAt(i);
                if (SkillTiers::tierOf(c->name()) < 0) continue;
                names.push_back(c->name());
                ys.push_back(c->y());
            }
            EXPECT_EQ(names.size(), 14u) << tree;
            const auto tiers = SkillTiers::fromPositions(ys);
            for (std::size_t i = 0; i < names.size(); ++i)
                EXPECT_EQ(tiers[i], SkillTiers::tierOf(names[i])) << names[i];
        }
        test_support::resetStaticState();
    }
}

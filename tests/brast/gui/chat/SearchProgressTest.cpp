// ctest-label: lobby
// The search's progress text: the time searched, and the estimate only from a finite positive rate
// (a rate of 0, none, or a gap of 9000 or more says the estimate failed; no division by zero).
#include <gtest/gtest.h>

#include "brast/gui/MultiGuiTools.hpp"
#include "i18n/I18n.hpp"

using brast::gui::MultiGuiTools;
using nlohmann::json;

// Checks the text shown while a match is searched: first the time formatter, then a table of
// replies, each of which must give the elapsed time plus either an estimate or the failure
// message. The estimate is elapsed plus closestDiff divided by pointsPerSec.
TEST(SearchProgress, EstimatesOnlyFromAPositiveRate) {
    EXPECT_EQ(MultiGuiTools::clock(0), "00:00:00");
    EXPECT_EQ(MultiGuiTools::clock(3723), "01:02:03");
    // One day and 61 s: the whole day is dropped and only the 61 s show.
    EXPECT_EQ(MultiGuiTools::clock(86400 + 61), "00:01:01");
    EXPECT_FALSE(MultiGuiTools::searchProgress(json{{"success", true}}));
    const std::string failed = i18n::I18n::tr("_MULTI_FINDING_MATCH_ESTIMATED_FAILED");
    const std::string estimated = i18n::I18n::tr("_MULTI_FINDING_MATCH_ESTIMATED");
    struct Case {
        json reply;
        std::optional<std::string> wait;  // none: the estimate failed
    } cases[] = {
        {{{"elapsed", 65}, {"closestDiff", 100}, {"pointsPerSec", 3}}, "00:01:39"},
        {{{"elapsed", "10"}, {"closestDiff", "30"}, {"pointsPerSec", "0.5"}}, "00:01:10"},
        {{{"elapsed", 65}, {"closestDiff", 100}, {"pointsPerSec", 0}}, std::nullopt},
        {{{"elapsed", 65}, {"closestDiff", 100}, {"pointsPerSec", -2}}, std::nullopt},
        {{{"elapsed", 65}, {"closestDiff", 100}}, std::nullopt},
        {{{"elapsed", 65}, {"closestDiff", 100}, {"pointsPerSec", "abc"}}, std::nullopt},
        {{{"elapsed", 65}, {"closestDiff", 9000}, {"pointsPerSec", 3}}, std::nullopt},
        {{{"elapsed", 65}, {"pointsPerSec", 3}}, std::nullopt},
        {{{"elapsed", 65}, {"closestDiff", 100}, {"pointsPerSec", 1e-300}}, std::nullopt},
    };
    // In the first row 100 / 3 is 33.3 s, and 65 + 33.3 is rounded up to 99 s, 00:01:39. In the
    // last row 100 / 1e-300 is 1e302, still a finite double, so a test for infinity alone would
    // not make it fail.
    for (const auto& c : cases) {
        const auto text = MultiGuiTools::searchProgress(c.reply);
        ASSERT_TRUE(text) << c.reply;
        // The only row with elapsed as a string is the one of 10 s.
        EXPECT_EQ(
            text->find(MultiGuiTools::clock(c.reply["elapsed"].is_string() ? 10 : 65)) != std::string::npos,
            true);
        if (c.wait) {
            EXPECT_NE(text->find(estimated + " " + *c.wait), std::string::npos) << *text;
        } else {
            EXPECT_NE(text->find(failed), std::string::npos) << *text;
        }
        EXPECT_EQ(text->find("inf"), std::string::npos) << *text;
        EXPECT_EQ(text->find("nan"), std::string::npos) << *text;
    }
}

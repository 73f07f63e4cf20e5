// ctest-label: assets
// JSON from outside is parsed with a cap on how deep arrays and objects nest, counted on the text
// without recursion, so that a hostile text is refused where it enters instead of overflowing the stack
// later.
#include <gtest/gtest.h>

#include "utils/BoundedJson.hpp"

using utils::BoundedJson;

namespace {

std::string nested(std::size_t depth) {
    return std::string(depth, '[') + std::string(depth, ']');
}

// `depth` objects one inside the other around `inner`.
std::string objects(std::size_t depth, const std::string& inner) {
    std::string s;
    for (std::size_t i = 0; i < depth; ++i) s += "{\"k\":";
    return s + inner + std::string(depth, '}');
}

TEST(BoundedJson, RefusesTextsNestedDeeperThanTheCap) {
    struct Case {
        std::string text;
        bool accepted;
    };
    const std::vector<Case> cases = {
        {nested(256), true},
        {nested(257), false},
        {std::string(128, '[') + objects(128, "1") + std::string(128, ']'), true},
        {"[" + objects(127, nested(129)) + "]", false},
        // Brackets inside texts, escaped quotes included, are not nesting.
        {"[\"" + std::string(1000, '[') + "\\\"" + std::string(1000, '{') + "\"]", true},
        {"{\"a\\\\\":" + nested(300) + "}", false},
        {nested(60000), false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text.substr(0, 40));
        std::string error;
        const auto v = BoundedJson::parse(c.text, error);
        EXPECT_EQ(v.has_value(), c.accepted) << error;
        if (!c.accepted) {
            EXPECT_NE(error.find("256"), std::string::npos) << error;
        }
    }
}

TEST(BoundedJson, ReportsWhereTheTextGoesTooDeepAndOtherFaults) {
    EXPECT_EQ(BoundedJson::tooDeepAt(nested(10), 10), std::string::npos);
    EXPECT_EQ(BoundedJson::tooDeepAt(nested(11), 10), 10u);
    EXPECT_EQ(BoundedJson::tooDeepAt("{\"[[[[\": [1]}", 1), 9u);

    std::string error;
    EXPECT_FALSE(BoundedJson::parse("{not json", error));
    EXPECT_NE(error.find("not valid JSON"), std::string::npos) << error;
    const auto ordered = BoundedJson::parse<nlohmann::ordered_json>("{\"z\":1,\"a\":[2]}", error);
    ASSERT_TRUE(ordered);
    EXPECT_EQ(ordered->dump(), "{\"z\":1,\"a\":[2]}");
    EXPECT_FALSE(BoundedJson::parse(nested(5), error, 4));
}

}  // namespace

// ctest-label: core
#include "platform/runtime/StaticStates.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

using platform::StaticStates;

namespace {

// Registers reset callbacks by name in the process-wide StaticStates registry, where each appends
// a text to one shared log, then compares that log with the expected order after resetAll. The log
// is a function-local static, so callbacks reach it without capturing anything. It must be cleared
// before each run, or the entries of two runs would add up.
std::vector<std::string>& ran() {
    static std::vector<std::string> v;
    return v;
}

std::vector<std::string> ranOfThisTest() {
    std::vector<std::string> out;
    // Drops what states from elsewhere in the test program may log. The prefix also matches
    // "test.static.a (old)", so a replaced callback that still ran would show up in the
    // comparison.
    for (const auto& n : ran())
        if (n.rfind("test.static.", 0) == 0) out.push_back(n);
    return out;
}

// Forgets the states this file registers, when made and when it goes.
struct ForgetTestStates {
    ForgetTestStates() { forget(); }
    ~ForgetTestStates() { forget(); }
    static void forget() {
        for (const char* n :
             {"test.static.a", "test.static.b", "test.static.c", "test.static.d", "test.static.late"})
            StaticStates::remove(n);
    }
};

}  // namespace

TEST(StaticStates, ResetsRunByOrderThenNameAndAReRegistrationReplaces) {
    // Cleans up at the end of the scope, also when an ASSERT returns early.
    ForgetTestStates forget;
    StaticStates::add(
        "test.static.late", [] { ran().push_back("test.static.late"); }, StaticStates::kLate);
    StaticStates::add("test.static.b", [] { ran().push_back("test.static.b"); });
    StaticStates::add("test.static.a", [] { ran().push_back("test.static.a (old)"); });
    StaticStates::add("test.static.a", [] { ran().push_back("test.static.a"); });  // replaces the old one
    // A state that registers another while it resets does not disturb the run.
    StaticStates::add("test.static.c", [] {
        ran().push_back("test.static.c");
        // By name d belongs between c and late, yet the first run must leave it out: a run covers
        // only the states known when it began.
        StaticStates::add("test.static.d", [] { ran().push_back("test.static.d"); });
    });

    ran().clear();
    StaticStates::resetAll();
    EXPECT_EQ(ranOfThisTest(), (std::vector<std::string>{"test.static.a", "test.static.b", "test.static.c",
                                                         "test.static.late"}));

    ran().clear();
    StaticStates::resetAll();  // the one registered during the last run takes part now
    EXPECT_EQ(ranOfThisTest(), (std::vector<std::string>{"test.static.a", "test.static.b", "test.static.c",
                                                         "test.static.d", "test.static.late"}));

    const auto names = StaticStates::names();
    const auto a = std::find(names.begin(), names.end(), "test.static.a");
    const auto late = std::find(names.begin(), names.end(), "test.static.late");
    ASSERT_NE(a, names.end());
    ASSERT_NE(late, names.end());
    EXPECT_LT(a, late);
    EXPECT_EQ(std::count(names.begin(), names.end(), "test.static.a"), 1);

    StaticStates::remove("test.static.a");
    const auto left = StaticStates::names();
    EXPECT_EQ(std::find(left.begin(), left.end(), "test.static.a"), left.end());
}

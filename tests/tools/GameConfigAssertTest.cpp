// ctest-label: core
#include "platform/events/FatalError.hpp"
#include "tools/Assert.hpp"
#include "tools/GameConfig.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <pugixml.hpp>
#include "tests/support/StaticStateTest.hpp"
#include "tests/support/TempDir.hpp"

using tools::Assert;
using tools::GameConfig;

namespace {

class GameConfigTest : public test_support::StaticStateTest {
  protected:
    std::filesystem::path write(const std::string& name, const std::string& text) {
        return tmp.write(name, text);
    }
    TempDir tmp{"galdrun-cfg"};
    // Initialised from tmp, so it must stay declared after it: members are built in the order of
    // their declaration.
    const std::filesystem::path dir = tmp.path();
};

TEST_F(GameConfigTest, DefaultsAreTheReleaseBehaviour) {
    EXPECT_EQ(GameConfig::debugLevel, 0);
    EXPECT_FALSE(GameConfig::cheats);
    EXPECT_FALSE(GameConfig::autoPlay);
    EXPECT_FALSE(GameConfig::fakeMatch);
    EXPECT_EQ(GameConfig::layoutPanel, 0);
    EXPECT_FALSE(GameConfig::fps);
    EXPECT_FALSE(GameConfig::language.has_value());
    EXPECT_FALSE(GameConfig::isLoaded());
    // The class is used through its static members alone, and making an object of it throws even
    // at debug level 0.
    try {
        GameConfig g;
        FAIL();
    } catch (const std::runtime_error& e) {
        EXPECT_STREQ(e.what(), "dont instanciate");
    }
}

TEST_F(GameConfigTest, ElementsAreTypedByTheirTypeAttribute) {
    // One document holds every kind of element, so that a bad value is also shown not to spoil its
    // neighbours: the text that is no number leaves the later elements applied.
    ASSERT_TRUE(GameConfig::applyConfigText(R"(<config>
        <debugLevel type="int">3</debugLevel>
        <fps type="Boolean">True</fps>
        <cheats type="Boolean">true</cheats>
        <servers type="Array">a, b</servers>
        <ratio type="Number">1.5</ratio>
        <bad type="Number">abc</bad>
        <badInt type="int">abc</badInt>
        <truncated type="int">-2.7</truncated>
        <language>fr</language>
        <odd type="Colour">red</odd>
        <layoutPanel type="int">0</layoutPanel>
        <layoutPanel type="int">1</layoutPanel>
    </config>)",
                                            "test"));
    EXPECT_EQ(GameConfig::debugLevel, 3);
    EXPECT_FALSE(GameConfig::fps);  // only the exact "true" counts
    EXPECT_TRUE(GameConfig::cheats);
    // The list is split at the comma alone. The space after it stays part of the second entry.
    EXPECT_EQ(GameConfig::getArray("servers"), (std::vector<std::string>{"a", " b"}));
    EXPECT_DOUBLE_EQ(GameConfig::getNumber("ratio"), 1.5);
    EXPECT_TRUE(std::isnan(GameConfig::getNumber("bad")));
    // The fallback is for a missing key only. Here the key exists with unreadable text, which
    // gives 0 for an int and NaN for a Number, not 99.
    EXPECT_EQ(GameConfig::getInt("badInt", 99), 0);
    // The fraction is cut off towards zero; rounding down would give -3.
    EXPECT_EQ(GameConfig::getInt("truncated"), -2);
    EXPECT_EQ(GameConfig::language, std::optional<std::string>("fr"));
    EXPECT_EQ(GameConfig::getString("odd"), "red");  // an unknown type gives the text
    EXPECT_EQ(GameConfig::layoutPanel, 1);           // a later element overwrites an earlier one
    EXPECT_FALSE(GameConfig::has("missing"));
    EXPECT_EQ(GameConfig::getInt("missing", 7), 7);
}

TEST_F(GameConfigTest, AnUntypedDeclaredKeyIsConverted) {
    // Without a type attribute the text is converted to what the declared field holds, an int for
    // one and a bool for the other. An undeclared key would keep its text.
    GameConfig::applyConfigText("<c><debugLevel>4</debugLevel><autoPlay>true</autoPlay></c>", "test");
    EXPECT_EQ(GameConfig::debugLevel, 4);
    EXPECT_TRUE(GameConfig::autoPlay);
}

TEST_F(GameConfigTest, MissingFileGivesTheDefaultsQuietly) {
    testing::internal::CaptureStderr();
    EXPECT_FALSE(GameConfig::applyConfigFile(dir / "config_game.xml"));
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
    EXPECT_EQ(GameConfig::debugLevel, 0);
}

TEST_F(GameConfigTest, MalformedFileGivesTheDefaultsAndOneLineNamingIt) {
    // The debugLevel element is complete and comes before the break, yet the level stays 0 below:
    // nothing is applied unless the whole text parses.
    auto p = write("config_game.xml", "<config><debugLevel type=\"int\">5</debugLevel><fps>");
    testing::internal::CaptureStderr();
    EXPECT_FALSE(GameConfig::applyConfigFile(p));
    std::string err = testing::internal::GetCapturedStderr();
    EXPECT_EQ(GameConfig::debugLevel, 0);
    EXPECT_NE(err.find(p.string()), std::string::npos) << err;
    // One newline means one line of output, however many problems the text has.
    EXPECT_EQ(std::count(err.begin(), err.end(), '\n'), 1) << err;

    // Empty text counts as malformed and is reported, unlike a missing file, which stays silent.
    // The second argument is just the name used in that message.
    for (std::string text : {"", "not xml at all", "<a></b>"}) {
        testing::internal::CaptureStderr();
        EXPECT_FALSE(GameConfig::applyConfigText(text, "config_game.xml"));
        EXPECT_NE(testing::internal::GetCapturedStderr().find("config_game.xml"), std::string::npos);
    }
}

TEST_F(GameConfigTest, WellFormedFileIsApplied) {
    auto p = write("config_game.xml", "<config><debugLevel type=\"int\">2</debugLevel></config>");
    EXPECT_TRUE(GameConfig::applyConfigFile(p));
    EXPECT_EQ(GameConfig::debugLevel, 2);
}

TEST_F(GameConfigTest, AssertionsFollowTheDebugLevel) {
    GameConfig::debugLevel = 4;
    // No level is passed, so the default of 5 applies. An assertion throws once the debug level
    // reaches its own level: 4 is too low, 5 is enough.
    EXPECT_NO_THROW(Assert::raise("A::b five"));
    GameConfig::debugLevel = 5;
    try {
        Assert::raise("A::b five");
        FAIL();
    } catch (const tools::AssertionError& e) {
        EXPECT_STREQ(e.what(), "A::b five");
        EXPECT_EQ(e.level(), 5);
    }
    // Above level 0 nothing throws at debug level 0 (the release behaviour).
    GameConfig::debugLevel = 0;
    for (int level : {1, 2, 5, 7}) EXPECT_NO_THROW(Assert::raise("x", level)) << level;
}

TEST_F(GameConfigTest, LevelZeroIsFatalAtEveryDebugLevel) {
    // Level 0 ignores the debug level and throws FatalError instead of AssertionError, so a
    // handler for failed assertions must not be relied on to catch it.
    for (int debug : {0, 3, 7}) {
        GameConfig::debugLevel = debug;
        try {
            Assert::raise("SqlDatabase::update schema stuck", 0);
            FAIL();
        } catch (const platform::FatalError& e) {
            EXPECT_STREQ(e.what(), "SqlDatabase::update schema stuck");
        }
    }
    EXPECT_THROW(Assert(), std::runtime_error);
}

}  // namespace

// ctest-label: config
#include <gtest/gtest.h>

#include <pugixml.hpp>
#include <stdexcept>
#include <string>

#include "launcher/ConfigLoader.hpp"
#include "launcher/EmbeddedData.hpp"
#include "tests/support/StaticStateTest.hpp"
#include "tests/support/TempDir.hpp"
#include "tools/GameConfig.hpp"
#include "tools/system/AppFolders.hpp"
#include "utils/Compression.hpp"

using launcher::ConfigLoader;
using launcher::EmbeddedData;
using tools::GameConfig;
using tools::system::AppFolders;

namespace {

// Checks how the game configuration is filled from a file, from an XML node handed in or from a
// path set beforehand, and how embedded data is scrambled, packed and read back. The fixture
// points the application folder at a temporary folder, so a test writes config_game.xml there,
// calls load and then looks at the static GameConfig fields and at the number of callbacks. A
// second load is refused until the loader is reset, so a test that loads in a loop resets both the
// loader and the fields on each pass. The embedded data comes from an in-memory map.
class Holder : public launcher::EmbeddedDataHolder {
  public:
    std::map<std::string, std::optional<utils::ByteArray>> data;
    // A name absent from the map and a name stored with nullopt both come out as nullopt, so the
    // reader under test sees the same answer for either. The view is turned into a std::string
    // because a map with the default comparison can only be searched by its own key type.
    std::optional<utils::ByteArray> embeddedData(std::string_view name) const override {
        auto it = data.find(std::string(name));
        if (it == data.end()) return std::nullopt;
        return it->second;
    }
};

class ConfigLoadingTest : public test_support::StaticStateTest {
  protected:
    void SetUp() override {
        // The base set-up goes first, so nothing it does can undo the application folder set on
        // the next line.
        StaticStateTest::SetUp();
        AppFolders::setApplicationFolder(dir.path());
    }
    TempDir dir;
    int calls = 0;
    // The returned function captures the fixture, so it must not be called after the test ends.
    // Googletest makes a new fixture for each test, so the count starts at 0.
    std::function<void()> counter() {
        return [this] { ++calls; };
    }
};

// The values 3, true and "fr" all differ from the defaults checked below (0, false and no
// language), so a test can tell whether this file was read.
const char* kFile = R"(<?xml version="1.0" encoding="utf-8"?>
<config><debugLevel type="int">3</debugLevel><fps type="Boolean">true</fps><language>fr</language></config>)";

TEST_F(ConfigLoadingTest, ReadsTheFileOfTheApplicationFolder) {
    dir.write("config_game.xml", kFile);
    ConfigLoader::load(counter());
    EXPECT_EQ(calls, 1);
    EXPECT_TRUE(GameConfig::isLoaded());
    EXPECT_EQ(GameConfig::debugLevel, 3);
    EXPECT_TRUE(GameConfig::fps);
    // An unset language shows up here as a mismatch with "fr", where dereferencing the empty
    // optional would be undefined.
    EXPECT_EQ(GameConfig::language.value_or(""), "fr");
}

TEST_F(ConfigLoadingTest, MissingOrMalformedFilesKeepTheDefaultsAndStillCallBack) {
    // A valid file made too large by a comment is refused whole.
    const std::string tooLarge =
        std::string(kFile) + "<!--" + std::string(ConfigLoader::MAX_FILE_BYTES, ' ') + "-->";
    // The null pointer stands for a missing file. The next two contents are a wrongly closed tag
    // and bytes that are not XML, and the last is well formed but over the size limit.
    for (const char* content :
         {static_cast<const char*>(nullptr), "<config><debugLevel type=\"int\">3</config>",
          "\xff\xfe not xml", tooLarge.c_str()}) {
        // The cut to 60 characters keeps the oversized content out of a failure message.
        SCOPED_TRACE(content ? std::string(content).substr(0, 60) : "(missing)");
        GameConfig::resetToDefaults();
        // Without this the second pass would throw, since a loader that has loaded once refuses to
        // load again.
        ConfigLoader::resetForTests();
        std::filesystem::remove(dir.path() / "config_game.xml");
        if (content) dir.write("config_game.xml", content);
        calls = 0;
        ConfigLoader::load(counter());
        // A failed read still calls back once, so whatever waits for the configuration can go on
        // with the defaults.
        EXPECT_EQ(calls, 1);
        EXPECT_EQ(GameConfig::debugLevel, 0);
        EXPECT_FALSE(GameConfig::language.has_value());
    }
}

TEST_F(ConfigLoadingTest, ASecondLoadOrOneWithoutCallbackIsRefused) {
    // The refusal comes before anything counts as loaded, so the load with a callback below is
    // still accepted as the first one.
    EXPECT_THROW(ConfigLoader::load(nullptr), std::logic_error);
    EXPECT_FALSE(GameConfig::isLoaded());
    dir.write("config_game.xml", kFile);
    ConfigLoader::load(counter());
    GameConfig::debugLevel = 1;  // as if changed since
    dir.write("config_game.xml", "<config><debugLevel type=\"int\">4</debugLevel></config>");
    EXPECT_THROW(ConfigLoader::load(counter()), std::logic_error);
    // The value 1 is in neither file (3 in the first, 4 in the second), so it shows that the
    // refused load left the fields alone.
    EXPECT_EQ(GameConfig::debugLevel, 1);
    EXPECT_EQ(calls, 1);
}

TEST_F(ConfigLoadingTest, AnEmbeddedConfigurationIsUsedAndTheFileNeverRead) {
    dir.write("config_game.xml", kFile);
    Holder holder;
    utils::ByteArray bytes = utils::bytesOf("<config><debugLevel type=\"int\">2</debugLevel></config>");
    EmbeddedData::encode(bytes);
    holder.data["getDatc"] = bytes;
    auto doc = EmbeddedData::readXML(&holder, "getDatc");
    ASSERT_TRUE(doc);
    // This node is only a handle into doc, which must stay alive until load has returned.
    pugi::xml_node root = doc->document_element();
    std::filesystem::remove(dir.path() / "config_game.xml");
    // The 2 can only come from the node, as the file held 3 and is gone by now.
    ConfigLoader::load(counter(), "config_game.xml", &root);
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(GameConfig::debugLevel, 2);
    EXPECT_FALSE(GameConfig::fps);
}

TEST_F(ConfigLoadingTest, CommandLinePathAndRefusedNames) {
    TempDir other;
    auto file = other.write("dev.xml", "<config><cheats type=\"Boolean\">true</cheats></config>");
    ConfigLoader::setConfigPath(file);
    ConfigLoader::load(counter());
    EXPECT_TRUE(GameConfig::cheats);
    // A name that climbs out of the application folder gives no path, although setConfigPath above
    // accepted a file from another folder.
    EXPECT_FALSE(ConfigLoader::resolve("../outside.xml").has_value());
    EXPECT_EQ(*ConfigLoader::resolve("config_game.xml"), dir.path() / "config_game.xml");
}

TEST_F(ConfigLoadingTest, EmbeddedDataScramblingAndFallbacks) {
    // The bytes 0x01, 0xfe and 0xff make the round trip cover more than printable text.
    const utils::ByteArray plain = utils::bytesOf("<schema>\x01\xfe\xff all bytes</schema>");
    utils::ByteArray b = plain;
    EmbeddedData::encode(b);
    EXPECT_NE(b, plain);
    EmbeddedData::decode(b);
    EXPECT_EQ(b, plain);

    Holder holder;
    holder.data["getDatd"] = [&] {
        utils::ByteArray x = plain;
        EmbeddedData::encode(x);
        return x;
    }();
    holder.data["plain"] = utils::bytesOf("<config><fps type=\"Boolean\">true</fps></config>");
    holder.data["zlib"] = utils::Compression::zlibCompress(utils::bytesOf("<config/>"));
    holder.data["nothing"] = std::nullopt;
    holder.data["broken"] = utils::bytesOf("<config><a></config>");

    EXPECT_EQ(*EmbeddedData::readBytes(&holder, "getDatd"), plain);
    EXPECT_EQ(*EmbeddedData::readBytes(&holder, "plain"), *holder.data["plain"]);  // not LZMA: used as is
    // With false the stored bytes come back still scrambled.
    EXPECT_EQ(*EmbeddedData::readBytes(&holder, "getDatd", false), *holder.data["getDatd"]);
    EXPECT_FALSE(EmbeddedData::readBytes(&holder, "missing"));
    EXPECT_FALSE(EmbeddedData::readBytes(&holder, "nothing"));
    EXPECT_FALSE(EmbeddedData::readBytes(nullptr, "getDatd"));

    EXPECT_TRUE(EmbeddedData::readXML(&holder, "plain"));         // scrambling fails: read as is
    EXPECT_TRUE(EmbeddedData::readXML(&holder, "zlib", false));   // the unscrambled form is zlib
    EXPECT_TRUE(EmbeddedData::readXML(&holder, "plain", false));  // zlib fails: read as is
    EXPECT_FALSE(EmbeddedData::readXML(&holder, "broken"));       // refused, with a message
    EXPECT_FALSE(EmbeddedData::readXML(&holder, "missing"));

    utils::ByteArray junk = utils::bytesOf("not lzma");
    EXPECT_THROW(EmbeddedData::decode(junk), utils::CompressionError);
    // A failed decode leaves its input untouched, so the same bytes can still be used as they are.
    EXPECT_EQ(junk, utils::bytesOf("not lzma"));
}

TEST_F(ConfigLoadingTest, TheShippedConfigurationGivesTheReleaseDefaults) {
    // Replaces the temporary folder from SetUp, so the configuration in the source tree is read.
    // The test fails if that file switches on a development setting such as cheats.
    AppFolders::setApplicationFolder(std::filesystem::path(GALDRUN_SOURCE_DIR) / "assets");
    ConfigLoader::load(counter());
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(GameConfig::debugLevel, 0);
    EXPECT_FALSE(GameConfig::cheats);
    EXPECT_FALSE(GameConfig::autoPlay);
    EXPECT_FALSE(GameConfig::fakeMatch);
    EXPECT_EQ(GameConfig::layoutPanel, 0);
    EXPECT_FALSE(GameConfig::fps);
    EXPECT_FALSE(GameConfig::language.has_value());
}

}  // namespace

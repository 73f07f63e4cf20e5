// ctest-label: sound
#include <gtest/gtest.h>

#include <fstream>

#include "platform/assets/AssetLibrary.hpp"
#include "sound/SoundMgrEvent.hpp"
#include "tests/support/SoundScene.hpp"
#include "tests/support/TempDir.hpp"
#include "tools/ListenerMgr.hpp"

namespace {

using sound::SoundMgrEvent;
using sound::SoundMgrGetTimer;

// Covers the sound manager from reading its configuration to finding sounds by id. A test creates
// the manager, from the game's configuration or from one written to a temporary folder, registers
// its event counters, loads libraries with addSoundFiles and then reads sounds, problems and
// counters. The counters attach to the current manager, so they must come after its creation and
// before the loading. The manager and the asset library are reached as singletons.
class SoundMgrGetTimerTest : public test_support::SoundScene {
  protected:
    void TearDown() override {
        // The asset library outlives a single test, so packages loaded here would otherwise still
        // be present in the next one.
        platform::AssetLibrary::gI().unloadAll();
        SoundScene::TearDown();
    }
    // A manager on a configuration of our own, written into a temporary folder.
    SoundMgrGetTimer& managerOn(const std::string& xml) {
        // The stream is a temporary, so the file is flushed and closed at the end of this
        // statement, before create() reads it.
        std::ofstream(dir.path() / "sound.xml") << xml;
        SoundMgrGetTimer::create(std::make_shared<sound::FolderSoundFiles>(dir.path()), backend,
                                 [this](const std::string& e) { readyError = e; });
        return *SoundMgrGetTimer::gI();
    }
    // Returns an index into `counters`, not the number of events. Read the number with
    // *counters[index] after the action.
    int count(const std::string& type) {
        // Shared by the listener and `counters`, so both see the same number even when the vector
        // grows.
        auto n = std::make_shared<int>(0);
        listeners.push_back(platform::makeListener([n](platform::Event&) { ++*n; }));
        tools::ListenerMgr::gI().addListener(SoundMgrGetTimer::current(), type, listeners.back(), "test");
        counters.push_back(n);
        return static_cast<int>(counters.size()) - 1;
    }
    TempDir dir;
    // Filled together with `counters`: the same index belongs to the same count() call.
    std::vector<platform::Listener> listeners;
    std::vector<std::shared_ptr<int>> counters;
};

TEST_F(SoundMgrGetTimerTest, TheGamesConfigurationLoadsEveryIdWithASound) {
    auto& mgr = manager();
    mgr.filesPrefix = "";
    const int loaded = count(SoundMgrEvent::LOADED);
    // Width 800 selects "lofi", which is why the low file is expected below. Two libraries are
    // loaded, but LOADED comes once for the call.
    mgr.addSoundFiles({"mainfxs", "mainmusics"}, SoundMgrGetTimer::qualityForWidth(800));
    EXPECT_EQ(*counters[loaded], 1);
    // The streamed part is evaluated only on failure, so front() is not called on an empty list.
    EXPECT_TRUE(mgr.problems().empty()) << mgr.problems().front();
    EXPECT_EQ(mgr.getSounds().size(), 88u);
    for (const auto& [id, s] : mgr.getSounds()) {
        ASSERT_NE(s->getSound(), nullptr) << id;
        EXPECT_GT(s->getLength(), 20) << id;
    }
    EXPECT_EQ(mgr.getLibraries().at("mainfxs").file, "sound_fxs_low.gpk");
    EXPECT_DOUBLE_EQ(mgr.getSound("_wave_start")->getInitVolume(), 1.8);
    EXPECT_DOUBLE_EQ(mgr.getSound("_theme_snow")->getInitVolume(), 0.3);
    EXPECT_EQ(mgr.getGroup("musics")->getSounds().size(), 6u);
    EXPECT_TRUE(mgr.getGroup("submusics")->getSounds().empty());
    // The themes loop seamlessly: whole bars, to the millisecond.
    EXPECT_NEAR(mgr.getSound("_theme_menu1")->getLength(), 4000, 1);
}

TEST_F(SoundMgrGetTimerTest, TheQualityFollowsTheLayoutWidth) {
    EXPECT_EQ(SoundMgrGetTimer::qualityForWidth(800), "lofi");
    EXPECT_EQ(SoundMgrGetTimer::qualityForWidth(819), "lofi");
    EXPECT_EQ(SoundMgrGetTimer::qualityForWidth(820), "hifi");
    EXPECT_EQ(SoundMgrGetTimer::qualityForWidth(2048), "hifi");
}

// Each oddity serves a test: `low` has only a lofi file, `_quiet` has no volume, the category
// `nowhere` matches no group, and `none` names no file. The %s is filled in by withFile.
const char* kOneLibrary = R"(<sounds>
  <files>
    <low lofi="%s"><effects><_clickbtn volume="100"/><_quiet/></effects><nowhere><_lost volume="50"/></nowhere></low>
    <none><effects><_x volume="10"/></effects></none>
  </files>
  <groups><general volume="100"><effects volume="100"/></general></groups>
</sounds>)";

std::string withFile(const std::string& file) {
    std::string s = kOneLibrary;
    return s.replace(s.find("%s"), 2, file);
}

TEST_F(SoundMgrGetTimerTest, ALibraryWithOnlyALowFileGetsItWithoutQualityAndNothingInHifi) {
    auto& mgr = managerOn(withFile(test_support::buildAssetsDir() + "/sound_fxs_low.gpk"));
    ASSERT_EQ(readyError, "");
    // There is no hifi file, so the ids are created without sound data. The second call, without a
    // quality, falls back to the low file and fills in the same id.
    mgr.addSoundFiles({"low"}, "hifi");
    ASSERT_NE(mgr.getSound("_clickbtn"), nullptr);
    EXPECT_EQ(mgr.getSound("_clickbtn")->getSound(), nullptr) << "no package: the sound stays silent";
    EXPECT_EQ(mgr.getSound("_clickbtn")->play(), nullptr);
    mgr.addSoundFiles({"low"});
    ASSERT_NE(mgr.getSound("_clickbtn")->getSound(), nullptr);
    EXPECT_NE(mgr.getSound("_clickbtn")->play(), nullptr);
    EXPECT_DOUBLE_EQ(mgr.getSound("_quiet")->getVolume(), 0) << "no volume attribute: silent";
    EXPECT_EQ(mgr.getSound("_lost"), nullptr) << "a category without a group";
}

TEST_F(SoundMgrGetTimerTest, AMissingAssetIsReportedWithItsIdAndStaysSilent) {
    auto& mgr = managerOn(withFile(test_support::buildAssetsDir() + "/sound_fxs_low.gpk"));
    mgr.addSoundFiles({"low"});
    bool named = false;
    // The wording of the reports is left open; one of them only has to contain the id.
    for (const auto& p : mgr.problems()) named = named || p.find("_quiet") != std::string::npos;
    EXPECT_TRUE(named) << "_quiet has no asset in the package";
    auto quiet = mgr.getSound("_quiet");
    ASSERT_NE(quiet, nullptr);
    EXPECT_EQ(quiet->play(), nullptr);
    EXPECT_FALSE(quiet->isPlaying());
}

TEST_F(SoundMgrGetTimerTest, ALibraryWithoutFilesSendsErrorAndTheOthersStillLoad) {
    auto& mgr = managerOn(withFile(test_support::buildAssetsDir() + "/sound_fxs_low.gpk"));
    const int errors = count(SoundMgrEvent::ERROR), loaded = count(SoundMgrEvent::LOADED);
    // The failing library comes first, so the single LOADED shows that its error did not end the
    // loading.
    mgr.addSoundFiles({"none", "low"});
    EXPECT_EQ(*counters[errors], 1);
    EXPECT_EQ(*counters[loaded], 1);
    EXPECT_NE(mgr.getSound("_clickbtn")->getSound(), nullptr);
    EXPECT_EQ(mgr.getSound("_x"), nullptr);
}

TEST_F(SoundMgrGetTimerTest, ABadConfigurationCallsBackWithTheError) {
    struct Case {
        const char* xml;
        const char* says;
    };
    // The first text leaves a tag open and fails in the parser. The second is well-formed but has
    // no groups, so it fails for want of a root.
    for (const Case& c : {Case{"<sounds><files></sounds>", "not well-formed"},
                          Case{"<sounds><files/></sounds>", "root group"}}) {
        // A marker that contains neither expected text, so a callback that never ran fails the
        // check.
        readyError = "(not called)";
        auto& mgr = managerOn(c.xml);
        EXPECT_NE(readyError.find(c.says), std::string::npos) << readyError;
        EXPECT_EQ(mgr.getRootGroup(), nullptr);
        mgr.addSoundFiles({"mainfxs"});  // goes on, silently
        EXPECT_TRUE(mgr.getSounds().empty());
    }
    SoundMgrGetTimer::create(std::make_shared<sound::FolderSoundFiles>(dir.path() / "absent"), backend,
                             [this](const std::string& e) { readyError = e; });
    EXPECT_NE(readyError.find("sound.xml"), std::string::npos);
}

TEST_F(SoundMgrGetTimerTest, FindSoundTakesTheIdFromTheClassName) {
    // Only these three ids are created here; the cases look for them and for names that must find
    // nothing.
    sound("_drop_Footman3b");
    sound("_shoot_Wall3b");
    sound("_SpellFirebolt");
    struct Case {
        const char* cls;
        const char* sep;
        const char* prefix;
        const char* id;  // nullptr: none
    };
    // What follows the separator is appended to the prefix: "TowerFootman3b" split at "Tower"
    // gives "Footman3b", hence "_drop_Footman3b". Without the separator the whole name is used, as
    // "SpellFirebolt" shows. An id that has no sound gives null.
    for (const Case& c :
         {Case{"com.quorl.brast.lvld.sprites.towers::TowerFootman3b", "Tower", "_drop_", "_drop_Footman3b"},
          Case{"com.quorl.brast.lvld.sprites.walls::Wall3b", "::", "_shoot_", "_shoot_Wall3b"},
          Case{"com.quorl.brast.lvld.sprites.walls::Wall3a", "::", "_shoot_", nullptr},
          Case{"SpellFirebolt", "::", "_", "_SpellFirebolt"},
          Case{"com.quorl.Wall3b", "Tower", "_drop_", nullptr}}) {
        auto s = SoundMgrGetTimer::findSound(c.cls, c.sep, c.prefix);
        if (c.id)
            EXPECT_EQ(s, manager().getSound(c.id)) << c.cls;
        else
            EXPECT_EQ(s, nullptr) << c.cls;
    }
}

TEST_F(SoundMgrGetTimerTest, CanPlayMoreUntilSixtyFourChannelsAreOpen) {
    auto a = sound("_clickbtn", 5000), b = sound("_clickSend", 5000);
    // 32 channels of one sound and 31 of the other, so the limit is seen to count across sounds.
    // No frame runs, so none of them completes meanwhile.
    for (int i = 0; i < 63; ++i) (i % 2 ? a : b)->playChannel();
    EXPECT_TRUE(manager().canPlayMore());
    a->playChannel();
    EXPECT_EQ(manager().getNbSounds(), 64);
    EXPECT_FALSE(manager().canPlayMore());
}

}  // namespace

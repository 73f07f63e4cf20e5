// ctest-label: sound
#include <gtest/gtest.h>

#include "sound/SoundChannelMgr.hpp"
#include "sound/SoundGroup.hpp"
#include "tests/support/SoundScene.hpp"
#include "tools/GameConfig.hpp"

namespace {

// Checks the tree of volume groups that the sounds hang in. A test takes groups from the manager
// by id, or builds a small tree from XML, changes a volume or stops a branch, and reads the effect
// on the sounds and open channels below. Volumes multiply from the root down, while each group and
// sound keeps its own value.
class SoundGroupTest : public test_support::SoundScene {};

TEST_F(SoundGroupTest, TheTreeOfTheConfigurationHoldsEveryGroupAtFullVolume) {
    auto& mgr = manager();
    EXPECT_EQ(readyError, "");
    for (const char* g : {"general", "mainfxs", "mainmusics", "others", "battle", "interface", "towers",
                          "spells", "monsters", "musics", "submusics"}) {
        ASSERT_NE(mgr.getGroup(g), nullptr) << g;
        EXPECT_DOUBLE_EQ(mgr.getGroup(g)->getVolume(), 1) << g;
    }
    EXPECT_EQ(mgr.getRootGroup()->getId(), "general");
    EXPECT_EQ(mgr.getGroup("battle")->getGroup(), mgr.getGroup("mainfxs"));
    EXPECT_EQ(mgr.getGroup("mainfxs")->getSubGroups().size(), 6u);
}

TEST_F(SoundGroupTest, ASoundIsHeardAtTheProductOfItsGroupsFromTheRootDown) {
    auto s = sound("_shoot_balista");  // 15 percent
    // Opened before the groups change, so the check on it shows that a group's new volume reaches
    // channels already playing: 0.15 * 1 * 0.5 * 0.5 = 0.0375.
    auto w = s->playChannel();
    manager().getGroup("mainfxs")->setVolume(0.5);
    manager().getGroup("battle")->setVolume(0.5);
    EXPECT_DOUBLE_EQ(s->effectiveVolume(s->getVolume()), 0.15 * 1 * 0.5 * 0.5);
    EXPECT_DOUBLE_EQ(w->getChannelVolume(), 0.0375);
    EXPECT_DOUBLE_EQ(s->getVolume(), 0.15) << "a group never changes the sound's own volume";
}

TEST_F(SoundGroupTest, SettingTheSameVolumeStillReachesEveryChannel) {
    auto s = sound("_clickbtn");
    auto w = s->playChannel(0, 0, 0, 0.2);
    EXPECT_DOUBLE_EQ(w->getChannelVolume(), 0.2);
    // The root is already at 1. If an unchanged value were skipped, the channel would stay at its
    // own 0.2.
    manager().getGroup("general")->setVolume(1);
    EXPECT_DOUBLE_EQ(w->getChannelVolume(), 1);
}

TEST_F(SoundGroupTest, StoppingMusicsLeavesTheEffectsAndEveryVolume) {
    auto music = sound("_theme_menu1", 2000), fx = sound("_clickbtn", 2000);
    music->play(0, 99999);
    fx->play();
    manager().getGroup("mainmusics")->stop();
    EXPECT_FALSE(music->isPlaying());
    EXPECT_TRUE(fx->isPlaying());
    EXPECT_DOUBLE_EQ(manager().getGroup("mainmusics")->getVolume(), 1);
    EXPECT_DOUBLE_EQ(manager().getGroup("mainfxs")->getVolume(), 1);
}

TEST_F(SoundGroupTest, ResetGivesBackTheConfiguredVolume) {
    auto battle = manager().getGroup("battle");
    battle->setVolume(0.8);
    // The configured volume is 1, so this sets 0.35. The reset must return to 1 and not to the 0.8
    // set before.
    battle->setVolume(0.35 * battle->getInitVolume());
    battle->resetVolume();
    EXPECT_DOUBLE_EQ(battle->getVolume(), 1);
    EXPECT_EQ(battle->getVolume100(), 100);
}

TEST_F(SoundGroupTest, AGroupWithoutVolumeSilencesWhatIsBelowIt) {
    pugi::xml_document doc;
    // A missing volume attribute reads as 0. The inner group keeps its own 0.5, but the product
    // down to it is 0.
    doc.load_string("<top><quiet><inner volume='50'/></quiet></top>");
    auto top = sound::SoundGroup::make(doc.child("top"));
    EXPECT_DOUBLE_EQ(top->getVolume(), 0);
    EXPECT_DOUBLE_EQ(top->getSubGroups()[0]->getVolume(), 0);
    EXPECT_DOUBLE_EQ(top->getSubGroups()[0]->getSubGroups()[0]->getInitVolume(), 0.5);
}

TEST_F(SoundGroupTest, ASoundAddedTwiceStaysOnceAndAssertsInDebug) {
    auto s = sound("_clickbtn");
    auto g = manager().getGroup("interface");
    const auto before = g->getSounds().size();
    // The repeated add is ignored here; at debug level 2 the same call throws.
    g->addSound(s);
    EXPECT_EQ(g->getSounds().size(), before);
    tools::GameConfig::debugLevel = 2;
    EXPECT_ANY_THROW(g->addSound(s));
}

TEST_F(SoundGroupTest, MuteAndUnmuteKeepTheRootVolume) {
    auto& mgr = manager();
    // A value other than 1, so that unmute is seen to restore the earlier volume and not simply
    // full volume.
    mgr.setRootVolume(0.6);
    mgr.mute();
    EXPECT_FALSE(mgr.isSoundOn());
    mgr.unmute();
    EXPECT_DOUBLE_EQ(mgr.getRootGroup()->getVolume(), 0.6);
    EXPECT_TRUE(mgr.isSoundOn());
}

}  // namespace

// ctest-label: flow
// The options drop-down of the slot screen: opening and closing, the sound switch with the menu music,
// the forum link, the restore from the server copy, and a layout without a restore button.
#include <gtest/gtest.h>

#include <memory>

#include "brast/gui/GUIOptionsPanel.hpp"
#include "brast/gui/PopupYesNo.hpp"
#include "brast/gui/SavedGamesRestore.hpp"
#include "platform/sound/NullAudioBackend.hpp"
#include "sound/MusicMgr.hpp"
#include "sound/QuorlSound.hpp"
#include "tests/support/FakeUrlOpener.hpp"
#include "tests/support/GuiScene.hpp"
#include "tests/support/SoundScene.hpp"
#include "tools/GameConfig.hpp"
#include "tools/ListenerMgr.hpp"

using brast::gui::GUIOptionsPanel;
using brast::gui::GUITools;

namespace {

// Stands in for the server copy service and notes the force flag of each call, so one comparison
// checks both how often it was asked and with what value.
class Restorer : public brast::gui::SavedGamesRestore {
  public:
    void restoreSavedGames(bool force) override { asked.push_back(force); }
    std::vector<bool> asked;
};

// Puts a silent sound under the menu music's name, so the sound switch has something to start and
// stop. SetUp() leaves the panel out: each test calls build() itself, after any setting the panel
// has to find at its start.
class Options : public test_support::GuiScene {
  protected:
    void SetUp() override {
        GuiScene::SetUp();
        backend = std::make_shared<platform::NullAudioBackend>(scene->clock);
        auto& mgr = test_support::soundManagerOn(backend);
        music = test_support::silentSound(mgr, backend, GUITools::MENU_MUSIC, 5000);
    }
    void TearDown() override {
        // A test registers a restorer that is local to its body, so the pointer is cleared here
        // and cannot reach the next test.
        brast::gui::SavedGamesRestore::set(nullptr);
        panel.reset();
        GuiScene::TearDown();
    }
    void build(const std::string& symbol = GUIOptionsPanel::SYMBOL) {
        panel = std::make_shared<GUIOptionsPanel>(&browser, symbol);
        // The panel joins the root first, so init() runs on a panel that already has a parent.
        root->addChild(panel);
        panel->init();
    }
    // Looks the part up afresh on each call. Closing takes mcOptionsPanel off the panel, so a part
    // is found only while the panel is open.
    std::shared_ptr<platform::DisplayObject> part(const std::string& name) const {
        return GUITools::child(*panel, "mcOptionsPanel." + name);
    }

    std::shared_ptr<platform::NullAudioBackend> backend;
    std::shared_ptr<sound::QuorlSoundGetTimer> music;
    std::shared_ptr<GUIOptionsPanel> panel;
    test_support::FakeUrlOpener browser;
};

TEST_F(Options, OpensAndClosesInPlaceOfItsButton) {
    build();
    EXPECT_FALSE(panel->isOpen());
    EXPECT_EQ(labelOf(GUITools::child(*panel, "mcOptionsBtn.btn")), i18n::I18n::tr("_OPTIONS"));
    tap(GUITools::child(*panel, "mcOptionsBtn.btn"));
    EXPECT_TRUE(panel->isOpen());
    // The button is taken off rather than hidden: the lookup finds nothing until closing brings it
    // back.
    EXPECT_FALSE(GUITools::child(*panel, "mcOptionsBtn"));
    EXPECT_EQ(labelOf(part("btnRestore")), i18n::I18n::tr("_RESTORE_SAVED_GAMES"));
    tap(part("btnClose"));
    EXPECT_FALSE(panel->isOpen());
    EXPECT_TRUE(GUITools::child(*panel, "mcOptionsBtn"));
    EXPECT_FALSE(GUITools::child(*panel, "mcOptionsPanel"));
}

TEST_F(Options, SoundOffAtStartShowsOffAndTurningItOnStartsTheMenuMusic) {
    // Set before build(), so the panel has to take the off state from the sound setting and not
    // from a tap.
    sound::QuorlSound::setUSER_WANT_PLAY(false);
    build();
    panel->open();
    EXPECT_FALSE(part("btnSoundOn")->visible());
    EXPECT_TRUE(part("btnSoundOff")->visible());
    EXPECT_EQ(labelOf(part("btnSoundOff")), i18n::I18n::tr("_SOUND_IS_OFF"));
    EXPECT_FALSE(music->isPlaying());
    tap(part("btnSoundOff"));
    EXPECT_TRUE(sound::QuorlSound::USER_WANT_PLAY());
    EXPECT_TRUE(part("btnSoundOn")->visible());
    EXPECT_FALSE(part("btnSoundOff")->visible());
    EXPECT_TRUE(music->isPlaying());
    EXPECT_EQ(sound::MusicMgr::gI().currentMusic(), music);
    EXPECT_DOUBLE_EQ(music->getVolume(), music->getInitVolume());  // at once, no fade-in
    tap(part("btnSoundOn"));
    EXPECT_FALSE(sound::QuorlSound::USER_WANT_PLAY());
    EXPECT_FALSE(music->isPlaying());
    EXPECT_TRUE(part("btnSoundOff")->visible());
}

TEST_F(Options, ForumAndRestoreGoThroughTheirServices) {
    build();
    panel->open();
    tap(part("btnForum"));
    EXPECT_EQ(browser.opened, std::vector<std::string>{GUIOptionsPanel::DEFAULT_FORUM_URL});

    // No server copy service: the player learns that nothing was restored.
    tap(part("btnRestore"));
    // The notice is the last child of the root, above the panel that was added earlier.
    auto notice =
        std::dynamic_pointer_cast<brast::gui::PopupYesNo>(root->getChildAt(root->numChildren() - 1));
    ASSERT_TRUE(notice);
    EXPECT_EQ(textAt(*notice, "mcText"), "\n" + i18n::I18n::tr("_RESTORE_SAVED_GAMES_FAILED"));
    notice->close();
    Restorer restorer;
    brast::gui::SavedGamesRestore::set(&restorer);
    tap(part("btnRestore"));
    // One entry holding false: the service was asked once, without force, and the earlier tap did
    // not reach it.
    EXPECT_EQ(restorer.asked, std::vector<bool>{false});
}

TEST_F(Options, ALayoutWithoutRestoreBuildsAndGoesTheSameWay) {
    build("GUIOptionsPanelNoRestore");
    panel->open();
    EXPECT_FALSE(part("btnRestore"));
    EXPECT_TRUE(part("btnForum"));
    // Destroyed while still open: the panel must leave its parent and take its whole listener
    // group along, or the group would outlive it in the shared manager.
    panel->destroy();
    EXPECT_FALSE(panel->parent());
    EXPECT_FALSE(tools::ListenerMgr::gI().hasGroup(GUIOptionsPanel::TAG));
}

}  // namespace

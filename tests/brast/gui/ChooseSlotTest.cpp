// ctest-label: flow
// The slot choice screen over a real save database: slot labels, Exit and the banner, erasing with its
// question, save problems shown to the player, and a scripted pointer run over two starts of the game.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "brast/gui/AGUIScreen.hpp"
#include "brast/gui/GUIChooseSlot.hpp"
#include "brast/gui/GUIFlow.hpp"
#include "brast/gui/PopupConfirmQuit.hpp"
#include "brast/gui/PopupError.hpp"
#include "brast/gui/PopupYesNo.hpp"
#include "db/GlobalSQLDataLocal.hpp"
#include "db/SaveSlotEvent.hpp"
#include "db/SlotPlayer.hpp"
#include "tests/support/FakeUrlOpener.hpp"
#include "tests/support/GuiScene.hpp"
#include "tools/GameConfig.hpp"
#include "tools/system/DeviceInfo.hpp"

using brast::gui::AGUIScreen;
using brast::gui::GUIChooseSlot;
using brast::gui::GUITools;
using brast::gui::PopupConfirmQuit;
using brast::gui::PopupError;
using db::GlobalSQLData;
using db::SaveContext;

namespace {

// The flow as far as these screens reach it: a chosen slot is loaded (which makes its row) and given a
// level, and "Back" builds the slot screen again.
class SlotFlow : public brast::gui::GUIFlow {
  public:
    void chooseSlot(int slot) override {
        chosen.push_back(slot);
        players.push_back(std::make_unique<db::SlotPlayer>());
        SaveContext::setCurrentSlot(slot);
        SaveContext::setCurrentPlayer(players.back().get());
        GlobalSQLData::gI()->slots().at(static_cast<std::size_t>(slot))->load();
        players.back()->level = 7;
        GlobalSQLData::gI()->save(false, true, false, false);
        SaveContext::reset();
    }
    void launchChooseSlot() override {
        ++launches;
        screen = GUIChooseSlot::launch(nullptr, {this, nullptr}, bannerHeight);
    }
    void confirmQuit() override {
        PopupConfirmQuit::ask(quitAsked, false, [this] { ++quits; });
    }
    platform::UrlOpener& urlOpener() override { return browser; }

    std::weak_ptr<PopupConfirmQuit> quitAsked;
    std::vector<int> chosen;
    std::vector<std::unique_ptr<db::SlotPlayer>> players;
    std::shared_ptr<GUIChooseSlot> screen;
    int launches = 0, quits = 0;
    int bannerHeight = 0;
    test_support::FakeUrlOpener browser;
};

class ChooseSlot : public test_support::GuiScene {
  protected:
    void SetUp() override {
        GuiScene::SetUp();
        openDb();
    }
    void TearDown() override {
        destroyScreen();
        flow.screen.reset();
        GuiScene::TearDown();
    }
    void destroyScreen() {
        if (flow.screen) flow.screen->destroy();
    }
    void openDb() {
        db::EncryptedSqlDatabase::openDatabase(dir / db::SqlDatabase::kFileName, dbtest::schemaScript());
        db::GlobalSQLDataLocal::create().init();
    }
    // The game stops and starts again over the same database file.
    void restartGame() {
        destroyScreen();
        flow.screen.reset();
        SaveContext::reset();
        GlobalSQLData::destroyInstance();
        db::EncryptedSqlDatabase::closeOwned();
        openDb();
    }
    std::shared_ptr<platform::DisplayObject> slotPart(int slot, const std::string& part) const {
        return GUITools::child(*flow.screen, "mcSlots.mcSlot" + std::to_string(slot) + "." + part);
    }
    std::string slotName(int slot) const { return labelOf(slotPart(slot, "btnSlot"), "txtSlotName"); }
    std::string slotLevel(int slot) const { return labelOf(slotPart(slot, "btnSlot"), "txtLvl"); }
    // The popup on top of the root, if it is one.
    template <class T>
    std::shared_ptr<T> topPopup() const {
        return root->numChildren() ? std::dynamic_pointer_cast<T>(root->getChildAt(root->numChildren() - 1))
                                   : nullptr;
    }
    static std::string used(int level) {
        return i18n::I18n::tr("_LEVEL", "Level") + " " + std::to_string(level);
    }
    static std::string empty() { return i18n::I18n::tr("_EMPTY_SLOT", "New game"); }

    TempDir dir;
    SlotFlow flow;
};

TEST_F(ChooseSlot, SlotsShowTheirPlayerOrANewGameAndTheDevSlotSaysSo) {
    flow.chooseSlot(1);
    db::SqlDatabase::query("UPDATE `slot` SET `player_name` = 'null' WHERE `id` = 1");
    flow.chooseSlot(2);
    db::SqlDatabase::query("UPDATE `slot` SET `player_name` = 'Brisa' WHERE `id` = 2");
    for (int debug : {0, 1}) {
        tools::GameConfig::debugLevel = debug;
        const std::string dev = debug ? " (dev)" : "";
        flow.launchChooseSlot();
        ASSERT_EQ(flow.screen->slotCount(), 3);
        EXPECT_EQ(slotName(0), empty());
        EXPECT_EQ(slotLevel(0), "");
        EXPECT_FALSE(slotPart(0, "btnErase")->visible());
        EXPECT_EQ(slotName(1), i18n::I18n::tr("_SLOT", "Slot") + " 2");
        EXPECT_EQ(slotLevel(1), used(7));
        EXPECT_TRUE(slotPart(1, "btnErase")->visible());
        EXPECT_EQ(slotName(2), "Brisa");
        EXPECT_EQ(slotLevel(2), used(7) + dev);
        destroyScreen();
    }
    db::SqlDatabase::query("DELETE FROM `slot` WHERE `id` = 2");
    useLanguage("fr");
    flow.launchChooseSlot();
    EXPECT_EQ(slotName(2), "Nouvelle partie (dev)");
    EXPECT_EQ(slotLevel(1), i18n::I18n::tr("_LEVEL") + " 7");
    EXPECT_EQ(labelOf(GUITools::child(*flow.screen, "mcExit.btn")), "Quitter");
}

TEST_F(ChooseSlot, ExitSitsLowerByTheBannerAndIsAbsentOnIOS) {
    flow.launchChooseSlot();
    const double plainY = GUITools::child(*flow.screen, "mcExit")->y();
    EXPECT_EQ(labelOf(GUITools::child(*flow.screen, "mcExit.btn")), i18n::I18n::tr("_EXIT", "Exit"));
    destroyScreen();
    flow.bannerHeight = 64;
    flow.launchChooseSlot();
    EXPECT_EQ(GUITools::child(*flow.screen, "mcExit")->y(), plainY + 64);
    destroyScreen();
    tools::system::DeviceInfo::setRuntimeTexts("IOS 12,0,0,0", "iPhone OS 16");
    flow.launchChooseSlot();
    EXPECT_FALSE(GUITools::child(*flow.screen, "mcExit"));
    tools::system::DeviceInfo::setRuntimeTexts("", "");
}

TEST_F(ChooseSlot, TheFloatingDecorationTakesThePlaceholdersDepth) {
    flow.launchChooseSlot();
    EXPECT_FALSE(GUITools::child(*flow.screen, "mcFloatingPlaceholder"));
    auto deco = GUITools::child(*flow.screen, "mcFloatingParts");
    ASSERT_TRUE(deco);
    EXPECT_LT(flow.screen->getChildIndex(deco),
              flow.screen->getChildIndex(GUITools::child(*flow.screen, "mcSlots")));
    EXPECT_TRUE(GUITools::child(*flow.screen, "mcOptions"));
}

TEST_F(ChooseSlot, SaveProblemsMetOnTheScreenShowAnError) {
    // A damaged save file at start-up is kept aside and a new one made; the slot screen says so.
    SaveContext::reset();
    GlobalSQLData::destroyInstance();
    db::EncryptedSqlDatabase::closeOwned();
    dir.write(db::SqlDatabase::kFileName, std::string(4096, 'x'));
    openDb();
    ASSERT_TRUE(db::SqlDatabase::recoveryNotice());
    const std::string keptAside = db::SqlDatabase::recoveryNotice()->keptAside.filename().string();
    flow.launchChooseSlot();
    auto error = topPopup<PopupError>();
    ASSERT_TRUE(error);
    EXPECT_EQ(textAt(*error, "mcTitle"), i18n::I18n::tr("_ERROR", "Error"));
    EXPECT_NE(textAt(*error, "mcText").find(keptAside), std::string::npos);
    EXPECT_FALSE(db::SqlDatabase::recoveryNotice());  // told once
    error->close();
    db::SaveSlotEvent failed(db::ASaveSlotSQL::SAVE_FAILED, 1, db::ASaveSlotSQL::SAVE_FAILED_KEY);
    tools::GlobalEventBus::gI()->dispatchEvent(failed);
    error = topPopup<PopupError>();
    ASSERT_TRUE(error);
    EXPECT_EQ(textAt(*error, "mcText"),
              i18n::I18n::tr(db::ASaveSlotSQL::SAVE_FAILED_KEY));  // long: no line break
    EXPECT_GE(textAt(*error, "mcText").size(), brast::gui::APopup::LEADING_NEWLINE_BELOW);
}

// A player's run: a new game in slot 2 (index 1), back to the slots, slot 3 erased after its question
// (No first, then Yes), and Exit confirmed; the next start finds slot 2 used and slot 3 empty.
TEST_F(ChooseSlot, APointerRunMakesASlotErasesOneAndQuits) {
    flow.chooseSlot(2);  // an earlier game in slot 3
    flow.launchChooseSlot();
    EXPECT_EQ(slotName(1), empty());
    tap(slotPart(1, "btnSlot"));
    EXPECT_EQ(flow.chosen.back(), 1);
    EXPECT_TRUE(flow.screen->isDestroyed());  // the screen went before the slot was loaded
    EXPECT_TRUE(GlobalSQLData::getSlotRow(1));

    flow.launchChooseSlot();  // back from the main menu
    EXPECT_EQ(slotLevel(1), used(7));
    tap(slotPart(2, "btnErase"));
    auto question = topPopup<brast::gui::PopupYesNo>();
    ASSERT_TRUE(question);
    EXPECT_FALSE(GUITools::child(*question, "mcTitle"));
    tap(GUITools::child(*question, "btnNo"));
    EXPECT_TRUE(GlobalSQLData::getSlotRow(2));
    EXPECT_EQ(slotLevel(2), used(7));
    const int launches = flow.launches;
    tap(slotPart(2, "btnErase"));
    question = topPopup<brast::gui::PopupYesNo>();
    ASSERT_TRUE(question);
    tap(GUITools::child(*question, "btnYes"));
    EXPECT_FALSE(GlobalSQLData::getSlotRow(2));
    EXPECT_EQ(flow.launches, launches + 1);  // a fresh screen
    EXPECT_EQ(slotName(2), empty());
    EXPECT_FALSE(slotPart(2, "btnErase")->visible());

    tap(GUITools::child(*flow.screen, "mcExit.btn"));
    auto quit = topPopup<PopupConfirmQuit>();
    ASSERT_TRUE(quit);
    EXPECT_EQ(textAt(*quit, "mcText"), "\n" + i18n::I18n::tr("_CONFIRM_QUIT_GAME", "Exit game?"));
    tap(GUITools::child(*quit, "btnYes"));
    EXPECT_EQ(flow.quits, 1);

    restartGame();
    flow.launchChooseSlot();
    EXPECT_EQ(slotName(0), empty());
    EXPECT_EQ(slotLevel(1), used(7));
    EXPECT_TRUE(slotPart(1, "btnErase")->visible());
    EXPECT_EQ(slotName(2), empty());
}

}  // namespace

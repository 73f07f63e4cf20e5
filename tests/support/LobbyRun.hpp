#pragma once
// Online play inside the whole game, driven by a scripted pointer, against a local galdrun-server:
// the lobby opened from the main menu (registering the slot's account when asked), the match options
// confirmed, and a quick game met by a scripted second player into the match's map.
#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <thread>

#include "brast/game/AGameContent.hpp"
#include "brast/game/AppFlowMgr.hpp"
#include "brast/gui/GUIMultiMenu.hpp"
#include "brast/gui/MultiChooseOptions.hpp"
#include "brast/gui/PopupMultiRegister.hpp"
#include "brast/gui/chat/ChatPanelB.hpp"
#include "brast/gui/chat/Chat_TalkZone.hpp"
#include "db/SlotPlayer.hpp"
#include "tests/support/GameServerProcess.hpp"
#include "tests/support/ProgressionRun.hpp"
#include "tests/support/ScriptedPlayer.hpp"
#include "tools/GameConfig.hpp"

namespace test_support {

class LobbyRun : public ProgressionRun {
  protected:
    void SetUp() override {
        ProgressionRun::SetUp();
        tools::GameConfig::set("gameServerBase", server.base());
        // A player of level 6: the lobby opens without the low-level question.
        db::SlotPlayer& slot = player();
        slot.level = 6;
    }

    std::shared_ptr<brast::gui::GUIMultiMenu> lobby() {
        return std::dynamic_pointer_cast<brast::gui::GUIMultiMenu>(flow().currentScreen());
    }
    template <class T>
    std::shared_ptr<T> top() {
        return std::dynamic_pointer_cast<T>(brast::gui::APopup::topOpen());
    }
    std::shared_ptr<platform::TextField> field(const platform::DisplayObject& o, const std::string& path) {
        return brast::gui::GUITools::txt(brast::gui::GUITools::child(o, path));
    }
    // The field tapped (it takes the focus) and the text typed, a key at a time.
    void type(const std::shared_ptr<platform::TextField>& tf, const std::string& text) {
        ASSERT_TRUE(tf);
        tf->setText("");
        tap(tf);
        tf->typeText(text);
    }

    // From the main menu to the lobby, registering `name` when the slot has no account yet.
    void openLobby(const std::optional<std::string>& registerAs = std::nullopt) {
        using brast::gui::GUITools;
        tap(GUITools::child(*flow().currentScreen(), "mcMultiplayer.btn"));
        ASSERT_TRUE(waitFor(
            [&] { return flow().currentScreenName() == brast::game::AppFlowMgr::MULTI_MENU && lobby(); }));
        if (registerAs) {
            ASSERT_TRUE(waitFor([&] { return top<brast::gui::PopupMultiRegister>() != nullptr; }));
            auto form = top<brast::gui::PopupMultiRegister>();
            type(field(*form, "mcInputLogin"), *registerAs);
            type(field(*form, "mcInputPwd"), "secret123");
            tap(GUITools::child(*form, "btnYes"));
        }
        ASSERT_TRUE(waitFor([&] { return lobby() && lobby()->lobbyEnabled(); })) << popupText();
        ASSERT_TRUE(waitFor([&] { return lobby()->chatPanel()->talkZone()->hadFirstBatch(); }));
        run.frames(2);
    }
    // Match options with the options as they stand, then Play.
    void play() {
        ASSERT_TRUE(waitFor([&] { return top<brast::gui::MultiChooseOptions>() != nullptr; }));
        tap(brast::gui::GUITools::child(*top<brast::gui::MultiChooseOptions>(), "btnYes"));
    }
    // A quick game from the lobby met by `other`: the match's map plays once this returns.
    void quickGameWith(ScriptedPlayer& other) {
        tap(brast::gui::GUITools::child(*lobby(), "btnQuickGame"));
        ASSERT_NO_FATAL_FAILURE(play());
        ASSERT_TRUE(waitFor(
            [&] { return server.stats()["calls"].value("Findmatch_checkCronLikeFindMatch", 0) > 0; }));
        auto reply = other.call("Findmatch_startFindMatch", {"", true, false, false});
        ASSERT_EQ(reply["gamestarted"], true) << reply;
        other.joined(reply);
        ASSERT_TRUE(waitFor(
            [&] {
                auto* g = brast::game::AGameContent::getCurrent();
                return g && g->gameReady() && g->multiplayer();
            },
            30))
            << popupText();
    }

    GameServerProcess server{{"--hash-cost", "10"}};
};

}  // namespace test_support

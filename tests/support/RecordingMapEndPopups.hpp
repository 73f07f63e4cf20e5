#pragma once
// The end popups of a map played without screens, as the tests see them: the popups asked (kept by
// MapEndPopups with their answers) and every call in order, as text ("PopupWonMap _SOLO_ENDGAME_YOUWON",
// "notice _SOLO_INGAME_SAVED", "gotoLootWheel 3", "saveSlot" ...).
#include "brast/game/MapEndPopups.hpp"

#include <string>
#include <vector>

namespace test_support {

class RecordingMapEndPopups : public brast::game::MapEndPopups {
  public:
    void open(Popup popup) override {
        calls.push_back(popup.kind + " " + popup.text);
        MapEndPopups::open(std::move(popup));
    }
    void showNotice(const std::string& textKey) override { calls.push_back("notice " + textKey); }
    void showExampleDefense(int waveNumber) override {
        calls.push_back("GUIExampleDefense " + std::to_string(waveNumber));
    }
    void gotoLootWheel(int mapLevel) override {
        calls.push_back("gotoLootWheel " + std::to_string(mapLevel));
    }
    void gotoMainMenu() override { calls.push_back("gotoMainMenu"); }
    void gotoMultiLobby() override { calls.push_back("gotoMultiLobby"); }
    bool saveSlot() override {
        calls.push_back("saveSlot");
        return MapEndPopups::saveSlot();
    }

    std::vector<std::string> calls;
};

}  // namespace test_support

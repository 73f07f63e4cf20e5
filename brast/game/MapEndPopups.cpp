/*
 * Records popup and screen requests instead of showing them, and lets a map's end be answered from
 * code. Popups stay in the list once answered; answerOpen takes the newest unanswered one, so
 * stacked popups are answered from the top down.
 */
#include "brast/game/MapEndPopups.hpp"

#include "brast/game/AppFlowMgr.hpp"

namespace brast::game {

void MapEndPopups::open(Popup popup) {
    // Logged first, because the popup is moved from on the next line.
    calls.push_back(popup.kind + " " + popup.text);
    popups.push_back(std::move(popup));
}

void MapEndPopups::showNotice(const std::string& textKey) {
    calls.push_back("notice " + textKey);
}

void MapEndPopups::showExampleDefense(int waveNumber) {
    calls.push_back("GUIExampleDefense " + std::to_string(waveNumber));
}

void MapEndPopups::gotoLootWheel(int mapLevel) {
    calls.push_back("gotoLootWheel " + std::to_string(mapLevel));
}

void MapEndPopups::gotoMainMenu() {
    calls.push_back("gotoMainMenu");
}

void MapEndPopups::gotoMultiLobby() {
    calls.push_back("gotoMultiLobby");
}

bool MapEndPopups::saveSlot() {
    calls.push_back("saveSlot");
    auto* flow = AppFlowMgr::getCurrent();
    return flow && flow->saveSlot();
}

const MapEndPopups::Popup* MapEndPopups::openPopup() const {
    for (auto it = popups.rbegin(); it != popups.rend(); ++it)
        if (!it->answered) return &*it;
    return nullptr;
}

bool MapEndPopups::answerOpen(bool yes) {
    for (auto it = popups.rbegin(); it != popups.rend(); ++it) {
        if (it->answered) continue;
        // Marked before its action runs, so that an answerOpen made from within the action goes to
        // another popup.
        it->answered = true;
        // The action may open the next popup (and grow the list): run a copy.
        auto action = it->answer;
        if (action) action(yes);
        return true;
    }
    return false;
}

}  // namespace brast::game

#include "brast/game/MapEndPopups.hpp"

#include "brast/game/AppFlowMgr.hpp"
#include "brast/game/GameLinks.hpp"

namespace brast::game {

void MapEndPopups::open(Popup popup) {
    popups.push_back(std::move(popup));
}

void MapEndPopups::showNotice(const std::string& textKey) {
    (void)textKey;
}

void MapEndPopups::showExampleDefense(int waveNumber) {
    (void)waveNumber;
}

void MapEndPopups::gotoLootWheel(int mapLevel) {
    (void)mapLevel;
}

void MapEndPopups::gotoMainMenu() {}

void MapEndPopups::gotoMultiLobby() {}

bool MapEndPopups::saveSlot() {
    auto* flow = GameLinks::get().flow;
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
        it->answered = true;
        // The action may open the next popup (and grow the list): run a copy.
        auto action = it->answer;
        if (action) action(yes);
        return true;
    }
    return false;
}

}  // namespace brast::game

/*
 * Reads and writes one flag on the player reached through the current flow.
 */
#include "brast/gui/TipsSetting.hpp"

#include "brast/game/AppFlowMgr.hpp"
#include "brast/game/GameLinks.hpp"
#include "brast/game/HumanPlayer.hpp"

namespace brast::gui {

bool TipsSetting::on() {
    auto* flow = game::GameLinks::get().flow;
    const auto& player = flow ? flow->humanPlayer() : nullptr;
    // A missing flow counts like a missing player.
    return !player || player->showTooltips;
}

bool TipsSetting::set(bool value) {
    auto* flow = game::GameLinks::get().flow;
    const auto& player = flow ? flow->humanPlayer() : nullptr;
    // Returning here spares a save when nothing changes.
    if (!player || player->showTooltips == value) return false;
    player->showTooltips = value;
    flow->saveSlot();
    return true;
}

}  // namespace brast::gui

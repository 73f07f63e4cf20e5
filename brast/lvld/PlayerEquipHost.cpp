/*
 * Gives the equipment code the level of one player record, the current save slot and a way to save
 * items, while messages and developer notices go to the trace.
 */
#include "brast/lvld/PlayerEquipHost.hpp"

#include "brast/lvld/APlayer.hpp"
#include "db/GlobalSQLData.hpp"
#include "db/SaveContext.hpp"
#include "db/SlotPlayer.hpp"
#include "tools/MyTrace.hpp"

namespace brast::lvld {

int PlayerEquipHost::playerLevel() const {
    return player_.level();
}

std::int64_t PlayerEquipHost::gameId() const {
    return db::SaveContext::currentSlot();
}

void PlayerEquipHost::saveItems() {
    auto* data = db::GlobalSQLData::gI();
    const auto* slotPlayer = dynamic_cast<const db::SlotPlayer*>(&player_);
    // The address comparison limits saving to the record that is the current player; any other
    // record, or a missing data object, makes the call do nothing.
    if (data && slotPlayer && slotPlayer == db::SaveContext::currentPlayer())
        data->save(false, false, true, false);
}

void PlayerEquipHost::showMessage(const std::string& textKey, const std::string& titleKey) {
    tools::MyTrace::myTrace("PlayerEquipHost " + titleKey + " " + textKey);
}

void PlayerEquipHost::developerNotice(const std::string& text) {
    tools::MyTrace::myTrace("PlayerEquipHost " + text);
}

}  // namespace brast::lvld

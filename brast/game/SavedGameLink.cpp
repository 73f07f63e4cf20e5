/*
 * Passes saved-game text between the two optional callbacks and the database. Both store methods
 * need an open database with a current slot and otherwise drop the text; the callbacks are checked
 * before each call.
 */
#include "brast/game/SavedGameLink.hpp"

#include "db/GlobalSQLData.hpp"

namespace brast::game {

std::optional<std::string> SavedGameLink::screenData() {
    if (!writeText) return std::nullopt;
    return writeText();
}

void SavedGameLink::storeSavedGame(const std::optional<std::string>& text) {
    auto* data = db::GlobalSQLData::gI();
    if (data && data->currentSlot()) data->setSavedGame(text);
}

void SavedGameLink::storeDevGame(const std::string& text) {
    auto* data = db::GlobalSQLData::gI();
    if (data && data->currentSlot()) data->setSavedGameDev(text);
}

void SavedGameLink::restore(const std::string& text) {
    if (restoreText) restoreText(text);
}

}  // namespace brast::game

/*
 * Merges a server row into the record, one key at a time, for the first fill and for later
 * refreshes alike.
 */
#include "brast/multiplayer/PlayerRecord.hpp"

#include "brast/multiplayer/RowFields.hpp"

namespace brast::multiplayer {

// Each key is spelled as its member; a field added to the class needs its own line here to be
// filled.
void PlayerRecord::update(const nlohmann::json& row) {
    RowFields::read(row, "id", id);
    RowFields::read(row, "name", name);
    RowFields::read(row, "level", level);
    RowFields::read(row, "ilevel", ilevel);
    RowFields::read(row, "lastPing", lastPing);
    RowFields::read(row, "lastLogin", lastLogin);
    RowFields::read(row, "m_win", m_win);
    RowFields::read(row, "m_loss", m_loss);
    RowFields::read(row, "m_draw", m_draw);
    RowFields::read(row, "m_error", m_error);
    RowFields::read(row, "elo", elo);
    RowFields::read(row, "eloMax", eloMax);
    RowFields::read(row, "rewardsMulti", rewardsMulti);
}

}  // namespace brast::multiplayer

/*
 * Turns the state of a battle into text and hashes that text, so two battles can be compared
 * through one string. Each player gives a header line and then its sprite lines, and the living
 * monsters follow after the last player. The order of these lists is part of the hash.
 */
#include "brast/game/BattleDigest.hpp"

#include "brast/lvld/APlayer.hpp"
#include "brast/lvld/sprites/ABuilding.hpp"
#include "brast/lvld/sprites/monsters/AMonster.hpp"
#include "utils/Sha256.hpp"

#include <cstdio>

namespace brast::game {

namespace {
// Doubles enter the text with six decimals, so 1.5 becomes "1.500000". A result longer than 63
// characters is cut to fit the buffer.
std::string fixed(double v) {
    char buf[64];
    std::snprintf(buf, sizeof buf, "%.6f", v);
    return buf;
}

// The casts are tested one after the other, not as alternatives, so a sprite of several of these
// types gets the parts of each.
std::string spriteLine(lvld::sprites::ASprite& s) {
    std::string line = s.className();
    if (auto* cellSprite = dynamic_cast<lvld::sprites::ACellSprite*>(&s))
        line += " " + std::to_string(cellSprite->cellI()) + " " + std::to_string(cellSprite->cellJ());
    if (auto* building = dynamic_cast<lvld::sprites::ABuilding*>(&s))
        line += " lv" + std::to_string(building->level) + " in" + std::to_string(building->branch) + " dmg " +
                fixed(building->damageDealt);
    if (auto* monster = dynamic_cast<lvld::sprites::monsters::AMonster*>(&s))
        line += " at " + fixed(s.x()) + " " + fixed(s.y()) + " hp " + fixed(monster->hp());
    return line + "\n";
}
}  // namespace

std::string BattleDigest::stateText(const std::vector<std::shared_ptr<lvld::APlayer>>& players) {
    std::string text;
    for (const auto& player : players) {
        if (!player) continue;
        text += "player " + std::to_string(player->wood()) + " " + std::to_string(player->livesLeft) + "\n";
        for (const auto& s : player->sprites()) text += spriteLine(*s);
    }
    for (const auto& monster : lvld::sprites::monsters::AMonster::livingMonsters())
        text += spriteLine(*monster);
    return text;
}

std::string BattleDigest::digest(const std::vector<std::shared_ptr<lvld::APlayer>>& players) {
    return utils::sha256Hex(stateText(players));
}

}  // namespace brast::game

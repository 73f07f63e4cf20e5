/*
 * Merges the server's match rows into a two-sided record, and tells which side a tag names,
 * whether a row's numbers are plausible and whether the match is over. update does no range check
 * itself, so a row from the server has to pass rangeFault first. Both build the per-side keys by
 * adding the tag to a base name, as in livesLeft2 for the second side.
 */
#include "brast/multiplayer/MatchRecord.hpp"

#include "brast/multiplayer/RowFields.hpp"
#include "tools/Assert.hpp"

namespace brast::multiplayer {

// Tag "2" gives index 1 and tag "1" index 0; other text is raised as an error that names it.
MatchRecord::Side& MatchRecord::side(const std::string& tag) {
    if (tag != "1" && tag != "2") tools::Assert::raise("MatchRecord::side bad tag " + tag, 1);
    return sides[tag == "2" ? 1 : 0];
}

const MatchRecord::Side& MatchRecord::side(const std::string& tag) const {
    // Dropping const is sound here because the other overload changes nothing; both share one tag
    // check.
    return const_cast<MatchRecord*>(this)->side(tag);
}

void MatchRecord::update(const nlohmann::json& row) {
    RowFields::read(row, "mid", mid);
    RowFields::read(row, "gameType", gameType);
    RowFields::read(row, "mapId", mapId);
    RowFields::read(row, "since", since);
    RowFields::read(row, "endResult", endResult);
    RowFields::read(row, "endLog", endLog);
    RowFields::read(row, "endTime", endTime);
    RowFields::readFlag(row, "modeVisible", modeVisible);
    RowFields::readFlag(row, "modeSpeedX2", modeSpeedX2);
    RowFields::readFlag(row, "modeQuickGame", modeQuickGame);
    for (int i = 0; i < 2; ++i) {
        const std::string t = std::to_string(i + 1);
        // The string returned lives until the end of the read call it is built in, so its c_str()
        // stays valid there.
        auto k = [&](const char* base) { return std::string(base) + t; };
        Side& s = sides[static_cast<std::size_t>(i)];
        RowFields::read(row, k("jid").c_str(), s.jid);
        RowFields::read(row, k("name").c_str(), s.name);
        RowFields::read(row, k("waveReady").c_str(), s.waveReady);
        RowFields::read(row, k("livesLeft").c_str(), s.livesLeft);
        RowFields::read(row, k("wood").c_str(), s.wood);
        RowFields::read(row, k("lastcheck").c_str(), s.lastcheck);
        RowFields::read(row, k("sendMonsters").c_str(), s.sendMonsters);
        RowFields::read(row, k("screenData").c_str(), s.screenData);
        RowFields::read(row, k("endReason").c_str(), s.endReason);
        RowFields::read(row, k("oldElo").c_str(), s.oldElo);
        RowFields::read(row, k("endEloChange").c_str(), s.endEloChange);
        RowFields::readFlag(row, k("isBot").c_str(), s.isBot);
    }
}

// Stops at the first fault. An absent key passes, since a row may be partial, but a present value
// that does not read as an integer is a fault: waveReady1 of -2 gives "waveReady1 out of range:
// -2".
std::optional<std::string> MatchRecord::rangeFault(const nlohmann::json& row) {
    if (!row.is_object()) return "not a row";
    struct Bound {
        const char* base;
        std::int64_t lo, hi;
    };
    static constexpr Bound bounds[] = {
        {"livesLeft", 0, MAX_LIVES}, {"wood", 0, MAX_GOLD}, {"waveReady", -1, MAX_STEP}};
    for (const auto& b : bounds) {
        for (const char* t : {"1", "2"}) {
            const std::string key = std::string(b.base) + t;
            auto it = row.find(key);
            if (it == row.end()) continue;
            auto v = RowFields::integer(*it);
            if (!v || *v < b.lo || *v > b.hi) return key + " out of range: " + it->dump();
        }
    }
    if (auto it = row.find("mid"); it != row.end()) {
        auto v = RowFields::integer(*it);
        if (!v || *v <= 0) return "mid out of range: " + it->dump();
    }
    return std::nullopt;
}

std::optional<std::string> MatchRecord::result() const {
    // The text "null" counts as no result, like an empty one.
    if (endResult.empty() || endResult == "null") return std::nullopt;
    return endResult;
}

}  // namespace brast::multiplayer

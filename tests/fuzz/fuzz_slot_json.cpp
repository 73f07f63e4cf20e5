// ctest-label: fuzz
// The JSON columns of a save slot row (maps_done, monstersKilled, free_showpaths), cut from the fuzzed
// bytes at NUL bytes, as the slot player takes them. A row whose text is not a JSON object is refused with
// std::runtime_error and changes nothing; an accepted one is saved back as text that reads the same.
#include <stdexcept>
#include <string>

#include "db/ASlotRow.hpp"
#include "db/SlotPlayer.hpp"
#include "tests/fuzz/FuzzCheck.hpp"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const auto parts = fuzz::split(fuzz::text(data, size), '\0', 3);
    db::ASlotRow row;
    const char* columns[] = {"maps_done", "monstersKilled", "free_showpaths"};
    for (std::size_t i = 0; i < parts.size(); ++i) row.set(columns[i], std::string(parts[i]));
    db::SlotPlayer player;
    player.mapsDone["map_1"] = 1;
    const db::SlotPlayer::Json before = player.mapsDone;
    try {
        player.loadFromSlotRow(row);
    } catch (const std::runtime_error&) {
        fuzz::check(
            player.mapsDone == before && player.monstersKilled.empty() && player.freeShowpaths.empty(),
            "a refused row changes the player");
        return 0;
    }
    for (const auto* j : {&player.mapsDone, &player.monstersKilled, &player.freeShowpaths})
        fuzz::check(j->is_object(), "a slot column is not a JSON object");
    // What the slot table stores is read again as the same values.
    db::ASlotRow saved;
    saved.set("maps_done", player.mapsDoneText());
    saved.set("monstersKilled", player.monstersKilledText());
    saved.set("free_showpaths", player.freeShowpathsText());
    db::SlotPlayer again;
    again.loadFromSlotRow(saved);
    fuzz::check(again.mapsDone == player.mapsDone && again.monstersKilled == player.monstersKilled &&
                    again.freeShowpaths == player.freeShowpaths,
                "slot columns do not round-trip");
    return 0;
}

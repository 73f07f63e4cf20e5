/*
 * Looks up the campaign maps and starts them. A lookup brings an id or name down to its bare
 * number and searches MAPS() for it; the row found gives levels, wave counts, monster bonus and
 * music, and a missing row leads to a fallback or to -1. Whether a map can be played is a separate
 * question, answered from the list of authored maps. launchMap, startMap and resumeSavedGame put
 * that question before they hand ids, level, saved text and difficulty to the MapOpener. The
 * tables are function-local statics, built at first use and constant afterwards, so the functions
 * share no changing state.
 */
#include "brast/game/MapsCatalog.hpp"

#include "brast/game/MapOpener.hpp"
#include "brast/game/ScreenData.hpp"
#include "brast/parseid/SymbolCatalogue.hpp"
#include "brast/rules/MathGdrValues.hpp"
#include "platform/events/ErrorLog.hpp"
#include "tools/Assert.hpp"

#include <algorithm>
#include <charconv>
#include <map>
#include <stdexcept>

namespace brast::game {

namespace {

// The id functions below work with the length of this prefix: they cut that many characters off
// and, numberOf apart, do not compare them. A caller must therefore pass a full class id to
// getMapIndex, getMapName, getMapLevelById and musicOf, not a bare number or a "Map_" name; the
// functions that go through numberOf take all three forms.
constexpr std::string_view kPrefix = MapsCatalog::MAP_CLASS_PREFIX;
// getMapBgClassName puts this in front of a number and getMapBgFlaGfxName cuts the same length off
// again, so the two stay in step through this one constant.
constexpr std::string_view kBgPrefix = MapsCatalog::MAP_BG_CLASS_PREFIX;

// The integer of a map number; -1 when it is not one.
int numberValue(std::string_view number) {
    int v = -1;
    // from_chars works on a pointer range, which suits a string_view that may not end in a zero.
    // It accepts neither leading spaces nor a plus sign, and it ignores the locale.
    auto r = std::from_chars(number.data(), number.data() + number.size(), v);
    // Both tests are needed: ec catches text without digits or a value too big for int, and the
    // pointer test catches characters left over. So "58" gives 58, while "" and "58a" give -1. A
    // minus sign is accepted, "-3" giving -3, which is why callers test for below 0 or take the
    // larger of the result and 0 instead of comparing with -1.
    return r.ec == std::errc() && r.ptr == number.data() + number.size() ? v : -1;
}

// The help layouts, as saved-game texts, by map name.
const std::map<std::string, std::vector<std::string>, std::less<>>& helpLayouts() {
    // Writes the fixed start of a layout so that the entries below state only the map, the wave,
    // the gold and the time. head("Map_19", 4, 41, "1420220892") gives
    // "10$Map_19$4$0$41$0$0$0$0$1420220892". It ends without a "$" because each record that
    // follows brings its own. The map name is repeated in the text and in the key of the entry,
    // and the two must agree.
    const auto head = [](const char* map, int wave, int gold, const char* time) {
        // The std::string around the first literal is what makes the + signs join text; two plain
        // literals cannot be added. The order and number of the "$" fields are part of the format,
        // so a field added or dropped here shifts what follows in every layout.
        return std::string("10$") + map + "$" + std::to_string(wave) + "$0$" + std::to_string(gold) +
               "$0$0$0$0$" + time;
    };
    // Built once, at the first call, and then only read. std::less<> lets find take a string_view
    // without making a std::string first. Within an entry the order of the texts is the index
    // callers ask for, here by rising wave: "Map_6" holds waves 1, 4 and 8 at indices 0, 1 and 2.
    // The literals of one layout stand side by side and are joined by the language; a comma
    // between two records would start a new layout and shift the indices after it. Each text ends
    // with "£" and a JSON object, "{}" when it has no entries.
    static const std::map<std::string, std::vector<std::string>, std::less<>> layouts = {
        // The gate across the first leg and the fence of the bends, then Archers and Footmen beside the two
        // last legs.
        {"Map_19",
         {head("Map_19", 4, 41, "1420220892") +
          "$Wall1 Wall_wall1 Wall_wall1 mi12 mj1 0 0 lv0 in0"
          "$Wall1 Wall_wall1 Wall_wall1 mi12 mj2 0 0 lv0 in0"
          "$Wall1 Wall_wall1 Wall_wall1 mi12 mj3 0 0 lv0 in0"
          "$Wall1 Wall_wall1 Wall_wall1 mi12 mj4 0 0 lv0 in0"
          "$Wall1 Wall_wall1 Wall_wall1 mi17 mj6 0 0 lv0 in0"
          "$Wall1 Wall_wall1 Wall_wall1 mi17 mj7 0 0 lv0 in0"
          "$Wall1 Wall_wall1 Wall_wall1 mi17 mj8 0 0 lv0 in0"
          "$Wall1 Wall_wall1 Wall_wall1 mi17 mj9 0 0 lv0 in0"
          "$Wall1 Wall_wall1 Wall_wall1 mi2 mj7 0 0 lv0 in0"
          "$Wall1 Wall_wall1 Wall_wall1 mi2 mj8 0 0 lv0 in0"
          "$Wall1 Wall_wall1 Wall_wall1 mi2 mj9 0 0 lv0 in0"
          "$Wall1 Wall_wall1 Wall_wall1 mi2 mj10 0 0 lv0 in0"
          "$Wall1 Wall_wall1 Wall_wall1 mi2 mj11 0 0 lv0 in0"
          "$Wall1 Wall_wall1 Wall_wall1 mi2 mj12 0 0 lv0 in0"
          "$TowerArcher1 monster.Archer2 monster.Archer1 mi6 mj12 1 1 lv1 in0"
          "$TowerFootman1 monster.Fantassin1 monster.Fantassin1 mi9 mj14 1 1 lv0 in0"
          "$TowerArcher1 monster.Archer2 monster.Archer1 mi12 mj12 1 1 lv1 in0"
          "$TowerFootman1 monster.Fantassin1 monster.Fantassin1 mi15 mj14 1 1 lv0 in0"
          "$TowerArcher1 monster.Archer1 monster.Archer1 mi15 mj9 1 1 lv0 in0"
          "£{\"SkullRed\":16,\"Skeleton\":5}"}},
        // The walls of the first bend, then a defence that grows from the last legs up to the gate.
        {"Map_58",
         {head("Map_58", 4, 9, "1420221301") +
              "$Wall1 Wall_wall1 Wall_wall1 mi18 mj3 0 0 lv0 in0"
              "$Wall1 Wall_wall1 Wall_wall1 mi18 mj4 0 0 lv0 in0"
              "$Wall1 Wall_wall1 Wall_wall1 mi18 mj5 0 0 lv0 in0"
              "$TowerArcher1 monster.Archer2 monster.Archer1 mi8 mj13 1 1 lv1 in0"
              "$TowerFootman1 monster.Fantassin1 monster.Fantassin1 mi12 mj15 1 1 lv0 in0"
              "$TowerArcher1 monster.Archer1 monster.Archer1 mi14 mj13 1 1 lv0 in0"
              "$TowerFootman1 monster.Fantassin1 monster.Fantassin1 mi5 mj15 1 1 lv0 in0"
              "$TowerArcher1 monster.Archer1 monster.Archer1 mi10 mj11 1 1 lv0 in0"
              "$TowerFootman1 monster.Fantassin1 monster.Fantassin1 mi6 mj9 1 1 lv0 in0"
              "$TowerArcher1 monster.Archer1 monster.Archer1 mi12 mj7 1 1 lv0 in0"
              "$TowerFootman1 monster.Fantassin1 monster.Fantassin1 mi8 mj5 1 1 lv0 in0"
              "$TowerArcher1 monster.Archer1 monster.Archer1 mi13 mj3 1 1 lv0 in0"
              "$TowerArcher1 monster.Archer1 monster.Archer1 mi16 mj11 1 1 lv0 in0"
              "$TowerMage1 monster.Mage1 monster.Mage1 mi4 mj7 1 1 lv0 in0"
              "£{\"SkullRed\":8,\"Skeleton1Leg\":11,\"SkullBlue\":5}",
          head("Map_58", 5, 81, "1420221477") +
              "$Wall1 Wall_wall1 Wall_wall1 mi18 mj3 0 0 lv0 in0"
              "$Wall1 Wall_wall1 Wall_wall1 mi18 mj4 0 0 lv0 in0"
              "$Wall1 Wall_wall1 Wall_wall1 mi18 mj5 0 0 lv0 in0"
              "$TowerArcher1 monster.Archer2 monster.Archer1 mi8 mj13 1 1 lv1 in0"
              "$TowerFootman1 monster.Fantassin2 monster.Fantassin1 mi12 mj15 1 1 lv1 in0"
              "$TowerArcher1 monster.Archer2 monster.Archer1 mi14 mj13 1 1 lv1 in0"
              "$TowerFootman1 monster.Fantassin1 monster.Fantassin1 mi5 mj15 1 1 lv0 in0"
              "$TowerArcher1 monster.Archer1 monster.Archer1 mi10 mj11 1 1 lv0 in0"
              "$TowerFootman1 monster.Fantassin1 monster.Fantassin1 mi6 mj9 1 1 lv0 in0"
              "$TowerArcher1 monster.Archer1 monster.Archer1 mi12 mj7 1 1 lv0 in0"
              "$TowerFootman1 monster.Fantassin1 monster.Fantassin1 mi8 mj5 1 1 lv0 in0"
              "$TowerArcher1 monster.Archer1 monster.Archer1 mi13 mj3 1 1 lv0 in0"
              "$TowerArcher1 monster.Archer1 monster.Archer1 mi16 mj11 1 1 lv0 in0"
              "$TowerMage1 monster.Mage1 monster.Mage1 mi4 mj7 1 1 lv0 in0"
              "$TowerFootman1 monster.Fantassin1 monster.Fantassin1 mi10 mj1 1 1 lv0 in0"
              "$TowerMage1 monster.Mage1 monster.Mage1 mi15 mj5 1 1 lv0 in0"
              "$TowerArcher1 monster.Archer1 monster.Archer1 mi3 mj9 1 1 lv0 in0"
              "$TowerArcher1 monster.Archer1 monster.Archer1 mi10 mj9 1 1 lv0 in0"
              "$TowerMage1 monster.Mage1 monster.Mage1 mi7 mj3 1 1 lv0 in0"
              "£{\"SkullRed\":14,\"Skeleton1Leg\":21,\"SkullBlue\":7}",
          head("Map_58", 6, 87, "1420221620") +
              "$Wall1 Wall_wall1 Wall_wall1 mi18 mj3 0 0 lv0 in0"
              "$Wall1 Wall_wall1 Wall_wall1 mi18 mj4 0 0 lv0 in0"
              "$Wall1 Wall_wall1 Wall_wall1 mi18 mj5 0 0 lv0 in0"
              "$TowerArcher3a monster.Archer3a monster.Archer1 mi8 mj13 1 1 lv2 in0"
              "$TowerFootman1 monster.Fantassin2 monster.Fantassin1 mi12 mj15 1 1 lv1 in0"
              "$TowerArcher1 monster.Archer2 monster.Archer1 mi14 mj13 1 1 lv1 in0"
              "$TowerFootman1 monster.Fantassin1 monster.Fantassin1 mi5 mj15 1 1 lv0 in0"
              "$TowerArcher1 monster.Archer2 monster.Archer1 mi10 mj11 1 1 lv1 in0"
              "$TowerFootman1 monster.Fantassin1 monster.Fantassin1 mi6 mj9 1 1 lv0 in0"
              "$TowerArcher1 monster.Archer1 monster.Archer1 mi12 mj7 1 1 lv0 in0"
              "$TowerFootman1 monster.Fantassin1 monster.Fantassin1 mi8 mj5 1 1 lv0 in0"
              "$TowerArcher1 monster.Archer1 monster.Archer1 mi13 mj3 1 1 lv0 in0"
              "$TowerArcher1 monster.Archer2 monster.Archer1 mi16 mj11 1 1 lv1 in0"
              "$TowerMage1 monster.Mage2 monster.Mage1 mi4 mj7 1 1 lv1 in0"
              "$TowerFootman1 monster.Fantassin1 monster.Fantassin1 mi10 mj1 1 1 lv0 in0"
              "$TowerMage1 monster.Mage1 monster.Mage1 mi15 mj5 1 1 lv0 in0"
              "$TowerArcher1 monster.Archer1 monster.Archer1 mi3 mj9 1 1 lv0 in0"
              "$TowerArcher1 monster.Archer1 monster.Archer1 mi10 mj9 1 1 lv0 in0"
              "$TowerMage1 monster.Mage1 monster.Mage1 mi7 mj3 1 1 lv0 in0"
              "$TowerArcher1 monster.Archer1 monster.Archer1 mi16 mj7 1 1 lv0 in0"
              "$TowerFootman1 monster.Fantassin1 monster.Fantassin1 mi4 mj11 1 1 lv0 in0"
              "£{\"SkullRed\":14,\"Skeleton1Leg\":32,\"SkullBlue\":10}"}},
        // Fences of walls along the roads, then towers where they cover most road; each layout
        // keeps the previous one, some towers upgraded.
        {"Map_6",
         {head("Map_6", 1, 32, "1376497112") +
              "$TowerArcher1 monster.Archer1 monster.Archer1 mi2 mj2 0 0 lv0 in0"
              "$Wall1 Wall_wall1 Wall_wall1 mi2 mj4 0 0 lv0 in0"
              "$Wall1 Wall_wall1 Wall_wall1 mi3 mj4 0 0 lv0 in0"
              "$TowerMage1 monster.Mage1 monster.Mage1 mi4 mj2 0 0 lv0 in0"
              "$Wall1 Wall_wall1 Wall_wall1 mi4 mj4 0 0 lv0 in0"
              "$Wall1 Wall_wall1 Wall_wall1 mi5 mj4 0 0 lv0 in0"
              "$TowerMage1 monster.Mage2 monster.Mage1 mi6 mj2 0 0 lv1 in0"
              "$Wall1 Wall_wall1 Wall_wall1 mi6 mj4 0 0 lv0 in0"
              "$Wall1 Wall_wall1 Wall_wall1 mi7 mj4 0 0 lv0 in0"
              "$TowerArcher1 monster.Archer2 monster.Archer1 mi8 mj2 0 0 lv1 in0"
              "$Wall1 Wall_wall1 Wall_wall1 mi8 mj4 0 0 lv0 in0"
              "$TowerFootman1 monster.Fantassin2 monster.Fantassin1 mi9 mj4 0 0 lv1 in0"
              "$TowerArcher1 monster.Archer2 monster.Archer1 mi10 mj2 0 0 lv1 in0"
              "$Wall1 Wall_wall1 Wall_wall1 mi10 mj10 0 0 lv0 in0"
              "$Wall1 Wall_wall1 Wall_wall1 mi10 mj11 0 0 lv0 in0"
              "$Wall1 Wall_wall1 Wall_wall1 mi10 mj12 0 0 lv0 in0"
              "$Wall1 Wall_wall1 Wall_wall1 mi11 mj12 0 0 lv0 in0"
              "$Wall1 Wall_wall1 Wall_wall1 mi12 mj2 0 0 lv0 in0"
              "$Wall1 Wall_wall1 Wall_wall1 mi12 mj3 0 0 lv0 in0"
              "$Wall1 Wall_wall1 Wall_wall1 mi12 mj4 0 0 lv0 in0"
              "$Wall1 Wall_wall1 Wall_wall1 mi12 mj5 0 0 lv0 in0"
              "$TowerFootman1 monster.Fantassin1 monster.Fantassin1 mi12 mj9 0 0 lv0 in0"
              "$Wall1 Wall_wall1 Wall_wall1 mi12 mj12 0 0 lv0 in0"
              "$Wall1 Wall_wall1 Wall_wall1 mi13 mj12 0 0 lv0 in0"
              "$Wall1 Wall_wall1 Wall_wall1 mi14 mj10 0 0 lv0 in0"
              "$Wall1 Wall_wall1 Wall_wall1 mi14 mj12 0 0 lv0 in0"
              "$Wall1 Wall_wall1 Wall_wall1 mi15 mj10 0 0 lv0 in0"
              "$Wall1 Wall_wall1 Wall_wall1 mi15 mj12 0 0 lv0 in0"
              "$TowerArcher1 monster.Archer1 monster.Archer1 mi10 mj8 1 1 lv0 in0"
              "$TowerFootman1 monster.Fantassin1 monster.Fantassin1 mi12 mj7 1 1 lv0 in0"
              "$TowerMage1 monster.Mage1 monster.Mage1 mi17 mj12 1 1 lv0 in0"
              "$TowerArcher1 monster.Archer1 monster.Archer1 mi3 mj1 1 1 lv0 in0"
              "$TowerFootman1 monster.Fantassin1 monster.Fantassin1 mi9 mj5 1 1 lv0 in0"
              "£{}",
          head("Map_6", 4, 23, "1376497498") +
              "$TowerArcher1 monster.Archer1 monster.Archer1 mi2 mj2 0 0 lv0 in0"
              "$Wall1 Wall_wall1 Wall_wall1 mi2 mj4 0 0 lv0 in0"
              "$Wall1 Wall_wall1 Wall_wall1 mi3 mj4 0 0 lv0 in0"
              "$TowerMage1 monster.Mage1 monster.Mage1 mi4 mj2 0 0 lv0 in0"
              "$Wall1 Wall_wall1 Wall_wall1 mi4 mj4 0 0 lv0 in0"
              "$Wall1 Wall_wall1 Wall_wall1 mi5 mj4 0 0 lv0 in0"
              "$TowerMage1 monster.Mage2 monster.Mage1 mi6 mj2 0 0 lv1 in0"
              "$Wall1 Wall_wall1 Wall_wall1 mi6 mj4 0 0 lv0 in0"
              "$Wall1 Wall_wall1 Wall_wall1 mi7 mj4 0 0 lv0 in0"
              "$TowerArcher1 monster.Archer2 monster.Archer1 mi8 mj2 0 0 lv1 in0"
              "$Wall1 Wall_wall1 Wall_wall1 mi8 mj4 0 0 lv0 in0"
              "$TowerFootman1 monster.Fantassin2 monster.Fantassin1 mi9 mj4 0 0 lv1 in0"
              "$TowerArcher1 monster.Archer2 monster.Archer1 mi10 mj2 0 0 lv1 in0"
              "$Wall1 Wall_wall1 Wall_wall1 mi10 mj10 0 0 lv0 in0"
              "$Wall1 Wall_wall1 Wall_wall1 mi10 mj11 0 0 lv0 in0"
              "$Wall1 Wall_wall1 Wall_wall1 mi10 mj12 0 0 lv0 in0"
              "$Wall1 Wall_wall1 Wall_wall1 mi11 mj12 0 0 lv0 in0"
              "$Wall1 Wall_wall1 Wall_wall1 mi12 mj2 0 0 lv0 in0"
              "$Wall1 Wall_wall1 Wall_wall1 mi12 mj3 0 0 lv0 in0"
              "$Wall1 Wall_wall1 Wall_wall1 mi12 mj4 0 0 lv0 in0"
              "$Wall1 Wall_wall1 Wall_wall1 mi12 mj5 0 0 lv0 in0"
              "$TowerFootman1 monster.Fantassin1 monster.Fantassin1 mi12 mj9 0 0 lv0 in0"
              "$Wall1 Wall_wall1 Wall_wall1 mi12 mj12 0 0 lv0 in0"
              "$Wall1 Wall_wall1 Wall_wall1 mi13 mj12 0 0 lv0 in0"
              "$Wall1 Wall_wall1 Wall_wall1 mi14 mj10 0 0 lv0 in0"
              "$Wall1 Wall_wall1 Wall_wall1 mi14 mj12 0 0 lv0 in0"
              "$Wall1 Wall_wall1 Wall_wall1 mi15 mj10 0 0 lv0 in0"
              "$Wall1 Wall_wall1 Wall_wall1 mi15 mj12 0 0 lv0 in0"
              "$TowerArcher1 monster.Archer2 monster.Archer1 mi10 mj8 1 1 lv1 in0"
              "$TowerFootman1 monster.Fantassin1 monster.Fantassin1 mi12 mj7 1 1 lv0 in0"
              "$TowerMage1 monster.Mage1 monster.Mage1 mi17 mj12 1 1 lv0 in0"
              "$TowerArcher1 monster.Archer1 monster.Archer1 mi3 mj1 1 1 lv0 in0"
              "$TowerFootman1 monster.Fantassin1 monster.Fantassin1 mi9 mj5 1 1 lv0 in0"
              "$TowerMage1 monster.Mage1 monster.Mage1 mi11 mj1 1 1 lv0 in0"
              "$TowerArcher1 monster.Archer1 monster.Archer1 mi13 mj9 1 1 lv0 in0"
              "£{\"SkullRed\":5,\"Skeleton1Leg\":12}",
          head("Map_6", 8, 84, "1376498004") +
              "$TowerArcher1 monster.Archer1 monster.Archer1 mi2 mj2 0 0 lv0 in0"
              "$Wall1 Wall_wall1 Wall_wall1 mi2 mj4 0 0 lv0 in0"
              "$Wall1 Wall_wall1 Wall_wall1 mi3 mj4 0 0 lv0 in0"
              "$TowerMage1 monster.Mage1 monster.Mage1 mi4 mj2 0 0 lv0 in0"
              "$Wall1 Wall_wall1 Wall_wall1 mi4 mj4 0 0 lv0 in0"
              "$Wall1 Wall_wall1 Wall_wall1 mi5 mj4 0 0 lv0 in0"
              "$TowerMage1 monster.Mage2 monster.Mage1 mi6 mj2 0 0 lv1 in0"
              "$Wall1 Wall_wall1 Wall_wall1 mi6 mj4 0 0 lv0 in0"
              "$Wall1 Wall_wall1 Wall_wall1 mi7 mj4 0 0 lv0 in0"
              "$TowerArcher1 monster.Archer2 monster.Archer1 mi8 mj2 0 0 lv1 in0"
              "$Wall1 Wall_wall1 Wall_wall1 mi8 mj4 0 0 lv0 in0"
              "$TowerFootman1 monster.Fantassin2 monster.Fantassin1 mi9 mj4 0 0 lv1 in0"
              "$TowerArcher1 monster.Archer2 monster.Archer1 mi10 mj2 0 0 lv1 in0"
              "$Wall1 Wall_wall1 Wall_wall1 mi10 mj10 0 0 lv0 in0"
              "$Wall1 Wall_wall1 Wall_wall1 mi10 mj11 0 0 lv0 in0"
              "$Wall1 Wall_wall1 Wall_wall1 mi10 mj12 0 0 lv0 in0"
              "$Wall1 Wall_wall1 Wall_wall1 mi11 mj12 0 0 lv0 in0"
              "$Wall1 Wall_wall1 Wall_wall1 mi12 mj2 0 0 lv0 in0"
              "$Wall1 Wall_wall1 Wall_wall1 mi12 mj3 0 0 lv0 in0"
              "$Wall1 Wall_wall1 Wall_wall1 mi12 mj4 0 0 lv0 in0"
              "$Wall1 Wall_wall1 Wall_wall1 mi12 mj5 0 0 lv0 in0"
              "$TowerFootman1 monster.Fantassin1 monster.Fantassin1 mi12 mj9 0 0 lv0 in0"
              "$Wall1 Wall_wall1 Wall_wall1 mi12 mj12 0 0 lv0 in0"
              "$Wall1 Wall_wall1 Wall_wall1 mi13 mj12 0 0 lv0 in0"
              "$Wall1 Wall_wall1 Wall_wall1 mi14 mj10 0 0 lv0 in0"
              "$Wall1 Wall_wall1 Wall_wall1 mi14 mj12 0 0 lv0 in0"
              "$Wall1 Wall_wall1 Wall_wall1 mi15 mj10 0 0 lv0 in0"
              "$Wall1 Wall_wall1 Wall_wall1 mi15 mj12 0 0 lv0 in0"
              "$TowerArcher1 monster.Archer2 monster.Archer1 mi10 mj8 1 1 lv1 in0"
              "$TowerFootman1 monster.Fantassin2 monster.Fantassin1 mi12 mj7 1 1 lv1 in0"
              "$TowerMage1 monster.Mage2 monster.Mage1 mi17 mj12 1 1 lv1 in0"
              "$TowerArcher1 monster.Archer1 monster.Archer1 mi3 mj1 1 1 lv0 in0"
              "$TowerFootman1 monster.Fantassin1 monster.Fantassin1 mi9 mj5 1 1 lv0 in0"
              "$TowerMage1 monster.Mage1 monster.Mage1 mi11 mj1 1 1 lv0 in0"
              "$TowerArcher1 monster.Archer1 monster.Archer1 mi13 mj9 1 1 lv0 in0"
              "$TowerFootman1 monster.Fantassin1 monster.Fantassin1 mi1 mj1 1 1 lv0 in0"
              "$TowerMage1 monster.Mage1 monster.Mage1 mi1 mj5 1 1 lv0 in0"
              "$TowerArcher1 monster.Archer1 monster.Archer1 mi2 mj1 1 1 lv0 in0"
              "£{\"Skeleton1Leg\":26,\"SkullRed\":5,\"SkullBlue\":3,\"Skeleton\":1,\"SkullVelo\":15}"}},
        {"Map_1",
         {head("Map_1", 1, 2, "1376499311") +
              "$Wall1 Wall_wall1 Wall_wall1 mi2 mj6 0 0 lv0 in0"
              "$Wall1 Wall_wall1 Wall_wall1 mi2 mj13 0 0 lv0 in0"
              "$Wall1 Wall_wall1 Wall_wall1 mi3 mj6 0 0 lv0 in0"
              "$Wall1 Wall_wall1 Wall_wall1 mi3 mj13 0 0 lv0 in0"
              "$Wall1 Wall_wall1 Wall_wall1 mi4 mj6 0 0 lv0 in0"
              "$TowerMage1 monster.Mage2 monster.Mage1 mi4 mj8 0 0 lv1 in0"
              "$TowerFootman1 monster.Fantassin2 monster.Fantassin1 mi4 mj11 0 0 lv1 in0"
              "$Wall1 Wall_wall1 Wall_wall1 mi4 mj13 0 0 lv0 in0"
              "$Wall1 Wall_wall1 Wall_wall1 mi5 mj6 0 0 lv0 in0"
              "$Wall1 Wall_wall1 Wall_wall1 mi5 mj11 0 0 lv0 in0"
              "$Wall1 Wall_wall1 Wall_wall1 mi5 mj13 0 0 lv0 in0"
              "$TowerArcher1 monster.Archer2 monster.Archer1 mi6 mj3 0 0 lv1 in0"
              "$TowerMage1 monster.Mage1 monster.Mage1 mi6 mj6 0 0 lv0 in0"
              "$Wall1 Wall_wall1 Wall_wall1 mi6 mj11 0 0 lv0 in0"
              "$Wall1 Wall_wall1 Wall_wall1 mi6 mj13 0 0 lv0 in0"
              "$Wall1 Wall_wall1 Wall_wall1 mi7 mj11 0 0 lv0 in0"
              "$Wall1 Wall_wall1 Wall_wall1 mi7 mj13 0 0 lv0 in0"
              "$Wall1 Wall_wall1 Wall_wall1 mi8 mj11 0 0 lv0 in0"
              "$Wall1 Wall_wall1 Wall_wall1 mi8 mj13 0 0 lv0 in0"
              "$Wall1 Wall_wall1 Wall_wall1 mi9 mj11 0 0 lv0 in0"
              "$Wall1 Wall_wall1 Wall_wall1 mi9 mj13 0 0 lv0 in0"
              "$Wall1 Wall_wall1 Wall_wall1 mi10 mj11 0 0 lv0 in0"
              "$TowerFootman1 monster.Fantassin1 monster.Fantassin1 mi10 mj13 0 0 lv0 in0"
              "$TowerArcher1 monster.Archer2 monster.Archer1 mi11 mj11 0 0 lv1 in0"
              "$Wall1 Wall_wall1 Wall_wall1 mi11 mj14 0 0 lv0 in0"
              "$Wall1 Wall_wall1 Wall_wall1 mi11 mj15 0 0 lv0 in0"
              "$TowerArcher1 monster.Archer1 monster.Archer1 mi13 mj8 0 0 lv0 in0"
              "$Wall1 Wall_wall1 Wall_wall1 mi13 mj12 0 0 lv0 in0"
              "$Wall1 Wall_wall1 Wall_wall1 mi14 mj6 0 0 lv0 in0"
              "$Wall1 Wall_wall1 Wall_wall1 mi16 mj10 0 0 lv0 in0"
              "$TowerArcher1 monster.Archer1 monster.Archer1 mi2 mj1 1 1 lv0 in0"
              "$TowerFootman1 monster.Fantassin1 monster.Fantassin1 mi2 mj3 1 1 lv0 in0"
              "$TowerMage1 monster.Mage1 monster.Mage1 mi4 mj1 1 1 lv0 in0"
              "£{}",
          head("Map_1", 3, 13, "1376499502") +
              "$Wall1 Wall_wall1 Wall_wall1 mi2 mj6 0 0 lv0 in0"
              "$Wall1 Wall_wall1 Wall_wall1 mi2 mj13 0 0 lv0 in0"
              "$Wall1 Wall_wall1 Wall_wall1 mi3 mj6 0 0 lv0 in0"
              "$Wall1 Wall_wall1 Wall_wall1 mi3 mj13 0 0 lv0 in0"
              "$Wall1 Wall_wall1 Wall_wall1 mi4 mj6 0 0 lv0 in0"
              "$TowerMage1 monster.Mage2 monster.Mage1 mi4 mj8 0 0 lv1 in0"
              "$TowerFootman1 monster.Fantassin2 monster.Fantassin1 mi4 mj11 0 0 lv1 in0"
              "$Wall1 Wall_wall1 Wall_wall1 mi4 mj13 0 0 lv0 in0"
              "$Wall1 Wall_wall1 Wall_wall1 mi5 mj6 0 0 lv0 in0"
              "$Wall1 Wall_wall1 Wall_wall1 mi5 mj11 0 0 lv0 in0"
              "$Wall1 Wall_wall1 Wall_wall1 mi5 mj13 0 0 lv0 in0"
              "$TowerArcher1 monster.Archer2 monster.Archer1 mi6 mj3 0 0 lv1 in0"
              "$TowerMage1 monster.Mage1 monster.Mage1 mi6 mj6 0 0 lv0 in0"
              "$Wall1 Wall_wall1 Wall_wall1 mi6 mj11 0 0 lv0 in0"
              "$Wall1 Wall_wall1 Wall_wall1 mi6 mj13 0 0 lv0 in0"
              "$Wall1 Wall_wall1 Wall_wall1 mi7 mj11 0 0 lv0 in0"
              "$Wall1 Wall_wall1 Wall_wall1 mi7 mj13 0 0 lv0 in0"
              "$Wall1 Wall_wall1 Wall_wall1 mi8 mj11 0 0 lv0 in0"
              "$Wall1 Wall_wall1 Wall_wall1 mi8 mj13 0 0 lv0 in0"
              "$Wall1 Wall_wall1 Wall_wall1 mi9 mj11 0 0 lv0 in0"
              "$Wall1 Wall_wall1 Wall_wall1 mi9 mj13 0 0 lv0 in0"
              "$Wall1 Wall_wall1 Wall_wall1 mi10 mj11 0 0 lv0 in0"
              "$TowerFootman1 monster.Fantassin1 monster.Fantassin1 mi10 mj13 0 0 lv0 in0"
              "$TowerArcher1 monster.Archer2 monster.Archer1 mi11 mj11 0 0 lv1 in0"
              "$Wall1 Wall_wall1 Wall_wall1 mi11 mj14 0 0 lv0 in0"
              "$Wall1 Wall_wall1 Wall_wall1 mi11 mj15 0 0 lv0 in0"
              "$TowerArcher1 monster.Archer1 monster.Archer1 mi13 mj8 0 0 lv0 in0"
              "$Wall1 Wall_wall1 Wall_wall1 mi13 mj12 0 0 lv0 in0"
              "$Wall1 Wall_wall1 Wall_wall1 mi14 mj6 0 0 lv0 in0"
              "$Wall1 Wall_wall1 Wall_wall1 mi16 mj10 0 0 lv0 in0"
              "$TowerArcher1 monster.Archer2 monster.Archer1 mi2 mj1 1 1 lv1 in0"
              "$TowerFootman1 monster.Fantassin1 monster.Fantassin1 mi2 mj3 1 1 lv0 in0"
              "$TowerMage1 monster.Mage1 monster.Mage1 mi4 mj1 1 1 lv0 in0"
              "$TowerArcher1 monster.Archer1 monster.Archer1 mi4 mj3 1 1 lv0 in0"
              "£{\"SkullBlue\":10,\"Skeleton1Leg\":4}",
          head("Map_1", 5, 76, "1376499870") +
              "$Wall1 Wall_wall1 Wall_wall1 mi2 mj6 0 0 lv0 in0"
              "$Wall1 Wall_wall1 Wall_wall1 mi2 mj13 0 0 lv0 in0"
              "$Wall1 Wall_wall1 Wall_wall1 mi3 mj6 0 0 lv0 in0"
              "$Wall1 Wall_wall1 Wall_wall1 mi3 mj13 0 0 lv0 in0"
              "$Wall1 Wall_wall1 Wall_wall1 mi4 mj6 0 0 lv0 in0"
              "$TowerMage1 monster.Mage2 monster.Mage1 mi4 mj8 0 0 lv1 in0"
              "$TowerFootman1 monster.Fantassin2 monster.Fantassin1 mi4 mj11 0 0 lv1 in0"
              "$Wall1 Wall_wall1 Wall_wall1 mi4 mj13 0 0 lv0 in0"
              "$Wall1 Wall_wall1 Wall_wall1 mi5 mj6 0 0 lv0 in0"
              "$Wall1 Wall_wall1 Wall_wall1 mi5 mj11 0 0 lv0 in0"
              "$Wall1 Wall_wall1 Wall_wall1 mi5 mj13 0 0 lv0 in0"
              "$TowerArcher1 monster.Archer2 monster.Archer1 mi6 mj3 0 0 lv1 in0"
              "$TowerMage1 monster.Mage1 monster.Mage1 mi6 mj6 0 0 lv0 in0"
              "$Wall1 Wall_wall1 Wall_wall1 mi6 mj11 0 0 lv0 in0"
              "$Wall1 Wall_wall1 Wall_wall1 mi6 mj13 0 0 lv0 in0"
              "$Wall1 Wall_wall1 Wall_wall1 mi7 mj11 0 0 lv0 in0"
              "$Wall1 Wall_wall1 Wall_wall1 mi7 mj13 0 0 lv0 in0"
              "$Wall1 Wall_wall1 Wall_wall1 mi8 mj11 0 0 lv0 in0"
              "$Wall1 Wall_wall1 Wall_wall1 mi8 mj13 0 0 lv0 in0"
              "$Wall1 Wall_wall1 Wall_wall1 mi9 mj11 0 0 lv0 in0"
              "$Wall1 Wall_wall1 Wall_wall1 mi9 mj13 0 0 lv0 in0"
              "$Wall1 Wall_wall1 Wall_wall1 mi10 mj11 0 0 lv0 in0"
              "$TowerFootman1 monster.Fantassin1 monster.Fantassin1 mi10 mj13 0 0 lv0 in0"
              "$TowerArcher1 monster.Archer2 monster.Archer1 mi11 mj11 0 0 lv1 in0"
              "$Wall1 Wall_wall1 Wall_wall1 mi11 mj14 0 0 lv0 in0"
              "$Wall1 Wall_wall1 Wall_wall1 mi11 mj15 0 0 lv0 in0"
              "$TowerArcher1 monster.Archer1 monster.Archer1 mi13 mj8 0 0 lv0 in0"
              "$Wall1 Wall_wall1 Wall_wall1 mi13 mj12 0 0 lv0 in0"
              "$Wall1 Wall_wall1 Wall_wall1 mi14 mj6 0 0 lv0 in0"
              "$Wall1 Wall_wall1 Wall_wall1 mi16 mj10 0 0 lv0 in0"
              "$TowerArcher1 monster.Archer2 monster.Archer1 mi2 mj1 1 1 lv1 in0"
              "$TowerFootman1 monster.Fantassin2 monster.Fantassin1 mi2 mj3 1 1 lv1 in0"
              "$TowerMage1 monster.Mage2 monster.Mage1 mi4 mj1 1 1 lv1 in0"
              "$TowerArcher1 monster.Archer1 monster.Archer1 mi4 mj3 1 1 lv0 in0"
              "$TowerFootman1 monster.Fantassin1 monster.Fantassin1 mi6 mj1 1 1 lv0 in0"
              "$TowerArcher1 monster.Archer1 monster.Archer1 mi6 mj8 1 1 lv0 in0"
              "$TowerFootman1 monster.Fantassin1 monster.Fantassin1 mi8 mj1 1 1 lv0 in0"
              "$TowerMage1 monster.Mage1 monster.Mage1 mi8 mj8 1 1 lv0 in0"
              "$TowerArcher1 monster.Archer1 monster.Archer1 mi16 mj2 1 1 lv0 in0"
              "$TowerFootman1 monster.Fantassin1 monster.Fantassin1 mi16 mj5 1 1 lv0 in0"
              "$TowerArcher1 monster.Archer1 monster.Archer1 mi16 mj7 1 1 lv0 in0"
              "£{\"SkullBlue\":16,\"SkullVelo\":14,\"Skeleton1Leg\":15}",
          head("Map_1", 7, 11, "1376500118") +
              "$Wall1 Wall_wall1 Wall_wall1 mi2 mj6 0 0 lv0 in0"
              "$Wall1 Wall_wall1 Wall_wall1 mi2 mj13 0 0 lv0 in0"
              "$Wall1 Wall_wall1 Wall_wall1 mi3 mj6 0 0 lv0 in0"
              "$Wall1 Wall_wall1 Wall_wall1 mi3 mj13 0 0 lv0 in0"
              "$Wall1 Wall_wall1 Wall_wall1 mi4 mj6 0 0 lv0 in0"
              "$TowerMage1 monster.Mage2 monster.Mage1 mi4 mj8 0 0 lv1 in0"
              "$TowerFootman1 monster.Fantassin2 monster.Fantassin1 mi4 mj11 0 0 lv1 in0"
              "$Wall1 Wall_wall1 Wall_wall1 mi4 mj13 0 0 lv0 in0"
              "$Wall1 Wall_wall1 Wall_wall1 mi5 mj6 0 0 lv0 in0"
              "$Wall1 Wall_wall1 Wall_wall1 mi5 mj11 0 0 lv0 in0"
              "$Wall1 Wall_wall1 Wall_wall1 mi5 mj13 0 0 lv0 in0"
              "$TowerArcher1 monster.Archer2 monster.Archer1 mi6 mj3 0 0 lv1 in0"
              "$TowerMage1 monster.Mage1 monster.Mage1 mi6 mj6 0 0 lv0 in0"
              "$Wall1 Wall_wall1 Wall_wall1 mi6 mj11 0 0 lv0 in0"
              "$Wall1 Wall_wall1 Wall_wall1 mi6 mj13 0 0 lv0 in0"
              "$Wall1 Wall_wall1 Wall_wall1 mi7 mj11 0 0 lv0 in0"
              "$Wall1 Wall_wall1 Wall_wall1 mi7 mj13 0 0 lv0 in0"
              "$Wall1 Wall_wall1 Wall_wall1 mi8 mj11 0 0 lv0 in0"
              "$Wall1 Wall_wall1 Wall_wall1 mi8 mj13 0 0 lv0 in0"
              "$Wall1 Wall_wall1 Wall_wall1 mi9 mj11 0 0 lv0 in0"
              "$Wall1 Wall_wall1 Wall_wall1 mi9 mj13 0 0 lv0 in0"
              "$Wall1 Wall_wall1 Wall_wall1 mi10 mj11 0 0 lv0 in0"
              "$TowerFootman1 monster.Fantassin1 monster.Fantassin1 mi10 mj13 0 0 lv0 in0"
              "$TowerArcher1 monster.Archer2 monster.Archer1 mi11 mj11 0 0 lv1 in0"
              "$Wall1 Wall_wall1 Wall_wall1 mi11 mj14 0 0 lv0 in0"
              "$Wall1 Wall_wall1 Wall_wall1 mi11 mj15 0 0 lv0 in0"
              "$TowerArcher1 monster.Archer1 monster.Archer1 mi13 mj8 0 0 lv0 in0"
              "$Wall1 Wall_wall1 Wall_wall1 mi13 mj12 0 0 lv0 in0"
              "$Wall1 Wall_wall1 Wall_wall1 mi14 mj6 0 0 lv0 in0"
              "$Wall1 Wall_wall1 Wall_wall1 mi16 mj10 0 0 lv0 in0"
              "$TowerArcher1 monster.Archer2 monster.Archer1 mi2 mj1 1 1 lv1 in0"
              "$TowerFootman1 monster.Fantassin2 monster.Fantassin1 mi2 mj3 1 1 lv1 in0"
              "$TowerMage1 monster.Mage2 monster.Mage1 mi4 mj1 1 1 lv1 in0"
              "$TowerArcher1 monster.Archer2 monster.Archer1 mi4 mj3 1 1 lv1 in0"
              "$TowerFootman1 monster.Fantassin2 monster.Fantassin1 mi6 mj1 1 1 lv1 in0"
              "$TowerArcher1 monster.Archer1 monster.Archer1 mi6 mj8 1 1 lv0 in0"
              "$TowerFootman1 monster.Fantassin1 monster.Fantassin1 mi8 mj1 1 1 lv0 in0"
              "$TowerMage1 monster.Mage1 monster.Mage1 mi8 mj8 1 1 lv0 in0"
              "$TowerArcher1 monster.Archer1 monster.Archer1 mi16 mj2 1 1 lv0 in0"
              "$TowerFootman1 monster.Fantassin1 monster.Fantassin1 mi16 mj5 1 1 lv0 in0"
              "$TowerArcher1 monster.Archer1 monster.Archer1 mi16 mj7 1 1 lv0 in0"
              "$TowerArcher1 monster.Archer1 monster.Archer1 mi4 mj10 1 1 lv0 in0"
              "$TowerFootman1 monster.Fantassin1 monster.Fantassin1 mi6 mj5 1 1 lv0 in0"
              "$TowerMage1 monster.Mage1 monster.Mage1 mi10 mj10 1 1 lv0 in0"
              "$TowerArcher1 monster.Archer1 monster.Archer1 mi10 mj14 1 1 lv0 in0"
              "£{\"GolemOutline\":2,\"SkullBlue\":27,\"SkullVelo\":14,\"Skeleton1Leg\":22,\"Golem\":6}",
          head("Map_1", 9, 5, "1376500573") +
              "$Wall1 Wall_wall1 Wall_wall1 mi2 mj6 0 0 lv0 in0"
              "$Wall1 Wall_wall1 Wall_wall1 mi2 mj13 0 0 lv0 in0"
              "$Wall1 Wall_wall1 Wall_wall1 mi3 mj6 0 0 lv0 in0"
              "$Wall1 Wall_wall1 Wall_wall1 mi3 mj13 0 0 lv0 in0"
              "$Wall1 Wall_wall1 Wall_wall1 mi4 mj6 0 0 lv0 in0"
              "$TowerMage1 monster.Mage2 monster.Mage1 mi4 mj8 0 0 lv1 in0"
              "$TowerFootman1 monster.Fantassin2 monster.Fantassin1 mi4 mj11 0 0 lv1 in0"
              "$Wall1 Wall_wall1 Wall_wall1 mi4 mj13 0 0 lv0 in0"
              "$Wall1 Wall_wall1 Wall_wall1 mi5 mj6 0 0 lv0 in0"
              "$Wall1 Wall_wall1 Wall_wall1 mi5 mj11 0 0 lv0 in0"
              "$Wall1 Wall_wall1 Wall_wall1 mi5 mj13 0 0 lv0 in0"
              "$TowerArcher1 monster.Archer2 monster.Archer1 mi6 mj3 0 0 lv1 in0"
              "$TowerMage1 monster.Mage1 monster.Mage1 mi6 mj6 0 0 lv0 in0"
              "$Wall1 Wall_wall1 Wall_wall1 mi6 mj11 0 0 lv0 in0"
              "$Wall1 Wall_wall1 Wall_wall1 mi6 mj13 0 0 lv0 in0"
              "$Wall1 Wall_wall1 Wall_wall1 mi7 mj11 0 0 lv0 in0"
              "$Wall1 Wall_wall1 Wall_wall1 mi7 mj13 0 0 lv0 in0"
              "$Wall1 Wall_wall1 Wall_wall1 mi8 mj11 0 0 lv0 in0"
              "$Wall1 Wall_wall1 Wall_wall1 mi8 mj13 0 0 lv0 in0"
              "$Wall1 Wall_wall1 Wall_wall1 mi9 mj11 0 0 lv0 in0"
              "$Wall1 Wall_wall1 Wall_wall1 mi9 mj13 0 0 lv0 in0"
              "$Wall1 Wall_wall1 Wall_wall1 mi10 mj11 0 0 lv0 in0"
              "$TowerFootman1 monster.Fantassin1 monster.Fantassin1 mi10 mj13 0 0 lv0 in0"
              "$TowerArcher1 monster.Archer2 monster.Archer1 mi11 mj11 0 0 lv1 in0"
              "$Wall1 Wall_wall1 Wall_wall1 mi11 mj14 0 0 lv0 in0"
              "$Wall1 Wall_wall1 Wall_wall1 mi11 mj15 0 0 lv0 in0"
              "$TowerArcher1 monster.Archer1 monster.Archer1 mi13 mj8 0 0 lv0 in0"
              "$Wall1 Wall_wall1 Wall_wall1 mi13 mj12 0 0 lv0 in0"
              "$Wall1 Wall_wall1 Wall_wall1 mi14 mj6 0 0 lv0 in0"
              "$Wall1 Wall_wall1 Wall_wall1 mi16 mj10 0 0 lv0 in0"
              "$TowerArcher1 monster.Archer2 monster.Archer1 mi2 mj1 1 1 lv1 in0"
              "$TowerFootman1 monster.Fantassin2 monster.Fantassin1 mi2 mj3 1 1 lv1 in0"
              "$TowerMage3b monster.Mage3b monster.Mage1 mi4 mj1 1 1 lv2 in1"
              "$TowerArcher1 monster.Archer2 monster.Archer1 mi4 mj3 1 1 lv1 in0"
              "$TowerFootman1 monster.Fantassin2 monster.Fantassin1 mi6 mj1 1 1 lv1 in0"
              "$TowerArcher1 monster.Archer2 monster.Archer1 mi6 mj8 1 1 lv1 in0"
              "$TowerFootman1 monster.Fantassin2 monster.Fantassin1 mi8 mj1 1 1 lv1 in0"
              "$TowerMage1 monster.Mage1 monster.Mage1 mi8 mj8 1 1 lv0 in0"
              "$TowerArcher1 monster.Archer1 monster.Archer1 mi16 mj2 1 1 lv0 in0"
              "$TowerFootman1 monster.Fantassin1 monster.Fantassin1 mi16 mj5 1 1 lv0 in0"
              "$TowerArcher1 monster.Archer1 monster.Archer1 mi16 mj7 1 1 lv0 in0"
              "$TowerArcher1 monster.Archer1 monster.Archer1 mi4 mj10 1 1 lv0 in0"
              "$TowerFootman1 monster.Fantassin1 monster.Fantassin1 mi6 mj5 1 1 lv0 in0"
              "$TowerMage1 monster.Mage1 monster.Mage1 mi10 mj10 1 1 lv0 in0"
              "$TowerArcher1 monster.Archer1 monster.Archer1 mi10 mj14 1 1 lv0 in0"
              "$TowerFootman1 monster.Fantassin1 monster.Fantassin1 mi13 mj7 1 1 lv0 in0"
              "$TowerMage1 monster.Mage1 monster.Mage1 mi14 mj13 1 1 lv0 in0"
              "$TowerArcher1 monster.Archer1 monster.Archer1 mi2 mj5 1 1 lv0 in0"
              "$TowerFootman1 monster.Fantassin1 monster.Fantassin1 mi2 mj14 1 1 lv0 in0"
              "$TowerMage1 monster.Mage1 monster.Mage1 mi3 mj5 1 1 lv0 in0"
              "£{\"Skeleton\":5,\"SkullVelo\":38,\"Skeleton1Leg\":22,\"GolemOutline\":4,\"SkullBlue\":37,"
              "\"Golem\":15}"}},
        {"Map_7",
         {head("Map_7", 3, 16, "1376502233") +
              "$TowerArcher3b monster.Archer3b monster.Archer1 mi15 mj3 0 0 lv2 in1"
              "$Wall1 Wall_wall2 Wall_wall1 mi15 mj10 0 0 lv1 in0"
              "$Wall1 Wall_wall2 Wall_wall1 mi15 mj12 0 0 lv1 in0"
              "$Wall1 Wall_wall2 Wall_wall1 mi15 mj11 1 1 lv1 in0"
              "$TowerFootman1 monster.Fantassin2 monster.Fantassin1 mi14 mj10 1 1 lv1 in0"
              "$TowerArcher3b monster.Archer3b monster.Archer1 mi10 mj4 1 1 lv2 in1"
              "£{\"SkullRed\":5,\"SkullVelo\":2,\"Skeleton1Leg\":6}",
          head("Map_7", 8, 43, "1376502610") +
              "$TowerArcher3b monster.Archer3b monster.Archer1 mi15 mj3 0 0 lv2 in1"
              "$Wall1 Wall_wall2 Wall_wall1 mi15 mj10 0 0 lv1 in0"
              "$Wall1 Wall_wall2 Wall_wall1 mi15 mj12 0 0 lv1 in0"
              "$Wall1 Wall_wall2 Wall_wall1 mi15 mj11 1 1 lv1 in0"
              "$TowerFootman1 monster.Fantassin2 monster.Fantassin1 mi14 mj10 1 1 lv1 in0"
              "$TowerArcher3b monster.Archer3b monster.Archer1 mi10 mj4 1 1 lv2 in1"
              "$TowerArcher1 monster.Archer1 monster.Archer1 mi5 mj12 1 1 lv0 in0"
              "$TowerFootman1 monster.Fantassin1 monster.Fantassin1 mi5 mj14 1 1 lv0 in0"
              "$TowerMage1 monster.Mage1 monster.Mage1 mi2 mj1 1 1 lv0 in0"
              "$TowerArcher1 monster.Archer1 monster.Archer1 mi2 mj3 1 1 lv0 in0"
              "$TowerFootman1 monster.Fantassin1 monster.Fantassin1 mi2 mj11 1 1 lv0 in0"
              "$TowerArcher1 monster.Archer1 monster.Archer1 mi2 mj14 1 1 lv0 in0"
              "£{\"SkullBlue\":13,\"SkullRed\":10,\"SkullVelo\":10,\"Skeleton1Leg\":31}",
          head("Map_7", 13, 2, "1376503044") +
              "$TowerArcher3b monster.Archer3b monster.Archer1 mi15 mj3 0 0 lv2 in1"
              "$Wall1 Wall_wall2 Wall_wall1 mi15 mj10 0 0 lv1 in0"
              "$Wall1 Wall_wall2 Wall_wall1 mi15 mj12 0 0 lv1 in0"
              "$Wall1 Wall_wall2 Wall_wall1 mi15 mj11 1 1 lv1 in0"
              "$TowerFootman1 monster.Fantassin2 monster.Fantassin1 mi14 mj10 1 1 lv1 in0"
              "$TowerArcher3b monster.Archer3b monster.Archer1 mi10 mj4 1 1 lv2 in1"
              "$TowerArcher1 monster.Archer1 monster.Archer1 mi5 mj12 1 1 lv0 in0"
              "$TowerFootman1 monster.Fantassin1 monster.Fantassin1 mi5 mj14 1 1 lv0 in0"
              "$TowerMage1 monster.Mage1 monster.Mage1 mi2 mj1 1 1 lv0 in0"
              "$TowerArcher1 monster.Archer1 monster.Archer1 mi2 mj3 1 1 lv0 in0"
              "$TowerFootman1 monster.Fantassin1 monster.Fantassin1 mi2 mj11 1 1 lv0 in0"
              "$TowerArcher1 monster.Archer1 monster.Archer1 mi2 mj14 1 1 lv0 in0"
              "$TowerFootman1 monster.Fantassin1 monster.Fantassin1 mi4 mj1 1 1 lv0 in0"
              "$TowerMage1 monster.Mage1 monster.Mage1 mi4 mj3 1 1 lv0 in0"
              "$TowerArcher1 monster.Archer1 monster.Archer1 mi4 mj10 1 1 lv0 in0"
              "$TowerFootman1 monster.Fantassin1 monster.Fantassin1 mi6 mj1 1 1 lv0 in0"
              "$TowerArcher1 monster.Archer1 monster.Archer1 mi6 mj3 1 1 lv0 in0"
              "$TowerFootman1 monster.Fantassin1 monster.Fantassin1 mi6 mj10 1 1 lv0 in0"
              "$TowerMage1 monster.Mage1 monster.Mage1 mi7 mj12 1 1 lv0 in0"
              "$TowerArcher1 monster.Archer1 monster.Archer1 mi7 mj14 1 1 lv0 in0"
              "$TowerFootman1 monster.Fantassin1 monster.Fantassin1 mi8 mj1 1 1 lv0 in0"
              "$TowerArcher1 monster.Archer1 monster.Archer1 mi8 mj3 1 1 lv0 in0"
              "$TowerFootman1 monster.Fantassin1 monster.Fantassin1 mi8 mj10 1 1 lv0 in0"
              "$TowerMage1 monster.Mage1 monster.Mage1 mi9 mj12 1 1 lv0 in0"
              "$TowerArcher1 monster.Archer1 monster.Archer1 mi9 mj14 1 1 lv0 in0"
              "£{\"Skeleton\":10,\"SkullRed\":10,\"SkullVelo\":33,\"FlyingBat\":4,\"Skeleton1Leg\":62,"
              "\"SkullBlue\":31,\"Golem\":5}"}},

    };
    // The reference is to a static object, so the iterators the callers take from it stay valid
    // after the call, and nothing is copied until a text is handed out.
    return layouts;
}

}  // namespace

// Throws on every call, so no object can be made this way. The functions of the class work from
// their arguments and the static tables and need no object.
MapsCatalog::MapsCatalog() {
    throw std::logic_error("dont instanciate");
}

// The position of a row is meaningful: getMapIndex returns it, and monsterBonusLevel treats the
// first three positions as special. A row put in at the front or moved therefore changes more than
// the order of the list. Rows are found by their first column, the map number; the second column
// cannot serve as a key because texts such as "Boss" and "Bonus" occur in several rows.
const std::array<MapsCatalog::CampaignMap, MapsCatalog::NB_MAPS>& MapsCatalog::MAPS() {
    // The two leading columns are easy to confuse: number "6" is at position 2, while the "6" in
    // the second column belongs to number "34" at position 7. A level of -1 means the table gives
    // none, and getMapLevel passes it on unchanged. More rows than NB_MAPS do not compile, but
    // fewer do, and the rest would be filled with zero values, so the constant and the 34 rows
    // have to change together.
    static const std::array<CampaignMap, NB_MAPS> maps = {{
        {"19", "Tuto", 1, 4, 4, -1, 0, 0},      {"58", "Tuto 2", 1, 6, 6, -1, 0, 3},
        {"6", "1", 2, 8, 8, 6, 2.4, 1},         {"13", "Bonus", 2, 4, 6, 5, 2.4, 0},
        {"1", "3", 3, 9, 9, 7, 1.9, 0},         {"7", "4", 4, 13, 16, 9, 1.9, 0},
        {"15", "5", 5, 14, 17, 10, 1.8, 0},     {"34", "6", 6, 14, 17, 12, 2, 2},
        {"2", "7", -1, 15, 18, 13, 2, 1},       {"33", "8", -1, 15, 15, 15, 2.1, 0},
        {"12", "9", -1, 16, 19, 16, 2.1, 0},    {"4", "10", -1, 16, 19, 18, 2, 0},
        {"5", "Boss", -1, 21, 21, 19, 1.9, 1},  {"22", "12", -1, 17, 20, 21, 2.1, 3},
        {"29", "13", -1, 17, 20, 22, 2.1, 2},   {"16", "14", -1, 17, 20, 24, 2.2, 3},
        {"10", "15", -1, 18, 21, 25, 2.1, 3},   {"14", "16", -1, 18, 21, 27, 2.2, 3},
        {"35", "Bonus", -1, 9, 9, 14, 2.3, 0},  {"44", "17", -1, 18, 21, 28, 2.4, 3},
        {"45", "18", -1, 19, 22, 29, 2.3, 2},   {"31", "19", -1, 17, 17, 30, 2.9, 1},
        {"47", "Boss", -1, 23, 23, 30, 2.8, 3}, {"17", "21", -1, 19, 22, 30, 2.7, 1},
        {"49", "22", -1, 20, 23, 31, 3.2, 2},   {"11", "23", -1, 20, 23, 32, 3.5, 1},
        {"50", "24", -1, 20, 23, 33, 4, 0},     {"32", "25", -1, 17, 17, 34, 4.5, 1},
        {"26", "26", -1, 19, 19, 35, 5, 2},     {"28", "27", -1, 21, 24, 36, 5.3, 4},
        {"51", "28", -1, 21, 24, 37, 5.5, 4},   {"27", "29", -1, 22, 24, 38, 5.7, 4},
        {"30", "30", -1, 22, 25, 39, 5.9, 4},   {"53", "Boss", -1, 24, 24, 40, 6, 4},
    }};
    return maps;
}

// The musicTheme of a row in MAPS() is an index into this array, so the order must not change
// without the rows. Index 3 is "_theme_snow", which number "58" uses. The size is part of the
// return type and has to grow with a new theme; musicOf takes its upper bound from size() and
// follows by itself.
const std::array<const char*, 5>& MapsCatalog::MUSIC_THEMES() {
    static const std::array<const char*, 5> themes = {"_theme_countryside", "_theme_hostile",
                                                      "_theme_dungeon", "_theme_snow", "_theme_lava"};
    return themes;
}

// Tells which other map lends its background, as a bare number and not as a class name: "20" gives
// "7". No value means that the map has none to borrow, which is also the answer for text that is
// no map number. Both getMapBgClassName and musicOf build on it.
std::optional<std::string> MapsCatalog::sharedBackgroundOf(std::string_view number) {
    // None of the lending numbers is itself a key, so one lookup reaches the final map; an entry
    // that broke this would need a repeated search. Each lending number also has a row in MAPS(),
    // which musicOf relies on to find a theme for a map without a row of its own.
    static const std::map<std::string, std::string, std::less<>> shared = {
        {"bg20", "7"},  {"bg21", "7"},  {"bg24", "19"}, {"bg35", "33"}, {"bg42", "13"},
        {"bg43", "5"},  {"bg48", "47"}, {"bg49", "34"}, {"bg50", "1"},  {"bg52", "5"},
        {"bg54", "53"}, {"bg55", "53"}, {"bg56", "5"},  {"bg58", "47"}};
    // The keys carry "bg", so it has to be put in front of the number before the search.
    auto it = shared.find("bg" + std::string(number));
    if (it == shared.end()) return std::nullopt;
    return it->second;
}

// Compares the text exactly, so the number must be written as in the table: "6" is found at
// position 2, "06" is not found. An empty text matches no row. The scan is linear over 34 rows and
// returns the first match, which makes a second row with the same number unreachable.
int MapsCatalog::indexOfNumber(std::string_view number) {
    const auto& maps = MAPS();
    for (std::size_t p = 0; p < maps.size(); ++p)
        if (number == maps[p].number) return static_cast<int>(p);
    // -1 is the sign for "no row" that the callers test before they use the result as an index;
    // cast to size_t without that test it would become a huge position.
    return -1;
}

// Takes a class id, drops the prefix and looks the rest up. The result is a position in MAPS(),
// not the number of the map: the id for number "1" gives 4.
int MapsCatalog::getMapIndex(std::string_view mapId) {
    // An id no longer than the prefix has no number in it. The test also protects substr, which
    // throws when its start lies beyond the end of the text.
    if (mapId.size() <= kPrefix.size()) return -1;
    return indexOfNumber(mapId.substr(kPrefix.size()));
}

// Changes a class id into the "Map_" form, which is the form of the keys in the help layouts;
// numberOf reads it back to the bare number. The number is not looked up, so an id of a map
// without a row gets a name as well.
std::string MapsCatalog::getMapName(std::string_view mapId) {
    // Too short to hold a number: the text comes back as it was, without an error, so a result
    // need not start with "Map_".
    if (mapId.size() <= kPrefix.size()) return std::string(mapId);
    return "Map_" + std::string(mapId.substr(kPrefix.size()));
}

// Adds the prefix without checking that such a map exists. launchMap and resumeSavedGame call it
// only after isPlayable has accepted the number.
std::string MapsCatalog::getMapClassName(std::string_view number) {
    return std::string(kPrefix) + std::string(number);
}

// Gives the class name of the background a map shows, which may carry the number of another map.
// The name always holds a number after the prefix when the given number is not empty, so it can go
// on to getMapBgFlaGfxName.
std::string MapsCatalog::getMapBgClassName(std::string_view number) {
    // A shared background exists only when the map it belongs to was authored.
    auto shared = sharedBackgroundOf(number);
    // Only one case drops the shared background: the map itself is authored and the lending one is
    // not. Number "50" borrows from "1": with both authored the name ends in "1"; with only "50"
    // authored it ends in "50"; with "50" not authored it ends in "1", whatever the state of "1".
    // The test of the optional comes first because the last condition dereferences it.
    if (shared && isPlayable(number) && !isPlayable(*shared)) shared.reset();
    return std::string(kBgPrefix) + shared.value_or(std::string(number));
}

// Expects the class name made by getMapBgClassName, where sharing is already settled, so this
// function does not look at it again. For number "20" with the background of "7", the result is
// "map_7_gfx".
std::string MapsCatalog::getMapBgFlaGfxName(std::string_view bgClassName) {
    if (bgClassName.size() <= kBgPrefix.size()) {
        tools::Assert::raise("MapsCatalog::getMapBgFlaGfxName unexpected bg id " + std::string(bgClassName),
                             3);
        // Reached when raise returns: the unexpected name is passed back unchanged, so the caller
        // still gets a text, though not one of the "map_..._gfx" form.
        return std::string(bgClassName);
    }
    return "map_" + std::string(bgClassName.substr(kBgPrefix.size())) + "_gfx";
}

// Accepts a class id, a "Map_" name or a bare number and gives the bare number, so "Map_6" and "6"
// both become "6". What remains is not checked to be a number: other text passes through unchanged
// and then fails later, in indexOfNumber or numberValue.
std::string MapsCatalog::numberOf(std::string_view mapIdOrName) {
    std::string_view s = mapIdOrName;
    // substr from position 0 shortens itself to the text available, so a text shorter than the
    // prefix simply compares unequal and does not throw.
    if (s.substr(0, kPrefix.size()) == kPrefix) s.remove_prefix(kPrefix.size());
    // A separate test and not an else: it looks at what is left after the first cut, and a text
    // with neither beginning goes through both untouched.
    if (s.substr(0, 4) == "Map_") s.remove_prefix(4);
    return std::string(s);
}

// Asks the symbol catalogue and not MAPS(), so the two answers are independent: a map may be
// playable without a row in the table, and a row does not make a map playable. That is why the
// level and wave functions have fallbacks for an unknown number.
bool MapsCatalog::isPlayable(std::string_view number) {
    const int n = numberValue(number);
    // Stops text that is no number, and negative values, before the search. The comparison after
    // it is by value, so "06" counts as 6 here although indexOfNumber, which compares text, would
    // not find it.
    if (n < 0) return false;
    const auto& authored = parseid::SymbolCatalogue::authoredMaps();
    return std::find(authored.begin(), authored.end(), n) != authored.end();
}

// Gives the level from the table for the chosen difficulty and adds no fallback. -1 has two causes
// the caller cannot tell apart: the map has no row, or its row holds -1 for that difficulty.
// getMapLevelOrNumber and resolveMapLevel are the versions that replace it by something usable.
int MapsCatalog::getMapLevel(std::string_view number, bool hardcore) {
    const int p = indexOfNumber(number);
    // Has to come before the cast to size_t below, which is only correct for a position that was
    // found.
    if (p < 0) return -1;
    const auto& m = MAPS()[static_cast<std::size_t>(p)];
    return hardcore ? m.levelHardcore : m.normalLevel;
}

// For starting a map when no authored level is at hand: without a level in the table, the number
// of the map stands in for it. Number "20" has no row and so gets level 20.
int MapsCatalog::getMapLevelOrNumber(std::string_view number, bool hardcore) {
    const int level = getMapLevel(number, hardcore);
    // numberValue gives a negative value for text that is no number; the max turns this into level
    // 0, so the result is never -1 from the fallback and cannot be taken for "no level".
    return level != -1 ? level : std::max(numberValue(number), 0);
}

// Chooses the level in a fixed order: the table, then the level given with the map, then the map
// number. For "Map_20", which has no row, an authored level of 12 gives 12, and an authored level
// of -1 gives 20. It differs from getMapLevelOrNumber only by the step in the middle.
int MapsCatalog::resolveMapLevel(std::string_view mapId, int authoredLevel, bool hardcore) {
    const std::string number = numberOf(mapId);
    int level = getMapLevel(number, hardcore);
    // The table wins wherever it has a level, so authoredLevel has no effect on such a map.
    if (level == -1) level = authoredLevel;
    // Tests for below 0 and not for -1, so each negative authored level leads to the number. An
    // authored level of 0 counts as given and is kept.
    if (level < 0) level = std::max(numberValue(number), 0);
    return level;
}

// Always answers for the normal difficulty and uses no fallback, so -1 has to be expected for an
// id without a number, an unknown map or a row without a normal level.
int MapsCatalog::getMapLevelById(std::string_view mapId) {
    if (mapId.size() <= kPrefix.size()) return -1;
    return getMapLevel(mapId.substr(kPrefix.size()), false);
}

// Adds up the extra monster level from a base and, on hardcore, a supplement from the row. The
// base comes from one of two places, depending on the position of the map in MAPS(). Number "13"
// with an authored bonus of 0.5 gets 0.5 on normal and 0.5 + 2.4 = 2.9 on hardcore.
double MapsCatalog::monsterBonusLevel(std::string_view mapId, double authoredBonus, bool hardcore,
                                      bool multiplayer) {
    // Leaves before the map is looked up, so in multiplayer the map, its authored bonus and the
    // difficulty all have no influence.
    if (multiplayer) return rules::MathGdrValues::MULTI_MONSTERS_BASEBONUS_LEVEL;
    const int p = indexOfNumber(numberOf(mapId));
    // Positions 0 to 2, the numbers "19", "58" and "6", take their base from
    // MAPS_MONSTER_BASE_BONUS, and what was authored for them is ignored. For the others, and for
    // a map without a row, a positive authored bonus is used and a negative one counts as 0. The
    // upper bound 3 also keeps the index inside the part of the array meant for these rows.
    double bonus = p >= 0 && p < 3 ? MAPS_MONSTER_BASE_BONUS[static_cast<std::size_t>(p)]
                                   : (authoredBonus > 0 ? authoredBonus : 0);
    // A map without a row has no supplement to add, so its hardcore bonus equals its normal one.
    // The supplement is added to the base and does not replace it.
    if (hardcore && p >= 0) bonus += MAPS()[static_cast<std::size_t>(p)].hardcoreMonsterBonus;
    return bonus;
}

// Decides how many of the authored waves are played. The authored list is expected to be as long
// as the hardcore count, and the normal game plays the first part of it. With nbWaves 4,
// nbWavesHardcore 6 and 6 authored waves, normal plays 4 and hardcore 6.
int MapsCatalog::wavesToPlay(std::string_view mapId, int authored, bool hardcore) {
    const int p = indexOfNumber(numberOf(mapId));
    // Without a row there is no count to apply, so the whole authored list is played; a negative
    // count becomes 0.
    if (p < 0) return std::max(authored, 0);
    const auto& m = MAPS()[static_cast<std::size_t>(p)];
    // The check compares with the hardcore count on both difficulties, because that is the full
    // length of the list. A difference is raised, but when raise returns the count is still worked
    // out below, so a map with too few waves remains usable.
    if (authored != m.nbWavesHardcore)
        tools::Assert::raise("MapsCatalog::wavesToPlay " + std::string(mapId) + " holds " +
                                 std::to_string(authored) + " waves instead of " +
                                 std::to_string(m.nbWavesHardcore),
                             1);
    const int wanted = hardcore ? m.nbWavesHardcore : m.nbWaves;
    // Never asks for more waves than there are: with 5 authored and 6 wanted, 5 are played. The
    // inner max is needed as well, since std::clamp requires its upper bound not to be below the
    // lower one, which a negative authored count would break.
    return std::clamp(wanted, 0, std::max(authored, 0));
}

// Finds the music name for a class id: first by the row of the map itself, then by the row of the
// map whose background it borrows. An empty text means that no theme was found, and playMapMusic
// relies on this.
std::string MapsCatalog::musicOf(std::string_view mapId) {
    int p = getMapIndex(mapId);
    // Only a map without a row gets here with something to look up; a map with a row keeps its own
    // theme even when it borrows a background. The length is tested again because getMapIndex also
    // returns -1 for an id too short for the substr below.
    if (p == -1 && mapId.size() > kPrefix.size()) {
        // Number "20" borrows from "7", found at position 5, whose theme 0 is
        // "_theme_countryside". Where nothing is borrowed, p stays -1 and the next line ends the
        // search.
        if (auto other = sharedBackgroundOf(mapId.substr(kPrefix.size()))) p = indexOfNumber(*other);
    }
    if (p == -1) return {};
    const int theme = MAPS()[static_cast<std::size_t>(p)].musicTheme;
    // Guards the array access against a theme value in the table that has no entry in
    // MUSIC_THEMES(); such a row is treated like an unknown map, with an empty result.
    if (theme < 0 || theme >= static_cast<int>(MUSIC_THEMES().size())) return {};
    return MUSIC_THEMES()[static_cast<std::size_t>(theme)];
}

// Passes the music name to the caller's functions and plays nothing itself. Exactly one of the two
// paths is taken: the theme is played, or the music is stopped and the missing theme raised.
// Nothing is returned, so the caller does not learn which it was.
void MapsCatalog::playMapMusic(std::string_view mapId,
                               const std::function<void(const std::string&)>& playMusic,
                               const std::function<void()>& stopMusic) {
    const std::string music = musicOf(mapId);
    if (music.empty()) {
        // Comes before the raise, so the music of the previous map is stopped whatever raise does.
        // Both callbacks may be left empty; the tests are needed because calling an empty
        // std::function throws std::bad_function_call.
        if (stopMusic) stopMusic();
        tools::Assert::raise("MapsCatalog::playMapMusic couldnt find bg type for map " + std::string(mapId),
                             3);
        return;
    }
    if (playMusic) playMusic(music);
}

// Starts a new game by map number, and is the common end of startMap. A level of -1 asks for the
// level to be worked out here. The result tells whether the opener was called, not whether the map
// opened, since openMap returns nothing.
bool MapsCatalog::launchMap(MapOpener& opener, std::string_view number, int level, bool hardcore) {
    // Comes first, so that a refused map leaves the opener untouched; the refusal goes to the
    // error log and back as false, without an exception.
    if (!isPlayable(number)) {
        platform::ErrorLog::report(
            "MapsCatalog::launchMap",
            "map " + std::string(number) + " is not playable: its art is not authored yet");
        return false;
    }
    // Only -1 is replaced. Another level, 0 included, is passed on as given, even when the table
    // holds a different one for the map.
    if (level == -1) level = getMapLevelOrNumber(number, hardcore);
    // The empty optional marks a new game; resumeSavedGame fills the same argument with the saved
    // text. Because the number was found playable above, getMapBgClassName uses the background of
    // another map here only if that map is authored too.
    opener.openMap(getMapClassName(number), getMapBgClassName(number), level, std::nullopt, hardcore);
    return true;
}

// Accepts a class id, a "Map_" name or a bare number, where launchMap wants the bare number. Level
// and difficulty go through unchanged, so -1 has the same meaning as there.
bool MapsCatalog::startMap(MapOpener& opener, std::string_view mapId, int level,
                           const std::optional<std::string>& match, bool hardcore) {
    const std::string number = numberOf(mapId);
    // The test is whether the optional holds a value, not what the value is: an empty text inside
    // it is refused as well. The check precedes the one for playable maps, so a match on an
    // unplayable map is logged as a match.
    if (match) {
        platform::ErrorLog::report("MapsCatalog::startMap",
                                   "map " + number + " asked as a match: online matches are not played here");
        return false;
    }
    return launchMap(opener, number, level, hardcore);
}

// Opens the map named in a saved-game text. The text is parsed first, and the opener is called
// only if that succeeds and the map is playable; otherwise the reason is logged and false is
// returned with the opener untouched.
bool MapsCatalog::resumeSavedGame(MapOpener& opener, const std::string& text) {
    std::string error;
    auto data = ScreenData::parse(text, error);
    // The parser fills error with its reason when it gives no data. Leaving here is also what
    // allows data to be dereferenced in the lines below.
    if (!data) {
        platform::ErrorLog::report("MapsCatalog::resumeSavedGame", "the saved game is refused: " + error);
        return false;
    }
    // A saved game names its map in the "Map_" form, while the lookups need the bare number. The
    // rest of numberOf's forms are accepted too, so the text may hold any of them.
    const std::string number = numberOf(data->mapName);
    if (!isPlayable(number)) {
        platform::ErrorLog::report("MapsCatalog::resumeSavedGame",
                                   "map " + number + " of the saved game is not playable");
        return false;
    }
    // The opener receives the text exactly as it came in, not one rebuilt from the parsed data.
    // From the parse only the map name and the difficulty are used here; the other contents are
    // left for whoever receives the text.
    opener.openMap(getMapClassName(number), getMapBgClassName(number), getMapLevelOrNumber(number), text,
                   data->hardcore);
    return true;
}

// Gives one help layout as a saved-game text. The name has to be in the "Map_" form of the table
// keys, as getMapName makes it; a bare number finds nothing. The index counts from 0 in the order
// of the entry: "Map_1" has five layouts, so index 4 gives the one for wave 9 and index 5 gives
// nothing.
std::optional<std::string> MapsCatalog::getHelpScreenData(std::string_view mapName, int index) {
    const auto& all = helpLayouts();
    auto it = all.find(mapName);
    // The order of the tests matters: it->second may be read only once the name was found, and the
    // negative index has to be turned away before the cast to size_t below. An unknown name and an
    // index out of range give the same empty answer.
    if (it == all.end() || index < 0 || index >= static_cast<int>(it->second.size())) return std::nullopt;
    // Returns a copy, so the caller may keep or change the text without touching the table.
    return it->second[static_cast<std::size_t>(index)];
}

// Asks getHelpScreenData itself, so the two can never disagree about which indices exist. The
// price is a copy of the text made and thrown away, which helpLayoutCount avoids.
bool MapsCatalog::hasHelpScreenData(std::string_view mapName, int index) {
    return getHelpScreenData(mapName, index).has_value();
}

// The valid indices for getHelpScreenData run from 0 to one below this count: "Map_19" gives 1 and
// so has only index 0, "Map_58" gives 3. A map without help gives 0, so a loop over the count
// simply does not run for it.
int MapsCatalog::helpLayoutCount(std::string_view mapName) {
    const auto& all = helpLayouts();
    auto it = all.find(mapName);
    return it == all.end() ? 0 : static_cast<int>(it->second.size());
}

}  // namespace brast::game

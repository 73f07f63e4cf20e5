#pragma once
// The building kinds and levels a campaign map lets the player build or reach: a limit per building class
// (the 12 classes of the three towers and the wall, by their short names: "TowerFootman1", "Wall3b"...).
// The first class of a kind covers its levels 1 and 2, the "3a" and "3b" classes the levels 3 and 4 of
// their branch; a limit L allows the 1-based levels up to L of that class, 0 none of them. The first twenty
// maps of the campaign open the kinds one after the other; every other map, a match and the developer's
// "Build anything" leave everything open (limit 10).
#include <array>
#include <map>
#include <string>

namespace brast::game {

class TutorialUnlocks {
  public:
    static constexpr int NO_LIMIT = 10;
    static constexpr std::array<const char*, 12> CLASSES = {
        "TowerFootman1", "TowerFootman3a", "TowerFootman3b", "TowerArcher1", "TowerArcher3a", "TowerArcher3b",
        "TowerMage1",    "TowerMage3a",    "TowerMage3b",    "Wall1",        "Wall3a",        "Wall3b"};

    // Every limit at NO_LIMIT.
    TutorialUnlocks();

    // The limits of the map ("Map_19"); open everywhere in a match or with everything open.
    void fillFor(const std::string& mapName, bool openEverything);
    // Whether the class (a short name or a full class path; a level-2 or level-4 class counts as the
    // class of its level 1 or 3) may stand at the 0-based level.
    bool isLevelAllowed(const std::string& buildingClass, int level) const;
    // The limit of a class (short name or class path); 0 for a class that is none of the 12.
    int limit(const std::string& buildingClass) const;
    // A guided step changes one limit (a class that is none of the 12 is ignored).
    void setLimit(const std::string& buildingClass, int limit);

    // Whether the map has a row of its own in the table.
    static bool hasRow(const std::string& mapName);

  private:
    static std::string shortName(const std::string& buildingClass);
    std::map<std::string, int> limits_;
};

}  // namespace brast::game

#pragma once

#include "platform/display/Sprite.hpp"

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace brast::gui {

// The stats block of the tower menu's information panel: for a building key ("ARCHER3A_2") it shows
// the damage type, the damage per second with its note, the area of effect, the range and, for walls,
// the life. The figures are fixed display values of each level (ranges and areas in reference pixels of
// the 2048-wide layout); a key without figures ("SELL") hides the block.
class GUIUpgradeStats : public platform::Sprite {
  public:
    static constexpr const char* SYMBOL = "GUIUpgradeStats";

    struct Entry {
        std::optional<std::string> damageType;  // "Physical", "Magic", "Poison"
        std::optional<double> dps;
        std::string note;  // "x2", "+72", "-30%" or empty
        std::optional<double> area;
        std::optional<double> range;
        std::optional<double> life;
    };
    using Table = std::map<std::string, Entry, std::less<>>;

    // Every building key of the four kinds at every level and branch.
    static const Table& STAT_TABLE();
    // The entry of a key, or none.
    static const Entry* entryOf(std::string_view key);
    // The damage per second of a monster kind as the monster descriptions show it (0 when unknown).
    static double monsterDps(const std::string& kind);
    // The frame of the damage icon of a type: 1 physical, 2 magic, 3 poison; 0 for another name.
    static int damageFrame(std::string_view type);
    // What the block writes for the damage of an entry: round(dps x 10), then on a second line the
    // note (with a blank in front when the note does not begin with "x").
    static std::string damageText(const Entry& e);

    // Takes its art.
    GUIUpgradeStats();

    // Shows the figures of the key and gives its entry; without an entry the block leaves its container
    // and gives none. The container is the one the block stood in when it was first shown.
    const Entry* init(const std::string& key);
    const std::string& shownKey() const { return key_; }

  private:
    std::weak_ptr<platform::DisplayObjectContainer> home_;
    int homeIndex_ = -1;
    double damageX_ = 0;
    bool placed_ = false;
    std::string key_;
};

}  // namespace brast::gui

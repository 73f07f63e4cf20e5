#pragma once
// The rules by which art symbols are named and found: the two forms of a full name, the names kept in
// saved games, the state names of unit and wall containers, and the numbered slots of lists.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace platform {
class DisplayObject;
class DisplayObjectContainer;
}  // namespace platform

namespace brast::parseid {

class SymbolRules {
  public:
    SymbolRules() = delete;

    static constexpr std::string_view PREFIX = "com.quorl.brast.parseid.";
    static constexpr std::string_view MONSTER_PREFIX = "com.quorl.brast.parseid.monster.";
    static constexpr std::string_view MAP_PREFIX = "com.quorl.brast.parseid.Map_";
    static constexpr std::string_view GUI_PREFIX = "com.quorl.brast.parseid.gui.";
    static constexpr std::string_view TUTORIAL_PREFIX = "com.quorl.brast.lvld.tutorial.parseid.";
    // Runtime class names that the map reader compares against.
    static constexpr std::string_view CELL_CLASS_PREFIX = "com.quorl.brast.parseid::CaseMap_";
    static constexpr std::string_view WAVE_MARKER_CLASS_PREFIX = "com.quorl.brast.parseid.wave::MonsterFake_";

    // The five directions drawn for a facing; the left facing mirrors them.
    static const std::vector<std::string>& directions();

    // "com.quorl.brast.parseid.monster.Archer1" <-> "com.quorl.brast.parseid.monster::Archer1".
    static std::string runtimeName(std::string_view dotted);
    static std::string dottedName(std::string_view runtime);

    // Saved games keep the names without "com.quorl.brast.parseid." ("monster.Archer3a", "Wall_wall1").
    static std::string savedName(std::string_view fullName);
    static std::string fromSavedName(std::string_view saved);

    static std::string monster(std::string_view kind) {
        return std::string(MONSTER_PREFIX) + std::string(kind);
    }
    static std::string world(std::string_view name) { return std::string(PREFIX) + std::string(name); }

    // Unit symbols: "<Unit>_content", "<Unit>_content_right", the state "<action>_<Direction>" and the clip
    // symbol "_<Unit>_<action>_<Direction>", all in the monster package.
    static std::string unitState(std::string_view action, std::string_view direction);
    static std::string unitClip(std::string_view unit, std::string_view action, std::string_view direction);

    // Wall neighbour state: "n" and one digit per side, up, right, down, left.
    static std::string wallState(bool up, bool right, bool down, bool left);
    static const std::vector<std::string>& wallStates();  // n0000 ... n1111, then "destroyed"

    // Numbered slots "<prefix>0", "<prefix>1" ... read from 0 up to the first missing number.
    static std::vector<std::shared_ptr<platform::DisplayObject>> numberedSlots(
        const platform::DisplayObjectContainer& container, std::string_view prefix);
};

}  // namespace brast::parseid

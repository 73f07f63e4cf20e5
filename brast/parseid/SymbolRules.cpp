/*
 * Converts art symbol names between their dotted, runtime and saved forms, and builds the state
 * and clip names of units and walls from their parts. Name conversion is left to the platform's
 * ClassName, and the fixed lists are built on first call and then shared by reference. The slot
 * reader is the one function here that looks into a display container.
 */
#include "brast/parseid/SymbolRules.hpp"

#include "platform/display/ClassName.hpp"
#include "platform/display/DisplayObjectContainer.hpp"

namespace brast::parseid {

const std::vector<std::string>& SymbolRules::directions() {
    static const std::vector<std::string> d = {"Right", "RightUp", "RightDown", "Up", "Down"};
    return d;
}

std::string SymbolRules::runtimeName(std::string_view dotted) {
    return platform::ClassName::toRuntime(dotted);
}

std::string SymbolRules::dottedName(std::string_view runtime) {
    return platform::ClassName::toDotted(runtime);
}

// Goes through the dotted form first, so both spellings save alike:
// "com.quorl.brast.parseid.monster::Archer1" and its dotted twin give "monster.Archer1".
std::string SymbolRules::savedName(std::string_view fullName) {
    const std::string dotted = dottedName(fullName);
    if (dotted.compare(0, PREFIX.size(), PREFIX) == 0) return dotted.substr(PREFIX.size());
    return dotted;
}

std::string SymbolRules::fromSavedName(std::string_view saved) {
    return std::string(PREFIX) + std::string(saved);
}

std::string SymbolRules::unitState(std::string_view action, std::string_view direction) {
    return std::string(action) + "_" + std::string(direction);
}

std::string SymbolRules::unitClip(std::string_view unit, std::string_view action,
                                  std::string_view direction) {
    return std::string(MONSTER_PREFIX) + "_" + std::string(unit) + "_" + unitState(action, direction);
}

std::string SymbolRules::wallState(bool up, bool right, bool down, bool left) {
    std::string s = "n";
    for (bool b : {up, right, down, left}) s += b ? '1' : '0';
    return s;
}

const std::vector<std::string>& SymbolRules::wallStates() {
    static const std::vector<std::string> states = [] {
        std::vector<std::string> v;
        // The bits of k run up, right, down, left from the highest, so each index is its name read
        // as binary: k = 10 is 1010 and gives "n1010".
        for (int k = 0; k < 16; ++k) v.push_back(wallState(k & 8, k & 4, k & 2, k & 1));
        v.push_back("destroyed");
        return v;
    }();
    return states;
}

std::vector<std::shared_ptr<platform::DisplayObject>> SymbolRules::numberedSlots(
    const platform::DisplayObjectContainer& container, std::string_view prefix) {
    std::vector<std::shared_ptr<platform::DisplayObject>> slots;
    for (int n = 0;; ++n) {
        auto child = container.getChildByName(std::string(prefix) + std::to_string(n));
        // The first gap ends the list, which keeps index and slot number equal: with 0, 1 and 3
        // present, two slots return.
        if (!child) break;
        slots.push_back(std::move(child));
    }
    return slots;
}

}  // namespace brast::parseid

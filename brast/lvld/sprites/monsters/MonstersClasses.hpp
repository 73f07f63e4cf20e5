#pragma once

#include "brast/lvld/sprites/monsters/MonsterKind.hpp"

#include <optional>
#include <string>
#include <vector>

namespace brast::lvld::sprites::monsters {

// The monster kinds and their registration as "com.quorl.brast.lvld.sprites::Monster_<Kind>" with the
// sprite factory: the walking kinds, the flyers, the Snake, the bosses, the hatched monsters and eggs.
class MonstersClasses {
  public:
    MonstersClasses() = delete;

    static void registerClasses();
    static const std::vector<MonsterKindValues>& walkingKinds();
    // The constants of a kind by its kind name (the first kind of that name).
    static std::optional<MonsterKindValues> valuesOf(std::string_view kind);
    // The constants of a kind class, by its name after "Monster_" ("InvokedSkeleton").
    static std::optional<MonsterKindValues> valuesOfClass(std::string_view className);
    // Every kind class, by its name after "Monster_".
    static std::vector<std::string> allKindClasses();
    static std::string classNameOf(std::string_view kind);
};

}  // namespace brast::lvld::sprites::monsters

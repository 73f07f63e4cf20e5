#pragma once

#include "brast/rules/MonsterDesc.hpp"
#include "brast/rules/SpriteDesc.hpp"
#include "brast/rules/UpgradableSpriteDesc.hpp"

#include <array>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace brast::rules {

// The catalogue of what can stand on a map: one description per buildable kind (Mage, Footman, Archer,
// wall, ballista), keyed by the art symbol of the kind's first level, and one MonsterDesc per monster
// kind. Built once by init() and unchanged afterwards. Class-level only.
class SpritesData {
  public:
    SpritesData() = delete;

    static constexpr double TOWER_PRICE_GROWTH = 0.1;
    static constexpr int LEVEL_COUNT = 4;
    // Prefixes of the catalogue's names: map sprite classes are registered under CLASS_PREFIX + class.
    static constexpr std::string_view CLASS_PREFIX = "com.quorl.brast.lvld.sprites::";
    static constexpr std::string_view UNIT_SYMBOL_PREFIX = "com.quorl.brast.parseid.monster.";
    static constexpr std::string_view SYMBOL_PREFIX = "com.quorl.brast.parseid.";

    static const std::array<std::string, 17>& MONSTER_KINDS();
    // CLASS_PREFIX + short name ("TowerMage1" -> "com.quorl.brast.lvld.sprites::TowerMage1").
    static std::string className(std::string_view shortName);

    // Builds the catalogue unless it is built already.
    static void init();
    static bool initialised();

    // The description of a catalogue key; else, with a content name, getDescByContent(contentName);
    // else, with mustExist, std::out_of_range naming both ("can't find"); else none.
    static const SpriteDesc* getDesc(const std::string& key,
                                     const std::optional<std::string>& contentName = {},
                                     bool mustExist = true);
    // By key; by the key written with a point for its last "::"; by the first description whose content
    // symbol is that dotted name; else none.
    static const SpriteDesc* getDescByContent(const std::string& symbolName);
    // getDesc(the sprite's class name, its content symbol): the content symbol decides.
    static const SpriteDesc* getDescOfSprite(const std::string& qualifiedClassName,
                                             const std::string& contentSymbol);
    // Level index 0: the description whose spriteClass is the class; for an upgradable kind, the first
    // entry of levels[levelIndex] of that class. None when there is none; a level index outside 0..3
    // is refused with none as well.
    static const SpriteDesc* getDescByClass(const std::string& spriteClass, int levelIndex = 0);
    // The upgradable description of a key, or none.
    static const UpgradableSpriteDesc* getUpgradable(const std::string& key);

    static const MonsterDesc* getMonsterDesc(const std::string& kind);
    // Every catalogue key, in key order.
    static std::vector<std::string> keys();

    static std::string toString();

  private:
    struct Catalogue;
    static Catalogue& catalogue();
};

}  // namespace brast::rules

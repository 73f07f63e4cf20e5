#pragma once
// Stand-ins for the tower classes that the sprite catalogue names (the Mage kind: its base class, its
// first-level class and its two branches), registered under the catalogue's class names with the sprite
// factory, for the tests and benchmarks of the map sprites.
#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "brast/lvld/sprites/ABuilding.hpp"
#include "brast/lvld/sprites/SpriteFactory.hpp"
#include "brast/parseid/SymbolCatalogue.hpp"
#include "brast/rules/SpritesData.hpp"
#include "platform/display/ClassRegistry.hpp"
#include "tests/support/GameClasses.hpp"

namespace test_buildings {

class MageKind : public brast::lvld::sprites::ABuilding {
  public:
    using ABuilding::ABuilding;
    int ticks = 0;
    void stateDefault() override { ++ticks; }
};
class Mage1 : public MageKind {
  public:
    using MageKind::MageKind;
};
class Mage3a : public MageKind {
  public:
    using MageKind::MageKind;
};
class Mage3b : public MageKind {
  public:
    using MageKind::MageKind;
};

inline std::string cls(const char* shortName) {
    return brast::rules::SpritesData::className(shortName);
}
inline const char* kMage1Art = "com.quorl.brast.parseid.monster.Mage1";

inline void registerAll() {
    // Every time: the game's own registration (app::registerClasses, run by other tests) puts the real
    // Mage classes back under these names.
    using brast::lvld::sprites::SpriteFactory;
    test_support::registerGameClasses();
    platform::ClassRegistry::instance().registerType<MageKind>(cls("ATowerMage"), cls("ABuilding"));
    SpriteFactory::registerClass<Mage1>(cls("TowerMage1"), cls("ATowerMage"));
    SpriteFactory::registerClass<Mage3a>(cls("TowerMage3a"), cls("ATowerMage"));
    SpriteFactory::registerClass<Mage3b>(cls("TowerMage3b"), cls("ATowerMage"));
    brast::rules::SpritesData::init();
}

// The art packages of every level of the Mage.
inline std::vector<std::string> magePackages() {
    std::vector<std::string> out;
    for (const char* c : {"Mage1", "Mage2", "Mage3a", "Mage3b", "Mage4a", "Mage4b"}) {
        const auto* e =
            brast::parseid::SymbolCatalogue::gI().find(std::string("com.quorl.brast.parseid.monster.") + c);
        if (e && std::find(out.begin(), out.end(), e->package) == out.end()) out.push_back(e->package);
    }
    return out;
}

// A Mage of the first level at (column, row), not yet initialised.
inline std::shared_ptr<brast::lvld::sprites::ABuilding> mage(
    int column, int row, const std::shared_ptr<brast::lvld::APlayer>& owner, bool fake = false) {
    return std::dynamic_pointer_cast<brast::lvld::sprites::ABuilding>(
        brast::lvld::sprites::SpriteFactory::make(cls("TowerMage1"), kMage1Art, column, row, owner, fake));
}

}  // namespace test_buildings

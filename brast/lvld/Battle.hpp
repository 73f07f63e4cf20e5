#pragma once

#include "brast/rules/BattleParts.hpp"

#include "platform/runtime/ObjectPool.hpp"

#include <cstdint>
#include <memory>

namespace brast::lvld {

class ALvlD;
class AMapContainer;
class BattleHost;
class WavePackageLoader;
namespace sprites {
class SpritesLayer;
}

// Everything of one battle: its clock, map container and sprites layer, the numbering of its sprites,
// the host it asks the game through, and the state each battle class keeps for the battle (its parts:
// running waves, monsters, cool-downs, shot layers, prices ...). The map being played makes it with the
// map and destroys it with the map, so nothing of one battle reaches the next and two battles in one
// process never touch each other.
//
// The "current" accessors the battle classes keep (ALvlD::getCurrent, AMapContainer::getCurrent ...)
// read the running battle: the one whose code runs now (Scope). A clock made while no battle runs
// makes a battle of its own (a small scene of a test).
class Battle : public rules::BattleParts {
  public:
    // host: what the battle asks of the game; none: a host that offers nothing. Objects of the battle
    // keep weak links to it, so it is always held by a shared pointer.
    static std::shared_ptr<Battle> make(std::shared_ptr<BattleHost> host = nullptr);
    explicit Battle(std::shared_ptr<BattleHost> host = nullptr);
    ~Battle() override;

    // The battle whose code runs now; none outside every battle.
    static Battle* running() { return static_cast<Battle*>(BattleParts::running()); }
    std::weak_ptr<Battle> weakFromThis() { return std::static_pointer_cast<Battle>(shared_from_this()); }

    BattleHost& host() const { return *host_; }
    // The running battle's host; outside every battle, a host that offers nothing.
    static BattleHost& runningHost();

    // The battle's current objects (each registers itself when made in the battle).
    ALvlD* clock = nullptr;
    AMapContainer* map = nullptr;
    sprites::SpritesLayer* spritesLayer = nullptr;
    // The id the last sprite of the battle was given.
    std::int32_t lastSpriteId = 0;
    // What loads the art of the monsters of the battle's waves; none: nothing to load.
    std::shared_ptr<WavePackageLoader> wavePackages;
    // Where the battle's sprites and their art clips are made, side by side in the order they come:
    // a crowd's tick then reads a dense run of memory instead of a page or more per monster.
    std::shared_ptr<platform::ObjectPool> spritePool = std::make_shared<platform::ObjectPool>();

  private:
    std::shared_ptr<BattleHost> host_;
};

}  // namespace brast::lvld

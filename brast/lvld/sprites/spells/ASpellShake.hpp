#pragma once

#include "brast/lvld/sprites/spells/ASpell.hpp"

#include <utility>
#include <vector>

namespace brast::lvld::sprites::spells {

// A spell that shakes the game view after its hit: from the tick of the hit on, the game container
// moves through the shake points 1 to the last (which is (0, 0)), one per tick, and it is put back at
// (0, 0) when the spell finishes or is destroyed.
class ASpellShake : public ASpell {
  public:
    // The running battle's option that keeps the view still.
    static bool& noShake();

    using ASpell::ASpell;

    void init() override;
    void stateDefault() override;
    void destroy(DestroyReason reason) override;

    std::vector<std::pair<int, int>> shakePoints;

  protected:
    // The balance table's default shake (Freeze uses its own).
    virtual std::vector<std::pair<int, int>> shakeList() const;
    std::shared_ptr<platform::DisplayObject> shakeTarget() const;

  private:
    void putBack();
    std::weak_ptr<platform::DisplayObject> shakeTarget_;
};

}  // namespace brast::lvld::sprites::spells

#pragma once

#include "brast/lvld/sprites/monsters/MonsterKind.hpp"

namespace brast::lvld::sprites::monsters {

// A monster hatched from an egg: it gets no start sub-cell at init and enters the map at a pixel point
// with spawnAt; from then on it is an ordinary monster. No wave holds it: a hatched monster that is not
// fake holds itself from init until it is destroyed.
class AMonsterInvoked : public MonsterKind {
  public:
    using MonsterKind::MonsterKind;

    void init() override;
    void destroy(DestroyReason reason) override;
    void placeAtStartCell() override {}
    // Places the monster at (x, y) of the map and, unless fake, starts it; with record, writes its
    // creation record. False (nothing placed) when the point lies outside the map's sub-cells.
    bool spawnAt(double x, double y, bool fake = false, bool record = true);
    bool setxyNumberStart(double x, double y);

  protected:
    void recordCreation() override {}

  private:
    std::shared_ptr<AMonsterInvoked> self_;
};

}  // namespace brast::lvld::sprites::monsters

#pragma once

#include "brast/lvld/sprites/monsters/AEgg.hpp"

namespace brast::lvld::sprites::monsters {

// The Skeleton boss's egg: hatches one skeleton when its hatch clip has played, then vanishes at once.
class InvokedSkeletonEgg : public AEgg {
  public:
    InvokedSkeletonEgg(int column, int row, int offsetX = 0, int offsetY = 0,
                       const std::shared_ptr<lvld::APlayer>& owner = nullptr, bool fake = false);

  protected:
    void setContent(std::shared_ptr<platform::DisplayObject> clip) override;
    void startFade() override;
};

}  // namespace brast::lvld::sprites::monsters

/*
 * Takes its striking behaviour from AWallRetaliating and adds a base life of 81; the base
 * constructor has already settled the level-based strike damage when this body runs.
 */
#pragma once

#include "brast/lvld/sprites/walls/AWallRetaliating.hpp"

#include <memory>
#include <string>
#include <utility>

namespace brast::lvld::sprites::walls {

// The striking wall of branch b, levels 2 and 3.
class Wall3b : public AWallRetaliating {
  public:
    Wall3b(std::string contentClassString, int startCaseX, int startCaseY,
           const std::shared_ptr<lvld::APlayer>& owner = nullptr, bool fake = false)
        : AWallRetaliating(std::move(contentClassString), startCaseX, startCaseY, owner, fake) {
        baseLife = 81;
    }
};

}  // namespace brast::lvld::sprites::walls

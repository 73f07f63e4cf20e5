/*
 * Gives a plain AWall a base life of 100, assigned once the AWall constructor has run, so it
 * replaces any value set there.
 */
#pragma once

#include "brast/lvld/sprites/walls/AWall.hpp"

#include <memory>
#include <string>
#include <utility>

namespace brast::lvld::sprites::walls {

// The wall of levels 0 and 1.
class Wall1 : public AWall {
  public:
    Wall1(std::string contentClassString, int startCaseX, int startCaseY,
          const std::shared_ptr<lvld::APlayer>& owner = nullptr, bool fake = false)
        : AWall(std::move(contentClassString), startCaseX, startCaseY, owner, fake) {
        baseLife = 100;
    }
};

}  // namespace brast::lvld::sprites::walls

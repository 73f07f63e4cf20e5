/*
 * Differs from a plain AWall just by its base life of 112, which a fake gets too, since the flag
 * is merely passed on.
 */
#pragma once

#include "brast/lvld/sprites/walls/AWall.hpp"

#include <memory>
#include <string>
#include <utility>

namespace brast::lvld::sprites::walls {

// The wall of branch a, levels 2 and 3.
class Wall3a : public AWall {
  public:
    Wall3a(std::string contentClassString, int startCaseX, int startCaseY,
           const std::shared_ptr<lvld::APlayer>& owner = nullptr, bool fake = false)
        : AWall(std::move(contentClassString), startCaseX, startCaseY, owner, fake) {
        baseLife = 112;
    }
};

}  // namespace brast::lvld::sprites::walls

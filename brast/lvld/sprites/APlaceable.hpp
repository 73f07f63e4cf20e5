#pragma once

#include "brast/lvld/sprites/ACellSprite.hpp"

#include <memory>
#include <string>
#include <utility>

namespace brast::lvld::sprites {

// A cell sprite that stands on its cells: it knows whether it may stand where it is and what a click
// on its cell does.
class APlaceable : public ACellSprite {
  public:
    APlaceable(std::string contentClassString, int startCaseX, int startCaseY,
               const std::shared_ptr<lvld::APlayer>& owner = nullptr, bool fake = false,
               Kind kind = Kind::Placeable)
        : ACellSprite(std::move(contentClassString), startCaseX, startCaseY, owner, fake, kind) {}

    // Every occupied cell is buildable for anything (no ban, a positive cost, no placeable).
    bool canBuildHere() override;
    // A click on its cell; nothing here.
    virtual void onClick() {}
};

}  // namespace brast::lvld::sprites

#pragma once

#include "brast/lvld/GridShapeUtils.hpp"

#include <memory>
#include <string>

namespace brast::game {
class APlayer;
class SpriteDesc;
}  // namespace brast::game

namespace brast::lvld::sprites {

class ASprite;

// Where map sprites meet the game records: the owner's list of sprites and the sprite catalogue.
class SpriteLinks {
  public:
    SpriteLinks() = delete;

    static void addToOwner(game::APlayer& owner, const std::shared_ptr<ASprite>& sprite);
    static void removeFromOwner(game::APlayer& owner, const ASprite& sprite);
    // The catalogue entry of the sprite (by its class name, else its content), or none.
    static const game::SpriteDesc* descriptionOf(const ASprite& sprite);
    // The description's footprint; the single cell without a description.
    static const GridShapeUtils::BoolMask& footprintOf(const game::SpriteDesc* description);
    // The content symbol name of the description ("" without one).
    static std::string descriptionContentOf(const game::SpriteDesc* description);
    // The single cell.
    static const GridShapeUtils::BoolMask& singleCell();
};

}  // namespace brast::lvld::sprites

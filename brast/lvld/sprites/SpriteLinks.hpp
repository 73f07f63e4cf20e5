#pragma once

#include "brast/lvld/GridShapeUtils.hpp"

#include <memory>
#include <string>

namespace brast::lvld {
class APlayer;
}
namespace brast::rules {
class SpriteDesc;
}

namespace brast::lvld::sprites {

class ASprite;

// Where map sprites meet the game records: the owner's list of sprites and the sprite catalogue.
class SpriteLinks {
  public:
    SpriteLinks() = delete;

    static void addToOwner(lvld::APlayer& owner, const std::shared_ptr<ASprite>& sprite);
    static void removeFromOwner(lvld::APlayer& owner, const ASprite& sprite);
    // The catalogue entry of the sprite (by its class name, else its content), or none.
    static const rules::SpriteDesc* descriptionOf(const ASprite& sprite);
    // The description's footprint; the single cell without a description.
    static const GridShapeUtils::BoolMask& footprintOf(const rules::SpriteDesc* description);
    // The content symbol name of the description ("" without one).
    static std::string descriptionContentOf(const rules::SpriteDesc* description);
    // The single cell.
    static const GridShapeUtils::BoolMask& singleCell();
};

}  // namespace brast::lvld::sprites

#include "brast/lvld/sprites/SpriteLinks.hpp"

#include "brast/lvld/sprites/ASprite.hpp"

namespace brast::lvld::sprites {

void SpriteLinks::addToOwner(game::APlayer& /*owner*/, const std::shared_ptr<ASprite>& /*sprite*/) {}

void SpriteLinks::removeFromOwner(game::APlayer& /*owner*/, const std::shared_ptr<ASprite>& /*sprite*/) {}

const game::SpriteDesc* SpriteLinks::descriptionOf(const ASprite& /*sprite*/) {
    return nullptr;
}

const GridShapeUtils::BoolMask& SpriteLinks::footprintOf(const game::SpriteDesc* /*description*/) {
    return singleCell();
}

std::string SpriteLinks::descriptionContentOf(const game::SpriteDesc* /*description*/) {
    return {};
}

const GridShapeUtils::BoolMask& SpriteLinks::singleCell() {
    static const GridShapeUtils::BoolMask one{{true}};
    return one;
}

}  // namespace brast::lvld::sprites

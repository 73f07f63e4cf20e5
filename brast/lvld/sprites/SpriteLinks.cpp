#include "brast/lvld/sprites/SpriteLinks.hpp"

#include "brast/game/APlayer.hpp"
#include "brast/game/SpriteDesc.hpp"
#include "brast/game/SpritesData.hpp"
#include "brast/lvld/sprites/ASprite.hpp"

namespace brast::lvld::sprites {

void SpriteLinks::addToOwner(game::APlayer& owner, const std::shared_ptr<ASprite>& sprite) {
    owner.addSprite(sprite);
}

void SpriteLinks::removeFromOwner(game::APlayer& owner, const ASprite& sprite) {
    owner.removeSprite(sprite);
}

const game::SpriteDesc* SpriteLinks::descriptionOf(const ASprite& sprite) {
    return game::SpritesData::getDescOfSprite(sprite);
}

const GridShapeUtils::BoolMask& SpriteLinks::footprintOf(const game::SpriteDesc* description) {
    if (description && description->footprint() && !description->footprint()->empty())
        return *description->footprint();
    return singleCell();
}

std::string SpriteLinks::descriptionContentOf(const game::SpriteDesc* description) {
    return description ? description->contentClassString() : std::string();
}

const GridShapeUtils::BoolMask& SpriteLinks::singleCell() {
    static const GridShapeUtils::BoolMask one{{true}};
    return one;
}

}  // namespace brast::lvld::sprites

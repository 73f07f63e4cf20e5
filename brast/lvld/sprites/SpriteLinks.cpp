/*
 * Passes list changes on to the owning player and description lookups on to the catalogue, and
 * supplies the fallbacks for a sprite without a description: a footprint of one cell and an empty
 * content name.
 */
#include "brast/lvld/sprites/SpriteLinks.hpp"

#include "brast/lvld/APlayer.hpp"
#include "brast/lvld/sprites/ASprite.hpp"
#include "brast/rules/SpriteDesc.hpp"
#include "brast/rules/SpritesData.hpp"

namespace brast::lvld::sprites {

void SpriteLinks::addToOwner(lvld::APlayer& owner, const std::shared_ptr<ASprite>& sprite) {
    owner.addSprite(sprite);
}

void SpriteLinks::removeFromOwner(lvld::APlayer& owner, const ASprite& sprite) {
    owner.removeSprite(sprite);
}

const rules::SpriteDesc* SpriteLinks::descriptionOf(const ASprite& sprite) {
    return rules::SpritesData::getDescOfSprite(sprite.className(), sprite.getContentClassString());
}

// No description, no footprint and an empty footprint all lead to the single cell.
const GridShapeUtils::BoolMask& SpriteLinks::footprintOf(const rules::SpriteDesc* description) {
    if (description && description->footprint() && !description->footprint()->empty())
        return *description->footprint();
    return singleCell();
}

std::string SpriteLinks::descriptionContentOf(const rules::SpriteDesc* description) {
    return description ? description->contentClassString() : std::string();
}

// Static because callers receive a reference, which must outlive the call.
const GridShapeUtils::BoolMask& SpriteLinks::singleCell() {
    static const GridShapeUtils::BoolMask one{{true}};
    return one;
}

}  // namespace brast::lvld::sprites

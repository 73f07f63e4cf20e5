/*
 * Builds a sprite's description, filling in defaults for optional parts, and prints it as readable
 * text.
 */
#include "brast/game/SpriteDesc.hpp"

#include "utils/UtilsObject.hpp"

namespace brast::game {

// A missing cost becomes Cost(0, 0). A missing kindClass falls back to the member spriteClass_, as
// the parameter has been moved from; spriteClass_ must therefore be declared before kindClass_.
SpriteDesc::SpriteDesc(std::string name, std::string spriteClass, std::string contentClassString,
                       FootprintPtr footprint, std::optional<Cost> cost, std::optional<std::string> kindClass,
                       std::optional<CostCoeff> sellCoeff)
    : name_(std::move(name)),
      spriteClass_(std::move(spriteClass)),
      contentClassString_(std::move(contentClassString)),
      footprint_(std::move(footprint)),
      cost_(cost.value_or(Cost(0, 0))),
      kindClass_(kindClass.value_or(spriteClass_)),
      sellCoeff_(sellCoeff) {}

std::string SpriteDesc::toString() const {
    std::string out = "[class " + utils::UtilsObject::getClassName(spriteClass_) + "]  " + spriteClass_;
    out += "\n\toccupied : ";
    out += footprint_ ? lvld::GridShapeUtils::toStringBooleanVector2D(*footprint_) : std::string("null");
    out += "\n\tcost : " + cost_.toString();
    return out;
}

}  // namespace brast::game

/*
 * Builds the description of a buildable kind, supplies the shared one-cell footprint and prints a
 * description as text.
 */
#include "brast/rules/SpriteDesc.hpp"

#include "utils/UtilsObject.hpp"

#include <algorithm>

namespace brast::rules {

// A missing cost becomes Cost(0, 0) and a missing kind class the sprite class. That fallback reads
// the member spriteClass_, not the moved-from parameter, so spriteClass_ must stay declared before
// kindClass_.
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

const SpriteDesc::FootprintPtr& SpriteDesc::oneCell() {
    // Made once; the const mask lets many kinds share it.
    static const FootprintPtr cell = std::make_shared<const Footprint>(1, std::vector<bool>{true});
    return cell;
}

namespace {

// The footprint row by row, "X" for a taken cell, each row after a line break.
std::string footprintText(const SpriteDesc::Footprint& mask) {
    std::size_t rows = 0;
    // The mask is stored by column while the text runs by row, so the tallest column sets the row
    // count; shorter columns are padded with blanks.
    for (const auto& column : mask) rows = std::max(rows, column.size());
    std::string out;
    for (std::size_t j = 0; j < rows; ++j) {
        out += '\n';
        for (const auto& column : mask) out += (j < column.size() && column[j]) ? 'X' : ' ';
    }
    return out;
}

}  // namespace

std::string SpriteDesc::toString() const {
    std::string out = "[class " + utils::UtilsObject::getClassName(spriteClass_) + "]  " + spriteClass_;
    out += "\n\toccupied : ";
    out += footprint_ ? footprintText(*footprint_) : std::string("null");
    out += "\n\tcost : " + cost_.toString();
    return out;
}

}  // namespace brast::rules

#pragma once

#include "brast/rules/Cost.hpp"
#include "brast/rules/CostCoeff.hpp"

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace brast::rules {

// One buildable kind of the catalogue, or one level entry of an upgradable kind: the class made for it
// (a registered class name), the art symbol of its clip, the cells it occupies, its base price, the class
// whose standing instances raise its price, and the share of the price given back on sale.
class SpriteDesc {
  public:
    // The cells taken, [column][row]: the same mask type as the battle's grid shapes.
    using Footprint = std::vector<std::vector<bool>>;
    using FootprintPtr = std::shared_ptr<const Footprint>;

    // The footprint of one cell, shared by every kind that stands on one.
    static const FootprintPtr& oneCell();

    SpriteDesc(std::string name, std::string spriteClass, std::string contentClassString,
               FootprintPtr footprint, std::optional<Cost> cost = std::nullopt,
               std::optional<std::string> kindClass = std::nullopt,
               std::optional<CostCoeff> sellCoeff = std::nullopt);
    virtual ~SpriteDesc() = default;

    const std::string& name() const { return name_; }
    const std::string& spriteClass() const { return spriteClass_; }
    const std::string& contentClassString() const { return contentClassString_; }
    const FootprintPtr& footprint() const { return footprint_; }
    const Cost& cost() const { return cost_; }
    const std::string& kindClass() const { return kindClass_; }
    const std::optional<CostCoeff>& sellCoeff() const { return sellCoeff_; }

    void setName(std::string v) { name_ = std::move(v); }
    void setSpriteClass(std::string v) { spriteClass_ = std::move(v); }
    void setContentClassString(std::string v) { contentClassString_ = std::move(v); }
    void setCost(const Cost& v) { cost_ = v; }
    void setKindClass(std::string v) { kindClass_ = std::move(v); }

    // "<class>  <class>\n\toccupied : <footprint>\n\tcost : <cost>"
    virtual std::string toString() const;

  private:
    std::string name_;
    std::string spriteClass_;
    std::string contentClassString_;
    FootprintPtr footprint_;
    Cost cost_;
    std::string kindClass_;
    std::optional<CostCoeff> sellCoeff_;
};

}  // namespace brast::rules

#pragma once

#include "brast/rules/SpriteDesc.hpp"

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace brast::rules {

// A buildable kind with levels: levels[level index][branch] are the entries; the description itself
// is the entry of level index 0, branch 0. upgradeChoices[level index][branch] lists the branches offered
// at the next level index.
class UpgradableSpriteDesc : public SpriteDesc {
  public:
    using Choices = std::vector<std::vector<std::vector<int>>>;

    UpgradableSpriteDesc(std::string name, std::string spriteClass, std::string contentClassString,
                         FootprintPtr footprint, std::optional<Cost> cost = std::nullopt,
                         std::optional<std::string> kindClass = std::nullopt,
                         std::optional<CostCoeff> sellCoeff = std::nullopt, int levelMax = 1,
                         std::optional<Choices> upgradeChoices = std::nullopt);
    UpgradableSpriteDesc(const UpgradableSpriteDesc&) = delete;
    UpgradableSpriteDesc& operator=(const UpgradableSpriteDesc&) = delete;

    int levelMax() const { return levelMax_; }
    // Branches at a level index (0 when the index is outside the table).
    int branchCount(int levelIndex) const;

    // The entry; levels and branches outside the table throw std::out_of_range.
    const SpriteDesc& getEntry(int levelIndex, int branch = 0) const;
    SpriteDesc& getEntry(int levelIndex, int branch = 0);
    // Replaces the fields given on an existing entry.
    void setEntry(int levelIndex, int branch, std::optional<std::string> name,
                  std::optional<std::string> spriteClass, std::optional<std::string> contentClassString,
                  std::optional<std::string> kindClass, std::optional<Cost> cost);
    // Appends to levels[levelIndex] a copy of getEntry(levelIndex, branch) with its own Cost.
    void duplicateEntry(int levelIndex, int branch = 0);
    // Fills every empty level index from 1 with an entry derived from the previous level's first entry,
    // its cost being cost.multiplyAndAdd(coeff, addend, multiplyFirst).
    void fillLevels(const CostCoeff& coeff, const Cost& addend, bool multiplyFirst = true);

    // Branches offered after (levelIndex, branch); without a table, the entries of the next level.
    // A position outside the table offers none.
    int getChoicesCount(int levelIndex, int branch) const;
    // The n-th branch offered (without a table, n); -1 when there is no such choice.
    int getChoiceBranch(int levelIndex, int branch, int n) const;

    std::string toString() const override;

  private:
    const std::vector<int>* choicesAt(int levelIndex, int branch) const;

    int levelMax_;
    // levels_[0] holds this description (not owned) and nothing else.
    std::vector<std::vector<SpriteDesc*>> levels_;
    std::vector<std::unique_ptr<SpriteDesc>> owned_;
    std::optional<Choices> upgradeChoices_;
};

}  // namespace brast::rules

/*
 * Keeps the entries of a levelled building as lists of branches per level index, with the object
 * itself as the first entry of level 0. Further entries are plain SpriteDesc objects owned here.
 * Levels start empty, so fillLevels() has to give a level its first entry before duplicateEntry()
 * can add branches to it and setEntry() can change them. The choice queries read the optional
 * choices table, or fall back on the entries present at the next level.
 */
#include "brast/rules/UpgradableSpriteDesc.hpp"

#include <stdexcept>

namespace brast::rules {

// levelMax_ is raised to at least 1 and is declared before levels_, so the list is sized from the
// corrected value and levels_[0] exists for the self pointer below.
UpgradableSpriteDesc::UpgradableSpriteDesc(std::string name, std::string spriteClass,
                                           std::string contentClassString, FootprintPtr footprint,
                                           std::optional<Cost> cost, std::optional<std::string> kindClass,
                                           std::optional<CostCoeff> sellCoeff, int levelMax,
                                           std::optional<Choices> upgradeChoices)
    : SpriteDesc(std::move(name), std::move(spriteClass), std::move(contentClassString), std::move(footprint),
                 cost, std::move(kindClass), sellCoeff),
      levelMax_(levelMax < 1 ? 1 : levelMax),
      levels_(static_cast<std::size_t>(levelMax_)),
      upgradeChoices_(std::move(upgradeChoices)) {
    levels_[0].push_back(this);
}

int UpgradableSpriteDesc::branchCount(int levelIndex) const {
    if (levelIndex < 0 || levelIndex >= levelMax_) return 0;
    return static_cast<int>(levels_[static_cast<std::size_t>(levelIndex)].size());
}

const SpriteDesc& UpgradableSpriteDesc::getEntry(int levelIndex, int branch) const {
    // branchCount() is 0 for a level outside the table, so this one test refuses both a bad level
    // and a bad branch, as well as a level not filled yet.
    if (branch < 0 || branch >= branchCount(levelIndex))
        throw std::out_of_range("UpgradableSpriteDesc::getEntry no entry at level " +
                                std::to_string(levelIndex) + " branch " + std::to_string(branch));
    return *levels_[static_cast<std::size_t>(levelIndex)][static_cast<std::size_t>(branch)];
}

SpriteDesc& UpgradableSpriteDesc::getEntry(int levelIndex, int branch) {
    // Casting const away is sound here: this overload runs on a non-const object, and levels_
    // stores pointers to non-const entries.
    return const_cast<SpriteDesc&>(
        static_cast<const UpgradableSpriteDesc&>(*this).getEntry(levelIndex, branch));
}

void UpgradableSpriteDesc::setEntry(int levelIndex, int branch, std::optional<std::string> name,
                                    std::optional<std::string> spriteClass,
                                    std::optional<std::string> contentClassString,
                                    std::optional<std::string> kindClass, std::optional<Cost> cost) {
    // At level 0, branch 0 this entry is the description itself, so the setters change its own
    // fields. Arguments left empty keep the old values.
    SpriteDesc& e = getEntry(levelIndex, branch);
    if (name) e.setName(std::move(*name));
    if (spriteClass) e.setSpriteClass(std::move(*spriteClass));
    if (contentClassString) e.setContentClassString(std::move(*contentClassString));
    if (kindClass) e.setKindClass(std::move(*kindClass));
    if (cost) e.setCost(*cost);
}

void UpgradableSpriteDesc::duplicateEntry(int levelIndex, int branch) {
    const SpriteDesc& src = getEntry(levelIndex, branch);
    // src stays valid while both vectors grow, since entries are reached by pointer and never
    // moved. The clone lets a later cost change on one branch leave the other alone.
    owned_.push_back(std::make_unique<SpriteDesc>(src.name(), src.spriteClass(), src.contentClassString(),
                                                  src.footprint(), src.cost().clone(), src.kindClass(),
                                                  src.sellCoeff()));
    levels_[static_cast<std::size_t>(levelIndex)].push_back(owned_.back().get());
}

void UpgradableSpriteDesc::fillLevels(const CostCoeff& coeff, const Cost& addend, bool multiplyFirst) {
    // Runs upward because each level derives from the one below, which has an entry by then. With
    // levelMax 4 and only level 0 present, level 1 comes from 0, 2 from 1 and 3 from 2, so the
    // cost change accumulates. A level that already has entries is kept, and its branch 0 feeds
    // the next.
    for (int i = 1; i < levelMax_; ++i) {
        auto& list = levels_[static_cast<std::size_t>(i)];
        if (!list.empty()) continue;
        const SpriteDesc& prev = getEntry(i - 1, 0);
        owned_.push_back(std::make_unique<SpriteDesc>(
            prev.name(), prev.spriteClass(), prev.contentClassString(), prev.footprint(),
            prev.cost().multiplyAndAdd(coeff, addend, multiplyFirst), prev.kindClass(), prev.sellCoeff()));
        list.push_back(owned_.back().get());
    }
}

// With the choices {{{0, 1}}, {{0}, {1}}}, level 0 branch 0 offers branches 0 and 1, while level 1
// branch 1 offers only branch 1. Null means that the table has no such position; an empty list is
// a position that offers nothing.
const std::vector<int>* UpgradableSpriteDesc::choicesAt(int levelIndex, int branch) const {
    if (!upgradeChoices_ || levelIndex < 0 || branch < 0) return nullptr;
    const auto& table = *upgradeChoices_;
    if (static_cast<std::size_t>(levelIndex) >= table.size()) return nullptr;
    const auto& row = table[static_cast<std::size_t>(levelIndex)];
    if (static_cast<std::size_t>(branch) >= row.size()) return nullptr;
    return &row[static_cast<std::size_t>(branch)];
}

int UpgradableSpriteDesc::getChoicesCount(int levelIndex, int branch) const {
    if (!upgradeChoices_) {
        if (branch < 0 || branch >= branchCount(levelIndex)) return 0;
        // Every existing branch leads to all entries of the next level. At the last level this is
        // 0, because the next index lies outside the table.
        return branchCount(levelIndex + 1);
    }
    const auto* c = choicesAt(levelIndex, branch);
    return c ? static_cast<int>(c->size()) : 0;
}

int UpgradableSpriteDesc::getChoiceBranch(int levelIndex, int branch, int n) const {
    // This check also guarantees that choicesAt() is not null when it is dereferenced below.
    if (n < 0 || n >= getChoicesCount(levelIndex, branch)) return -1;
    if (!upgradeChoices_) return n;
    return (*choicesAt(levelIndex, branch))[static_cast<std::size_t>(n)];
}

std::string UpgradableSpriteDesc::toString() const {
    // The base version is called by name, and the loop starts at 1, because a virtual call on the
    // level 0 entry would come back to this method without end. Levels are printed from 1,
    // branches from 0.
    std::string out = "\n-- LEVEL 1 (CREATION) --\n" + SpriteDesc::toString();
    for (int i = 1; i < levelMax_; ++i)
        for (int b = 0; b < branchCount(i); ++b)
            out += "\n-- LEVEL " + std::to_string(i + 1) + " - #" + std::to_string(b) + " --" +
                   getEntry(i, b).toString();
    return out;
}

}  // namespace brast::rules

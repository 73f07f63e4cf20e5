/*
 * Builds a fixed set of prices from the catalogue and answers cost questions by class and level
 * index. The prices are owned in one list, and the rows only point into it, so a kind's two branch
 * rows share its first two prices. The player's buildings count only after refreshPrices() or
 * refreshRow(); until then the prices are the catalogue's. The table also registers itself with
 * the running battle, through which getCurrent() finds it.
 */
#include "brast/rules/TowerPriceTable.hpp"

#include "brast/rules/SpriteDesc.hpp"
#include "brast/rules/SpritesData.hpp"
#include "brast/rules/TowerPriceSource.hpp"

#include <stdexcept>

namespace brast::rules {

TowerPriceTable::TowerPriceTable() {
    struct Kind {
        const char* first;
        const char* branchA;
        const char* branchB;
    };
    const Kind kinds[] = {
        {"TowerArcher1", "TowerArcher3a", "TowerArcher3b"},
        {"TowerFootman1", "TowerFootman3a", "TowerFootman3b"},
        {"TowerMage1", "TowerMage3a", "TowerMage3b"},
        {"Wall1", "Wall3a", "Wall3b"},
    };
    // The rows keep raw pointers, which stay valid while prices_ grows because each price has its
    // own heap allocation.
    const auto make = [this](const std::string& cls, int level) {
        prices_.push_back(std::make_unique<TowerPrice>(cls, level));
        return prices_.back().get();
    };
    // Each kind makes six prices, two shared and two for each of its two branches, and three rows.
    // The four kinds thus give 24 prices in 12 rows.
    for (const auto& k : kinds) {
        const std::string first = SpritesData::className(k.first);
        TowerPrice* l0 = make(first, 0);
        TowerPrice* l1 = make(first, 1);
        rows_[first] = {l0, l1};
        for (const char* branch : {k.branchA, k.branchB}) {
            const std::string cls = SpritesData::className(branch);
            rows_[cls] = {l0, l1, make(cls, 2), make(cls, 3)};
        }
    }
    // Without a running battle the table still works, but getCurrent() won't return it. The weak
    // pointer lets the battle end before the table does.
    if (BattleParts* battle = BattleParts::running()) {
        battle->part<Current>().table = this;
        battle_ = battle->weak_from_this();
    }
}

TowerPriceTable* TowerPriceTable::getCurrent() {
    const auto* current = BattleParts::runningPart<Current>();
    return current ? current->table : nullptr;
}

TowerPriceTable::~TowerPriceTable() {
    if (const auto battle = battle_.lock()) {
        auto& current = battle->part<Current>();
        // A table made later in the same battle may have taken the place, and then it must stay
        // registered.
        if (current.table == this) current.table = nullptr;
    }
}

bool TowerPriceTable::hasPrice(const std::string& buildingClass, int levelIndex) const {
    auto it = rows_.find(buildingClass);
    return it != rows_.end() && levelIndex >= 0 && levelIndex < static_cast<int>(it->second.size());
}

TowerPrice& TowerPriceTable::getPrice(const std::string& buildingClass, int levelIndex) const {
    if (!hasPrice(buildingClass, levelIndex))
        throw std::out_of_range("TowerPriceTable::getPrice no price for " + buildingClass + " at level " +
                                std::to_string(levelIndex));
    return *rows_.at(buildingClass)[static_cast<std::size_t>(levelIndex)];
}

Cost TowerPriceTable::getTotalPaid(const std::string& buildingClass, int levelIndex) const {
    // The clone takes the additions, so the table's own price stays unchanged. For level index 2
    // the sum is the previous costs of 2, then 0, then 1.
    Cost total = getPrice(buildingClass, levelIndex).previousCost().clone();
    for (int k = 0; k < levelIndex; ++k) total.addInPlace(getPrice(buildingClass, k).previousCost());
    return total;
}

Cost TowerPriceTable::getSellValue(const std::string& buildingClass, int levelIndex) const {
    // The price is looked up first, so an unknown class or level throws even where the description
    // has no sell share and the value would be zero.
    const auto& coeff = getPrice(buildingClass, levelIndex).entry().sellCoeff();
    if (!coeff) return Cost(0, 0);
    Cost value = getTotalPaid(buildingClass, levelIndex);
    value.multiply(*coeff);
    return value;
}

void TowerPriceTable::refreshPrices(const TowerPriceSource& player) {
    for (auto& p : prices_) p->refresh(player);
}

void TowerPriceTable::refreshRow(const std::string& buildingClass, int levelIndex,
                                 const TowerPriceSource& player) {
    // Levels 0 and 1 are shared objects, so refreshing one branch's row also updates them for the
    // other branch and for the first class. A negative level index refreshes nothing.
    for (int k = 0; k <= levelIndex; ++k) getPrice(buildingClass, k).refresh(player);
}

std::vector<std::string> TowerPriceTable::classes() const {
    std::vector<std::string> out;
    for (const auto& [cls, row] : rows_) out.push_back(cls);
    return out;
}

}  // namespace brast::rules

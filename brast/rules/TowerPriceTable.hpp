#pragma once

#include "brast/rules/BattleParts.hpp"

#include "brast/rules/Cost.hpp"
#include "brast/rules/TowerPrice.hpp"

#include <map>
#include <memory>
#include <string>
#include <vector>

namespace brast::rules {

class TowerPriceSource;

// The prices of every building class and level index, as the tower menu holds them: for each kind, two
// prices (level indexes 0 and 1) under its first class (TowerMage1, Wall1 ...), and four under each
// branch class (TowerMage3a ...): the same two objects, then two of the branch's own for level
// indexes 2 and 3. The build, upgrade, total-paid and sell prices of a map are read from it.
class TowerPriceTable {
  public:
    // Makes the table from the catalogue (which must be built) and becomes the current one.
    TowerPriceTable();
    ~TowerPriceTable();
    TowerPriceTable(const TowerPriceTable&) = delete;
    TowerPriceTable& operator=(const TowerPriceTable&) = delete;

    // The table made last and not yet destroyed, or none.
    // The table of the running battle (the one made last in it).
    static TowerPriceTable* getCurrent();

    // The price of the class at the level index; a class or level outside the table throws
    // std::out_of_range.
    TowerPrice& getPrice(const std::string& buildingClass, int levelIndex) const;
    bool hasPrice(const std::string& buildingClass, int levelIndex) const;
    // A new Cost: the sum of the previous costs of levels 0 to levelIndex of the class's row.
    Cost getTotalPaid(const std::string& buildingClass, int levelIndex) const;
    // The total paid times the description's sell share (each part rounded half up).
    Cost getSellValue(const std::string& buildingClass, int levelIndex) const;
    // The price of a kind's first building, and of the upgrade toward class C at level index L + 1.
    const Cost& buildPrice(const std::string& firstLevelClass) const {
        return getPrice(firstLevelClass, 0).cost();
    }
    const Cost& upgradePrice(const std::string& nextClass, int nextLevelIndex) const {
        return getPrice(nextClass, nextLevelIndex).cost();
    }

    // Refreshes every price for the player's standing buildings.
    void refreshPrices(const TowerPriceSource& player);
    // Refreshes levels 0 to levelIndex of the class's row (after a sale).
    void refreshRow(const std::string& buildingClass, int levelIndex, const TowerPriceSource& player);

    // Every class of the table.
    std::vector<std::string> classes() const;

  private:
    struct Current {
        TowerPriceTable* table = nullptr;
    };
    std::weak_ptr<BattleParts> battle_;
    std::vector<std::unique_ptr<TowerPrice>> prices_;
    std::map<std::string, std::vector<TowerPrice*>> rows_;
};

}  // namespace brast::rules

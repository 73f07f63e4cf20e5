#pragma once
// The choice of an XP bonus item at the end of a map, on a chooser's art (mcTitle, mcBonus0 to
// mcBonus2 each with its XPBonus tile mcBonus and its label mcLeft, and mcBonusNone): the offered
// categories shown (those the XP cap lets through), each with the quantity held, greyed with "_GET"
// when none is held; a tile held uses one item on the reward, a tile not held offers to buy one on the
// spot (tab 3 of the shop's out-of-shop purchase) and lays the tiles out again after a purchase; "none"
// takes no bonus. The shared part of the XP reward popup and the short chooser.
#include <functional>
#include <memory>
#include <string>

#include "platform/display/DisplayObjectContainer.hpp"
#include "platform/events/Listener.hpp"

namespace brast::game {
class MapEndReward;
}

namespace brast::gui {

class BonusXpChoice {
  public:
    // Buys one unit of the category; `done` is told the units bought (0: none) after they were added to
    // the player and saved.
    using Buy = std::function<void(int category, std::function<void(int units)> done)>;
    // The shop's purchase outside the shop.
    static Buy shopPurchase();

    // `chosen` runs once, with the category used or -1 for none.
    BonusXpChoice(std::shared_ptr<platform::DisplayObjectContainer> art,
                  std::shared_ptr<game::MapEndReward> reward, Buy buy,
                  std::function<void(int category)> chosen);
    ~BonusXpChoice();
    BonusXpChoice(const BonusXpChoice&) = delete;
    BonusXpChoice& operator=(const BonusXpChoice&) = delete;

    void layout();
    // As a tap on tile `category` (-1: "none"); false when that tile is not offered or the choice is over.
    bool pick(int category);
    bool tileShown(int category) const;
    bool finished() const { return finished_; }

  private:
    void finish(int category);

    std::shared_ptr<platform::DisplayObjectContainer> art_;
    std::shared_ptr<game::MapEndReward> reward_;
    Buy buy_;
    std::function<void(int)> chosen_;
    std::string group_;
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
    bool finished_ = false;
    bool buying_ = false;
};

}  // namespace brast::gui

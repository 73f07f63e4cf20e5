#pragma once
// The short way out of a won map: a small panel that tells the XP won, offers the same XP bonus items
// as the reward popup (one bought on the spot when none is held), then hands the XP over while the
// level badge fills, with the level-ups told, saves the slot once and closes on a tap. No line is
// counted. It is the reward popup without its line table: the same hand-over, the same once-only rule.
#include <string>

#include "brast/gui/PopupRewardXP.hpp"

namespace brast::gui {

class GUIChooseBonusXP : public PopupRewardXP {
  public:
    static constexpr const char* SYMBOL = "PopupXpStage_ChooseBonusXP";

    GUIChooseBonusXP();
    // Opens on the application root with the title "_X_XP_WON_" and the bonus question.
    void openShort(std::shared_ptr<game::MapEndReward> reward, Callback callback,
                   BonusXpChoice::Buy buy = BonusXpChoice::shopPurchase());

  protected:
    std::vector<Shown> shownLines() const override { return {}; }
    std::string chooserPath() const override { return "mcPanel"; }
    void onBonusChosen(int category) override;

  private:
    std::string wonText() const;
};

}  // namespace brast::gui

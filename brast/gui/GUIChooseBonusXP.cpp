/*
 * Shrinks the reward popup to a title, the bonus choice and the level badge, leaving the hand-over
 * to PopupRewardXP. openShort() opens the base popup and then writes the title; once a bonus is
 * chosen, onBonusChosen() swaps the tiles for the badge and rebuilds the title from the same
 * reward_.
 */
#include "brast/gui/GUIChooseBonusXP.hpp"

#include "brast/game/MapEndReward.hpp"
#include "brast/gui/GUITools.hpp"
#include "i18n/I18n.hpp"

namespace brast::gui {

GUIChooseBonusXP::GUIChooseBonusXP() : PopupRewardXP(SYMBOL) {}

std::string GUIChooseBonusXP::wonText() const {
    // A total of 250 turns "$X" in the translated text into "250"; without a reward it becomes
    // "0".
    return i18n::I18n::replaceFirst(i18n::I18n::tr("_X_XP_WON_"), "$X",
                                    std::to_string(reward_ ? reward_->totalXp() : 0));
}

void GUIChooseBonusXP::openShort(std::shared_ptr<game::MapEndReward> reward, Callback callback,
                                 BonusXpChoice::Buy buy) {
    open(std::move(reward), "", std::move(callback), std::move(buy));
    setTxtOf("mcPanel.mcTitle", wonText() + " " + i18n::I18n::tr("_POPUP_REWARDXP_CHOOSE_BONUSXP_SHORT"));
}

void GUIChooseBonusXP::onBonusChosen(int category) {
    (void)category;
    // The tiles go; the title tells the XP with the bonus; the badge shows the hand-over.
    for (const char* tile :
         {"mcPanel.mcBonus0", "mcPanel.mcBonus1", "mcPanel.mcBonus2", "mcPanel.mcBonusNone"})
        if (auto t = GUITools::child(*this, tile)) t->setVisible(false);
    setTxtOf("mcPanel.mcTitle", wonText());
    if (auto b = GUITools::child(*this, "mcPlayerLevel")) b->setVisible(true);
}

}  // namespace brast::gui

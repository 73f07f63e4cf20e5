/*
 * Adapts the experience popup to the end of a multiplayer match. openMatch() builds the reward
 * from the match record and opens the popup; the counting, bonus and transfer are inherited, and
 * only the lines shown differ.
 */
#include "brast/gui/PopupRewardXPMulti.hpp"

#include "brast/game/AppFlowMgr.hpp"
#include "brast/game/HumanPlayer.hpp"
#include "i18n/I18n.hpp"

namespace brast::gui {

std::shared_ptr<PopupRewardXPMulti> PopupRewardXPMulti::openMatch(const game::MapEndReward::Match& record,
                                                                  game::HumanPlayer& player,
                                                                  Callback callback,
                                                                  std::function<bool()> saveSlot,
                                                                  BonusXpChoice::Buy buy) {
    game::MapEndReward::Host host;
    // Without a saver from the caller, the application flow is looked up when the save happens,
    // not now; with no flow the save reports false.
    host.saveSlot = saveSlot ? std::move(saveSlot) : [] {
        auto* flow = game::AppFlowMgr::getCurrent();
        return flow && flow->saveSlot();
    };
    // Has to be owned by a shared_ptr before it opens, because open() calls sharedFromThis().
    auto popup = std::make_shared<PopupRewardXPMulti>();
    popup->openMatchReward(game::MapEndReward::forMatch(record, player, std::move(host)), std::move(callback),
                           std::move(buy));
    return popup;
}

void PopupRewardXPMulti::openMatchReward(std::shared_ptr<game::MapEndReward> reward, Callback callback,
                                         BonusXpChoice::Buy buy) {
    open(std::move(reward), i18n::I18n::tr("_POPUP_REWARDXP_TITLE"), std::move(callback), std::move(buy));
}

// Fills the six rows of the art, the first one left blank. The ladder's XP is counted with the new
// score and only displayed on the row below, whose own count is 0, or it would be added twice: 120
// ladder XP and 80 for monsters count as 0, 0, 0, 120, 0, 80, in total 200. Without a match or its
// two lines, the ordinary lines are shown.
std::vector<PopupRewardXP::Shown> PopupRewardXPMulti::shownLines() const {
    using i18n::I18n;
    const auto* match = reward_ ? reward_->match() : nullptr;
    if (!match || reward_->lines().size() < 2) return PopupRewardXP::shownLines();
    const auto elo = reward_->lines()[0].xp;
    const auto& monsters = reward_->lines()[1];
    return {
        {"", "", "", 0},
        {I18n::tr("_POPUP_REWARDXP_YOURLEVEL"), std::to_string(reward_->result().playerLevel), "", 0},
        {I18n::tr("_POPUP_REWARDXP_MULTI_OLDMAXELO"), std::to_string(match->oldElo), "", 0},
        // The pulse after the new score counts the ladder's XP.
        {I18n::tr("_POPUP_REWARDXP_MULTI_NEWELO"), std::to_string(match->newElo), "", elo},
        {I18n::tr("_POPUP_REWARDXP_MULTI_ELOXP"), "", std::to_string(elo), 0},
        {I18n::tr(monsters.labelKey), I18n::tr(monsters.value, monsters.value), monsters.factor, monsters.xp},
    };
}

}  // namespace brast::gui

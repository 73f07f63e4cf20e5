#pragma once
// The XP reward popup at the end of a match: the same popup and art, its lines telling the player's
// level, the former and the new ladder score (the pulse after the new score adds the ladder's XP), the
// ladder's XP and the monsters killed; the bonus items are all offered and the XP cap plays no part.
//
// Entry point for the match's end (one call; the popup does the rest):
//
//     MapEndReward::Match record;             // the scores before and after, the kills of the match
//     record.oldElo = 1200; record.newElo = 1260;
//     record.kills = {{"Golem", 12}}; record.kindInfo = ...;   // as for a solo map
//     PopupRewardXPMulti::openMatch(record, player, [](std::optional<bool>) { /* to the lobby */ });
//
// The XP is given and the slot saved once (through `saveSlot`, the application flow's save when none is
// given), whatever the taps.
#include <functional>
#include <memory>

#include "brast/game/MapEndReward.hpp"
#include "brast/gui/PopupRewardXP.hpp"

namespace brast::game {
class HumanPlayer;
}

namespace brast::gui {

class PopupRewardXPMulti : public PopupRewardXP {
  public:
    PopupRewardXPMulti() = default;

    static std::shared_ptr<PopupRewardXPMulti> openMatch(
        const game::MapEndReward::Match& record, game::HumanPlayer& player, Callback callback,
        std::function<bool()> saveSlot = nullptr, BonusXpChoice::Buy buy = BonusXpChoice::shopPurchase());
    // The same on a reward made for a match (MapEndReward::forMatch).
    void openMatchReward(std::shared_ptr<game::MapEndReward> reward, Callback callback,
                         BonusXpChoice::Buy buy = BonusXpChoice::shopPurchase());

  protected:
    std::vector<Shown> shownLines() const override;
};

}  // namespace brast::gui

#pragma once

#include "brast/game/MapEndReward.hpp"
#include "brast/game/MapEndXp.hpp"
#include "platform/events/EventDispatcher.hpp"

#include <memory>
#include <optional>
#include <string>

namespace brast::lvld {
class Battle;
}

namespace brast::game {

// The ends of a map: the victory and the defeat of a solo map and the result of a match, each a chain of
// popups that ends on another screen of the application flow or on a restart. The level manager is the
// one instance, seen as its base.
class AlvlMgr : public platform::EventDispatcher {
  public:
    static constexpr int END_POPUP_HELD_FRAMES = 30;

    AlvlMgr();
    ~AlvlMgr() override;

    // The level manager of the running battle.
    static AlvlMgr* getCurrent();

    // A match result has been handled: a second one is ignored.
    bool gameOver() const { return gameOver_; }

    virtual void endOfWave() {}
    virtual void cheatSetLives(int lives) { (void)lives; }

    // Solo victory and defeat; each only while a map is played and not already ending.
    void winMap();
    void loseMap();
    void endMap(bool won = true);
    void showRewardXpAfterLoss();
    // A match result: endResult "win" followed by a tag, or "draw"; extra (a disconnection, the opponent
    // leaving) is appended to the message.
    void endMultiMatch(const std::string& endResult, const std::string& ownTag,
                       const std::string& opponentTag, const std::string& extra = "");

    // The reward of the solo map end in progress or last finished; none before a map ended or when the
    // map is played by no human player.
    MapEndReward* reward() const { return reward_.get(); }
    // The same, shared with the popup that shows it (it may outlive the map).
    const std::shared_ptr<MapEndReward>& sharedReward() const { return reward_; }
    // Gives what is left of the reward and saves, once (the popup closed, the map left).
    void settleReward();

  protected:
    void clearCurrent();
    // What the map tells of itself at its end; none when it cannot (no map, no level manager's data).
    virtual std::optional<MapEndXp::MapResult> mapEndResult() const { return std::nullopt; }

  private:
    // Runs the step on the level manager when one is still there (a popup may outlive the map).
    template <class Fn>
    static void withManager(Fn fn) {
        if (auto* manager = getCurrent()) fn(*manager);
    }
    void onWinPopupClosed();
    void onRewardXpClosed();
    void onLostPopupClosed(bool showHelp);
    void onLossRewardClosed(bool restart);
    // Makes the reward of this map end, once: a second end of the same map keeps the first.
    void prepareReward(bool won);

    // What the battle keeps of its level manager.
    struct Current {
        AlvlMgr* manager = nullptr;
    };
    std::weak_ptr<lvld::Battle> battle_;
    bool gameOver_ = false;
    std::shared_ptr<MapEndReward> reward_;
};

}  // namespace brast::game

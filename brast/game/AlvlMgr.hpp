#pragma once

#include <memory>

#include "platform/events/EventDispatcher.hpp"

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

  protected:
    void clearCurrent();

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

    // What the battle keeps of its level manager.
    struct Current {
        AlvlMgr* manager = nullptr;
    };
    std::weak_ptr<lvld::Battle> battle_;
    bool gameOver_ = false;
};

}  // namespace brast::game

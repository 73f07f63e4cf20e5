#pragma once
// The popup that closes a solo map: the lines of the map's experience revealed one after another, each
// counted into the running total by a pulse; then the XP bonus items offered (one bought on the spot
// when none is held); the bonus line counted; the XP handed to the player step by step while the level
// badge fills, each level gained told with its skill points and each spell it unlocks; the slot saved
// once; then the tap (won map) or Yes and No (lost map: play again or back to the menus).
//
// The lines counted are the reward's own (MapEndReward): they add up to the XP given. The reward is
// given and saved once however the popup ends: closing it early, the map torn down mid-count or a
// second tap leave the rest to the reward, which gives what is left once.
#include <memory>
#include <string>
#include <vector>

#include "brast/gui/APopup.hpp"
#include "brast/gui/BonusXpChoice.hpp"

namespace brast::game {
class MapEndReward;
}

namespace brast::gui {

class GUIPlayerLevel;

class PopupRewardXP : public APopup {
  public:
    static constexpr const char* SYMBOL = "PopupRewardXP";
    static constexpr int LINE_PAUSE_FRAMES = 8;
    static constexpr int PULSE_FRAMES = 8;
    static constexpr int SAVE_DELAY_FRAMES = 3;

    enum class Stage { Counting, Choosing, Transferring, Saving, Done };

    PopupRewardXP();
    explicit PopupRewardXP(const std::string& symbol);
    ~PopupRewardXP() override;

    // Opens on the application root and starts the count. A won map closes on a tap (callback without
    // argument), a lost one with Yes or No. `buy` sells a bonus item on the spot.
    void open(std::shared_ptr<game::MapEndReward> reward, const std::string& title, Callback callback,
              BonusXpChoice::Buy buy = BonusXpChoice::shopPurchase());

    Stage stage() const { return stage_; }
    std::int64_t shownXp() const { return shownXp_; }
    int linesShown() const { return linesShown_; }
    // What the popup told of the level-ups (skill points, spells unlocked), in order.
    const std::vector<std::string>& notices() const { return notices_; }
    BonusXpChoice* chooser() const { return choice_.get(); }
    const std::shared_ptr<game::MapEndReward>& reward() const { return reward_; }

  protected:
    void destroy() override;
    // The counted lines: the reward's lines (the multiplayer popup shows other ones).
    struct Shown {
        std::string label, value, xpText;
        std::int64_t xp = 0;
    };
    virtual std::vector<Shown> shownLines() const;
    // Where the bonus chooser's art is, and what follows the choice (here: the bonus line counted).
    virtual std::string chooserPath() const { return "mcChooseBonusXP"; }
    virtual void onBonusChosen(int category);
    void setTxtOf(const std::string& path, const std::string& text);
    // The XP given beyond the lines' sum is none here.
    std::shared_ptr<game::MapEndReward> reward_;

  private:
    void onFrame();
    void revealLine(int index);
    void startPulse(std::int64_t xp);
    bool pulseStep();
    void openChooser();
    void onChosen(int category);
    void showBonusLine(int category);
    void transferStep();
    void tellLevelUps(int from, int to);
    void setTotal();
    std::shared_ptr<GUIPlayerLevel> badge() const;

    std::vector<Shown> lines_;
    bool bonusShown_ = false;
    Stage stage_ = Stage::Counting;
    std::int64_t shownXp_ = 0;
    std::int64_t pendingXp_ = 0;
    int pulseFrame_ = -1;
    int waitFrames_ = 0;
    int linesShown_ = 0;
    int shownLevel_ = 1;
    std::vector<std::string> notices_;
    BonusXpChoice::Buy buy_;
    std::unique_ptr<BonusXpChoice> choice_;
    platform::Listener onFrame_;
};

}  // namespace brast::gui

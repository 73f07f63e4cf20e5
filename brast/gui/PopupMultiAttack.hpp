#pragma once
// The send-monsters popup of a match, opened by the next-wave button between two waves: a strip of
// rows (GUIMultiAttackRow), one per kind in the order of the match's attack data, where the player
// unlocks kinds and adds or takes back units, paid in gold; beside it the gold, the match's balance
// bar and the countdown to the next wave. Yes ("Ready") tells the match the player is ready; No
// ("Later") closes it with the choice kept in the attack data, shown again when it is reopened.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "brast/gui/APopup.hpp"

namespace tools::gui {
class DragScrollControler;
}

namespace brast::lvld {
class APlayer;
}

namespace brast::multiplayer {
class AttackData;
class MultiMatch;
}  // namespace brast::multiplayer

namespace brast::gui {

class GUIMultiAttackRow;
class GUIProgressBarDual;

class PopupMultiAttack : public APopup {
  public:
    static constexpr const char* SYMBOL = "PopupMultiAttack";
    static constexpr double FRICTION = 0.96;
    // The strip's opening slide: pixels a frame at the reference cell width, the step's decay a frame
    // and its least step.
    static constexpr double SLIDE_SPEED = 140;
    static constexpr double SLIDE_DECAY = 0.93;
    static constexpr int SLIDE_MIN_SPEED = 3;

    PopupMultiAttack();
    ~PopupMultiAttack() override;

    // Opens the popup over `container` for the match's attack, paid from `player`'s gold; `ready` runs
    // when the player says Yes. flyingAllowed: the map has a start for flying monsters.
    void open(multiplayer::MultiMatch& match, std::shared_ptr<lvld::APlayer> player, bool flyingAllowed,
              std::function<void()> ready,
              std::shared_ptr<platform::DisplayObjectContainer> container = nullptr);
    // Every row's buttons, the gold and the balance bar.
    void refreshRows();
    // The countdown's text and colour (the action bar's).
    void showTimer(const std::string& text, bool overrun);

    const std::vector<std::shared_ptr<GUIMultiAttackRow>>& rows() const { return rows_; }
    multiplayer::AttackData& attack() const;
    int gold() const;
    // Pays (positive) or gives back (negative) gold for the attack ("atk": counted as attack spending),
    // or an unlock (counted as nothing).
    void pay(int amount, bool attackSpending);
    bool flyingAllowed() const { return flyingAllowed_; }
    // The picture of a kind from the popup's art ("mc" + kind).
    std::shared_ptr<platform::DisplayObject> takePicture(const std::string& kind);
    std::string shownGold() const;

    // The strip's scroller (its slide and its drag).
    const std::shared_ptr<tools::gui::DragScrollControler>& scroller() const { return scroller_; }

  protected:
    void destroy() override;

  private:
    multiplayer::MultiMatch* match_ = nullptr;
    std::shared_ptr<lvld::APlayer> player_;
    bool flyingAllowed_ = false;
    std::vector<std::shared_ptr<GUIMultiAttackRow>> rows_;
    std::shared_ptr<GUIProgressBarDual> balanceBar_;
    std::shared_ptr<tools::gui::DragScrollControler> scroller_;
};

}  // namespace brast::gui

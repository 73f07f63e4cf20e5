#pragma once
// One row of the send-monsters popup: a kind that may be sent to the opponent, with its picture, the
// price of the next unit, the units chosen and their plus and minus buttons, or, while the kind is
// locked, its unlock price and button. Every tap is checked against what the row shows: a stale row is
// never charged a price it does not show.
#include <memory>
#include <string>

#include "platform/display/Sprite.hpp"
#include "platform/events/Listener.hpp"

namespace brast::multiplayer {
class AttackMonsterType;
}

namespace brast::gui {

class PopupMultiAttack;

class GUIMultiAttackRow : public platform::Sprite {
  public:
    static constexpr const char* SYMBOL = "GUIMultiAttackRow";
    static constexpr const char* CLASS_NAME = "com.quorl.brast.gui::GUIMultiAttackRow";
    static constexpr double DISABLED_ALPHA = 0.4;

    // Takes the children of its art symbol.
    GUIMultiAttackRow();

    void init(multiplayer::AttackMonsterType& data, PopupMultiAttack& popup);
    // Buttons and looks from the player's gold now.
    void updateEnabled();
    void destroy();

    // The taps (public for the tests, which tap as the player does).
    bool tapPlus();
    bool tapMinus();
    bool tapUnlock();

    bool usable() const { return usable_; }
    const multiplayer::AttackMonsterType* data() const { return data_; }
    std::string shownPrice() const;
    std::string shownQty() const;
    std::string shownUnlock() const;

  private:
    void showQty();
    void showPrice();
    void listenQty();
    static void enable(const std::shared_ptr<platform::DisplayObject>& o, bool on);

    multiplayer::AttackMonsterType* data_ = nullptr;
    PopupMultiAttack* popup_ = nullptr;
    bool usable_ = true;
    std::string group_;
    std::shared_ptr<platform::DisplayObject> picture_, price_, qty_, unlock_, plus_, minus_, unlockBtn_;
    platform::Listener onPlus_, onMinus_, onUnlock_;
};

}  // namespace brast::gui

#pragma once
// The chest's panel: one AChestItem per consumable with its count. In a map a tap uses one item on the
// map being played (more lives, gold, the path preview, the spells cooled down, a mega bomb), and a
// tap on an empty item pauses the map and offers one unit for axes, then asks whether to use it now;
// the map resumes with the answer. In the shop it only shows the counts.
#include <array>
#include <memory>
#include <string>

#include "platform/display/Sprite.hpp"
#include "platform/events/Listener.hpp"

namespace brast::game {
class HumanPlayer;
}

namespace brast::gui {

class AChestItem;

class GUIChestItems : public platform::Sprite {
  public:
    static constexpr const char* SYMBOL = "GUIChestItems";
    static constexpr const char* CLASS_NAME = "com.quorl.brast.gui::GUIChestItems";
    static constexpr const char* TAG = "GUIChestItems";
    static constexpr int LIVES_GIVEN = 3;
    static constexpr int GOLD_GIVEN = 400;
    static constexpr const char* USE_NOW_KEY = "_USE_NOW_QUESTION";

    GUIChestItems();
    ~GUIChestItems() override;

    // `player` (not owned) outlives the panel.
    void init(bool clickable, game::HumanPlayer* player);
    void destroy();

    // Uses one item of that kind when its effect applies (true then).
    bool applyItem(const std::string& name);
    bool doEffect(const std::string& name);
    // The road of an empty item: pause, offer, then the use-now question.
    void offerOne(const std::string& name);

    std::shared_ptr<AChestItem> item(const std::string& name) const;
    bool questionOpen() const { return questionOpen_; }

  private:
    bool doEffectLives();
    bool doEffectGold();
    bool doEffectPath();
    bool doEffectResetSpells();
    bool doEffectBomb();
    void onBought(const std::string& name, int units);
    void showToast(const std::string& key) const;
    static void pauseMap(bool pause);

    game::HumanPlayer* player_ = nullptr;
    bool clickable_ = false;
    bool questionOpen_ = false;
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
    platform::Listener onUpdate_;
};

}  // namespace brast::gui

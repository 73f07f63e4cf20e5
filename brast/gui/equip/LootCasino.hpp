#pragma once
// The loot wheel screen after a won map: a tap launches the cursor along the row of kind icons; where it
// stops gives the item's kind (a free-choice icon asks the player for one); then the wheel turns and
// stops on the quality. The item, of the level the screen was opened with and of the quality drawn, goes
// into the bag and is saved; its summary shows; the next tap leads to the inventory. A tap while the
// cursor or the wheel runs makes them run four times quicker along the same course.
//
// With a full bag the item is kept in the bag without a place (and saved) until the player frees one;
// the screen says so.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "brast/equip/LootWheel.hpp"
#include "brast/gui/AGUIScreen.hpp"
#include "platform/events/Listener.hpp"
#include "platform/runtime/Random.hpp"

namespace brast::equip {
class EquipMgr;
}

namespace brast::gui::equip {

class LootCasino : public AGUIScreen {
  public:
    static constexpr const char* SYMBOL = "LootCasino";
    static constexpr const char* CONTINUE_TEXT = "Tap to continue";
    static constexpr double HIGHLIGHT_STEP = 0.1;

    struct Host {
        // The equipment the item goes to (not owned; outlives the screen).
        brast::equip::EquipMgr* equipment = nullptr;
        int playerLevel = 1;
        // The seed of the draws and of the item's stats.
        std::uint64_t seed = 1;
        // The road on after the item was shown.
        std::function<void()> toInventory;
        std::function<void(const std::string& sound)> playSound;
    };

    LootCasino();
    ~LootCasino() override;

    static std::shared_ptr<LootCasino> launch(
        int levelItem, Host host, std::shared_ptr<platform::DisplayObjectContainer> container = nullptr);

    // As a tap anywhere on the screen.
    void tap();
    // As a tap on the choose popup's button of that name ("mcBow_0").
    bool chooseButton(const std::string& name);

    const brast::equip::LootWheel& wheel() const { return *wheel_; }
    const brast::equip::LootWheel::Given& given() const { return given_; }
    int levelItem() const { return levelItem_; }
    bool choosePopupShown() const;
    void destroy() override;

  private:
    void init(int levelItem, Host host);
    void onFrame();
    void showCursor();
    void giveItem();
    void setLaunchText(const std::string& text);

    Host host_;
    int levelItem_ = 1;
    std::unique_ptr<brast::equip::LootWheel> wheel_;
    std::vector<std::shared_ptr<platform::DisplayObject>> icons_;
    double cursorOffset_ = 0;
    brast::equip::LootWheel::Phase shownPhase_ = brast::equip::LootWheel::Phase::Waiting;
    brast::equip::LootWheel::Given given_;
    bool shownItem_ = false;
    bool left_ = false;
    platform::Random itemRandom_;
    platform::Listener onFrame_, onTap_;
    std::string group_;
};

}  // namespace brast::gui::equip

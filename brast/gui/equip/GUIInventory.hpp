#pragma once
// The inventory screen: the scrolled strip of the three characters' panels and the crafting panel,
// the paged bag of 20 places, the selected item's summary, Destroy and Close. An item moves by a tap
// on it and a tap on one of the marked targets, or by holding it and dropping it on a target: another
// bag place, a character slot of its kind (never above the player's level), or a crafting input. Each
// move, destruction and craft goes through the equipment manager and is saved at once; a refused move
// changes nothing.
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "brast/gui/AGUIScreen.hpp"
#include "brast/gui/equip/ACharInventory.hpp"
#include "brast/gui/equip/AIconItemEmpty.hpp"
#include "brast/gui/equip/AItemSummary.hpp"
#include "brast/gui/equip/GUIInventoryCraft.hpp"
#include "platform/events/Listener.hpp"
#include "platform/geom/Point.hpp"

namespace brast::equip {
class EquipMgr;
}

namespace brast::gui {
class APopup;
}

namespace tools::gui {
class LockableDragScrollControler;
class LockablePagedDragScrollControler;
}  // namespace tools::gui

namespace brast::gui::equip {

class GUIInventory : public AGUIScreen {
  public:
    static constexpr const char* SYMBOL = "GUIInventory";
    static constexpr const char* TAG = "GUIInventory";
    static constexpr const char* SLOTS_TAG = "GUIInventory_slots";
    static constexpr const char* DESTROY_CONFIRM_KEY = "_EQUIP_DESTROY_ITEM_CONFIRM";
    static constexpr double GRAB_SCALE = 1.15;

    static constexpr const char* FIRST_HELP_KEY = "_EQUIP_FIRST_HELP";

    // What the screen needs of the game: the player's level, the save of the slot's items (false when
    // it failed), the road back to the main menu, and how often this run of the program has shown the
    // first-use help (kept by whoever opens the screen, so it lasts across openings; none: never shown);
    // the room kept free at the bottom for an advertising banner (root units, 0: none).
    struct Host {
        std::function<int()> playerLevel;
        std::function<bool()> saveItems;
        std::function<void()> close;
        std::shared_ptr<int> firstHelpCount;
        int bannerHeight = 0;
    };

    GUIInventory();
    ~GUIInventory() override;
    static std::shared_ptr<GUIInventory> launch(
        brast::equip::EquipMgr& equipment, Host host,
        std::shared_ptr<platform::DisplayObjectContainer> container = nullptr);

    void init(brast::equip::EquipMgr& equipment, Host host);
    void onSlotTapped(AIconItemEmpty* slot);
    void clearSelection();
    AIconItemEmpty* selectedSlot() const { return selected_; }
    std::vector<AIconItemEmpty*> targets() const;
    // Asks whether to destroy the selected item (nothing when none is, or a crafting input is).
    void askDestroy();
    // Asks whether to combine the inputs (nothing while the craft is incomplete).
    void askCraft();
    void destroy() override;

    ACharInventory* charPanel(const std::string& name) const;
    GUIInventoryCraft* craftPanel() const { return craft_.get(); }
    AItemSummary* summary() const { return summary_.get(); }
    const std::vector<std::shared_ptr<AIconItemEmpty>>& bagSlots() const { return bagSlots_; }
    // The item icon being dragged (none when no drag is under way).
    const std::shared_ptr<AIconItem>& grabbed() const { return grabbed_; }
    // Whether the top bar or the bag is still sliding in (the places take no pointer until it ends).
    bool opening() const { return topOpening_ || bagOpening_; }
    // The message shown last to tell why something was refused (empty when none).
    const std::string& lastRefusal() const { return lastRefusal_; }

  private:
    void layOut();
    void startOpeningSlides();
    void onTopBarOpened();
    void listenSlot(const std::shared_ptr<AIconItemEmpty>& slot);
    void onSlotDown(AIconItemEmpty* slot, double stageX, double stageY);
    void onSlotUp(AIconItemEmpty* slot);
    void onSlotClick(AIconItemEmpty* slot);
    void onFrame();
    void startGrabbing(AIconItemEmpty* origin);
    void drop();
    bool scrolling() const;
    bool move(AIconItemEmpty* source, AIconItemEmpty* target);
    void refreshAll();
    void refuse(const std::string& key, const std::string& fallback);
    std::vector<AIconItemEmpty*> bagSlotsForKind(const std::string& kind, bool includeEmpty,
                                                 bool checkLevel) const;
    std::vector<AIconItemEmpty*> charSlotsOfKind(const std::string& kind, const AIconItemEmpty* except,
                                                 bool includeEmpty) const;
    std::shared_ptr<brast::equip::AEquipItem> itemOf(const AIconItemEmpty* slot) const;
    int playerLevel() const;
    void save();

    brast::equip::EquipMgr* equipment_ = nullptr;
    Host host_;
    std::map<std::string, std::unique_ptr<ACharInventory>> charPanels_;
    std::unique_ptr<GUIInventoryCraft> craft_;
    std::unique_ptr<AItemSummary> summary_;
    std::vector<std::shared_ptr<AIconItemEmpty>> bagSlots_;
    std::vector<std::shared_ptr<AIconItemEmpty>> allSlots_;
    std::shared_ptr<tools::gui::LockableDragScrollControler> topScroller_;
    std::shared_ptr<tools::gui::LockablePagedDragScrollControler> bagScroller_;
    AIconItemEmpty* selected_ = nullptr;
    std::vector<AIconItemEmpty*> targets_;
    // A press held on a place: when, where, and on which place.
    AIconItemEmpty* pressed_ = nullptr;
    double pressTime_ = -1;
    platform::Point pressPoint_;
    std::shared_ptr<AIconItem> grabbed_;
    AIconItemEmpty* grabOrigin_ = nullptr;
    platform::Point grabOffset_;
    bool movedByDrop_ = false;
    bool ignoreClick_ = false;
    bool questionOpen_ = false;
    bool topOpening_ = false, bagOpening_ = false;
    std::string lastRefusal_;
    std::vector<platform::Listener> listeners_;
    platform::Listener frameListener_, stageUpListener_, topOpenedListener_, bagOpenedListener_;
    // The first-use help, closed with the screen when the flow takes the screen away under it.
    std::weak_ptr<APopup> firstHelp_;
};

}  // namespace brast::gui::equip

#pragma once
// The first screen after start-up: the save slots with the player's name and level (or a new-game
// label), an erase button per used slot, Exit, the options panel and a floating decoration. Choosing
// a slot hands over to the flow; erasing asks first. Problems of the save data met here (a database
// kept aside at start-up, a save that failed) are shown in an error popup.
#include <memory>
#include <string>
#include <vector>

#include "brast/gui/AGUIScreen.hpp"
#include "brast/gui/GUIFlow.hpp"
#include "brast/gui/GUIOptionsPanel.hpp"
#include "platform/events/Listener.hpp"

namespace brast::gui {

class GUIChooseSlot : public AGUIScreen {
  public:
    static constexpr const char* SYMBOL = "GUIChooseSlot";
    static constexpr const char* TAG = "GUIChooseSlot";
    static constexpr const char* FLOATING_PARTS = "com.quorl.brast.parseid.gui.FloatingParts";
    static constexpr double WIDE_RATIO = 1.47;

    // What the screen's owner hands it: the flow its choices go to and the restore its options panel
    // asks (none: the buttons do nothing, the restore failed). Both outlive the screen; {} is none.
    struct Links {
        GUIFlow* flow;
        SavedGamesRestore* restore;
    };

    // `bannerHeight`: the room kept free at the bottom for an advertising banner (root units, 0: none),
    // by which the exit button sits lower.
    explicit GUIChooseSlot(Links links = {}, int bannerHeight = 0);
    ~GUIChooseSlot() override;
    // A new screen on top of the application root (or `container`), built.
    static std::shared_ptr<GUIChooseSlot> launch(
        std::shared_ptr<platform::DisplayObjectContainer> container = nullptr, Links links = {},
        int bannerHeight = 0);

    void init();
    void destroy() override;

    // Slot 2 is the developer's while the debug level is above 0.
    static bool isDevSlot(int slot);
    // The slot index of a slot clip's name ("mcSlot1" -> 1), -1 for any other name.
    static int slotIndexOf(const std::string& clipName);
    int slotCount() const { return static_cast<int>(slots_.size()); }
    const std::shared_ptr<GUIOptionsPanel>& options() const { return options_; }

  private:
    void labelSlot(int index);
    void onSlotChosen(int index);
    void onErase(int index);
    void showSaveProblem(const std::string& key, const std::string& x = {});

    Links links_;
    int bannerHeight_ = 0;
    std::vector<std::shared_ptr<platform::DisplayObject>> slots_;
    std::shared_ptr<GUIOptionsPanel> options_;
    std::vector<platform::Listener> listeners_;
    platform::Listener onExit_, onSaveFailed_;
};

}  // namespace brast::gui

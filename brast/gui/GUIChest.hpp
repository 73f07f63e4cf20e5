#pragma once
// The chest button of the action bar: a tap opens the chest into its panel of consumables
// (GUIChestItems) and a second tap closes it again.
#include <memory>

#include "platform/display/Sprite.hpp"
#include "platform/events/Listener.hpp"

namespace brast::gui {

class GUIChestItems;

class GUIChest : public platform::Sprite {
  public:
    static constexpr const char* SYMBOL = "GUIChest";
    static constexpr const char* CLASS_NAME = "com.quorl.brast.gui::GUIChest";
    static constexpr const char* TAG = "GUIChest";
    // Where the panel opens, in the chest's own space (reference pixels).
    static constexpr double PANEL_X = -340;
    static constexpr double PANEL_Y = -330;

    GUIChest();
    ~GUIChest() override;

    void init();
    void destroy();
    void onTap();

    bool isOpened() const { return static_cast<bool>(panel_); }
    const std::shared_ptr<GUIChestItems>& panel() const { return panel_; }
    std::shared_ptr<platform::DisplayObject> button() const;

  private:
    bool initialised_ = false;
    std::shared_ptr<GUIChestItems> panel_;
    platform::Listener onTap_;
};

}  // namespace brast::gui

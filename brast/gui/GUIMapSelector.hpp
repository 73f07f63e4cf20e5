#pragma once
// The strip of map thumbnails in the main menu: the player drags it page by page, one thumbnail per
// page. Play is bright and answers the pointer only while the strip rests on an unlocked map; a tap on
// the centred thumbnail acts as Play; a tap on a locked one tells the player why it does not open.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/display/Sprite.hpp"
#include "platform/events/Callback.hpp"
#include "platform/geom/Rectangle.hpp"
#include "tools/gui/LockablePagedDragScrollControler.hpp"

namespace brast::gui {

class GUIMapSelector : public platform::Sprite {
  public:
    static constexpr const char* SYMBOL = "GUIMapSelector";
    // The class name under which the art's placed strips are made by this code.
    static constexpr const char* CLASS_NAME = "com.quorl.brast.gui::GUIMapSelector";
    static constexpr const char* TAG = "GUIMapSelector";
    static constexpr const char* THUMB_PREFIX = "mcMap";
    static constexpr double DIMMED_ALPHA = 0.4;

    // One map of the strip: its id (the number of its picture's frame), its shown name, and whether it
    // can be played.
    struct Entry {
        std::string id;
        std::string name;
        bool unlocked = false;
    };

    GUIMapSelector();
    ~GUIMapSelector() override;

    // Fills the strip (the selector must be on the stage). startNumber -1: the last unlocked map;
    // otherwise the entry of that number counting from 1 (kept inside the list).
    void init(std::shared_ptr<platform::DisplayObject> playButton, std::vector<Entry> entries,
              int startNumber = -1, bool showIds = false);
    bool isFilled() const { return !thumbs_.empty(); }
    int selectedIndex() const { return selectedIndex_; }
    // The thumbnail the strip rests on ("mcMap" followed by its id), or none.
    const std::shared_ptr<platform::Sprite>& selectedThumb() const { return selectedThumb_; }
    const std::vector<std::shared_ptr<platform::Sprite>>& thumbs() const { return thumbs_; }
    const std::vector<Entry>& entries() const { return entries_; }
    const std::shared_ptr<tools::gui::LockablePagedDragScrollControler>& scroller() const {
        return scroller_;
    }
    // The area of a tap that counts as Play, in stage coordinates.
    const platform::Rectangle& tapArea() const { return tapArea_; }
    void destroy();

    // What a tap on the centred, unlocked thumbnail runs (the main menu's Play); it may destroy the strip.
    platform::Callback<void()> onPlay;

    // Play at full strength and answering the pointer, or dimmed and deaf.
    static void setPlayActive(platform::DisplayObject& button, bool active);
    static bool isPlayActive(const platform::DisplayObject& button);

  private:
    void onScrollStart();
    void onPageChanged(int pageX, int pageY);
    void onRelease();

    std::vector<std::shared_ptr<platform::Sprite>> thumbs_;
    std::vector<Entry> entries_;
    int selectedIndex_ = -1;
    std::shared_ptr<platform::Sprite> selectedThumb_;
    std::shared_ptr<platform::DisplayObject> playButton_;
    platform::Rectangle tapArea_;
    std::shared_ptr<tools::gui::LockablePagedDragScrollControler> scroller_;
};

}  // namespace brast::gui

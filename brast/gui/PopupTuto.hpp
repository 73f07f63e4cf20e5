#pragma once
// The tutorial's popups: a picture, a title and a text that close on a tap. The picture is made from its
// name under the tutorial package (TutorialMgr::TUTORIAL_PACKAGE) or given ready, and takes the place of
// the art's placeholder mcPicture. A layout with the no-tips check box (mcCheckNoTips, its label
// mcCheckNoTipsLabel) shows it ticked when the player's tips are off; a tap on the box ticks or unticks it
// (a first tick tells, on top, where the tips can be switched back on) and does not close the popup;
// closing stores the box's answer in the slot when it changed the setting.
#include <memory>
#include <optional>
#include <string>

#include "brast/gui/PopupWood.hpp"

namespace brast::gui {

class PopupTuto : public PopupWood {
  public:
    // A popup taller than the visible area is moved down by this share of half its excess.
    static constexpr double VERTICAL_SHIFT = 0.75;

    // The layout symbol (com.quorl.brast.gui.<symbol>) and the picture: a name under the tutorial
    // package, or a ready object; giving both is a developer error, giving neither keeps the art's own.
    PopupTuto(const std::string& symbol, const std::optional<std::string>& pictureName,
              std::shared_ptr<platform::DisplayObject> picture = nullptr);
    ~PopupTuto() override;

    // Opens the popup on the container (the application root when none); onClosed runs after a tap.
    void initTuto(const std::string& text, std::function<void()> onClosed = nullptr,
                  std::shared_ptr<platform::DisplayObjectContainer> container = nullptr,
                  const std::optional<std::string>& title = std::nullopt);
    // Removes the check box and its label (before initTuto).
    void destroyTipCheckBox();

    const std::shared_ptr<platform::DisplayObject>& picture() const { return picture_; }
    bool hasCheckBox() const { return checkBox_ != nullptr; }
    bool checkBoxTicked() const { return ticked_; }
    // A tap on the check box (what the box's listener does).
    void toggleCheckBox();

  private:
    void showTicked();
    void storeTipsSetting();

    std::shared_ptr<platform::DisplayObject> picture_;
    std::shared_ptr<platform::DisplayObject> checkBox_, checkLabel_;
    bool ticked_ = false;
    bool tickedOnce_ = false;
    platform::Listener onCheck_;
};

}  // namespace brast::gui

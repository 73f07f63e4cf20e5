#pragma once

#include "brast/rules/Cost.hpp"
#include "platform/display/Sprite.hpp"
#include "platform/geom/Point.hpp"

#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace brast::gui {

// A round button of the tower menu: its price plate ("mcCost", a holder with one text, not clickable),
// its face ("btn") and the highlight of a first tap ("mcSelected"). It keeps the text key of what it
// offers, the price shown and the place the art gave it.
class GUITowerMenuBtn : public platform::Sprite {
  public:
    // Takes the art of `symbol` (a symbol of the GUI path).
    explicit GUITowerMenuBtn(std::string_view symbol);
    ~GUITowerMenuBtn() override;

    // Stores the price and key, switches the highlight off, writes the gold on the plate when there is a
    // price, and moves the button to `position` or back to its authored place.
    virtual void init(const std::optional<rules::Cost>& price, bool isLocked, int choiceIndex,
                      const std::optional<platform::Point>& position, int iconFrame,
                      const std::optional<std::string>& key);
    virtual void setSelected(bool on);
    bool selected() const { return selected_; }

    const std::optional<std::string>& textKey() const { return textKey_; }
    const std::optional<rules::Cost>& cost() const { return cost_; }
    const platform::Point& authoredPosition() const { return authored_; }
    void setAuthoredPosition(const platform::Point& p);
    // The face (the clickable part), or none without art.
    std::shared_ptr<platform::DisplayObject> face() const;
    // The text of the price plate.
    std::string plateText() const;
    void setPlateText(const std::string& text);

  protected:
    std::optional<std::string> textKey_;
    std::optional<rules::Cost> cost_;
    platform::Point authored_;
    bool selected_ = false;
};

}  // namespace brast::gui

#pragma once

#include "platform/display/Sprite.hpp"

#include <memory>
#include <string>

namespace platform {
class TextField;
}
namespace tools::state {
class StateSwitcher;
}

namespace brast::gui {

// One line of a next-wave bubble's list: the icon of a monster kind and its count ("x 3", or "x 3/5"
// with the whole wave's count of the kind).
class GUINextWaveItem : public platform::Sprite {
  public:
    static constexpr const char* SYMBOL = "GUINextWaveItem";

    GUINextWaveItem();
    ~GUINextWaveItem() override;

    void init(const std::string& kind, int count, int total, bool withTotal);
    void destroy();

    // The icon column and the text holder.
    const std::shared_ptr<platform::DisplayObjectContainer>& icons() const { return icons_; }
    const std::shared_ptr<platform::DisplayObject>& textHolder() const { return text_; }
    std::shared_ptr<platform::TextField> field() const;
    // The icon shown ("mcSkullRed"), empty when none.
    std::string iconName() const;
    // Takes the icon away (a line without a kind).
    void removeIcon();

  private:
    std::shared_ptr<platform::DisplayObjectContainer> icons_;
    std::shared_ptr<platform::DisplayObject> text_;
    std::unique_ptr<tools::state::StateSwitcher> switcher_;
    std::string icon_;
};

}  // namespace brast::gui

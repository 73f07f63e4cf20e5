#pragma once
// The resource counters of the bottom bar: the gold (mcGold, a GUIResource). It takes no pointer events.
#include <memory>

#include "platform/display/Sprite.hpp"

namespace brast::gui {

class GUIResource;

class GUIResources : public platform::Sprite {
  public:
    static constexpr const char* SYMBOL = "GUIResources";
    static constexpr const char* CLASS_NAME = "com.quorl.brast.gui::GUIResources";

    GUIResources();
    ~GUIResources() override;

    // The gold counter (its icon is where the flying coins aim), or none when the art lacks it.
    std::shared_ptr<GUIResource> mcGold() const;
};

}  // namespace brast::gui

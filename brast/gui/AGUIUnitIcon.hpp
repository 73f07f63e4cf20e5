#pragma once

#include "platform/display/Sprite.hpp"

#include <memory>
#include <string>

namespace platform {
class DisplayObjectContainer;
}

namespace brast::lvld::sprites {
class ASprite;
}

namespace brast::gui {

// A button's picture of a map unit: the holder mcIcon of its art shows a clip, and `unit` is the fake
// sprite (a ghost made only to be shown and dragged, never a live one) that the icon stands for.
class AGUIUnitIcon : public platform::Sprite {
  public:
    AGUIUnitIcon();
    ~AGUIUnitIcon() override;
    AGUIUnitIcon(const AGUIUnitIcon&) = delete;
    AGUIUnitIcon& operator=(const AGUIUnitIcon&) = delete;

    // Keeps the fake sprite (a live one raises a developer assertion), has it drawn in the map's shot
    // layer and shows the art symbol of its content class.
    virtual void setUnit(const std::shared_ptr<lvld::sprites::ASprite>& sprite);
    const std::shared_ptr<lvld::sprites::ASprite>& unit() const { return unit_; }
    // Shows the clip in the holder: its health bar, centre marker and upgrade marker go, a clip with
    // directions plays its attack.
    virtual void setContent(const std::shared_ptr<platform::DisplayObject>& clip);
    // Stops every clip in the holder and empties it.
    virtual void destroyContent();
    virtual void destroy();

    const std::shared_ptr<platform::DisplayObjectContainer>& icon() const { return icon_; }

  protected:
    // Takes the art's named children (called by the kinds once their art is in place).
    void bindArt();

    std::shared_ptr<platform::DisplayObjectContainer> icon_;
    std::shared_ptr<lvld::sprites::ASprite> unit_;
};

}  // namespace brast::gui

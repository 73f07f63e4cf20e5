#pragma once

#include "tools/lvld/IncrementalDepthMgr.hpp"

#include "platform/display/Sprite.hpp"
#include "platform/geom/Point.hpp"
#include "platform/geom/Rectangle.hpp"

#include <memory>
#include <optional>

namespace brast::lvld {
class Battle;
}

namespace brast::lvld::sprites {

// The display container of every map sprite and every piece of decor, sorted so that what stands
// lower on the screen is drawn in front: a registered child's depth is minus the y of its base line,
// and a smaller depth is further in front. One layer at a time; it takes no pointer input.
class SpritesLayer : public platform::Sprite {
  public:
    // Throws std::logic_error("singleton") while another layer exists.
    SpritesLayer();
    ~SpritesLayer() override;

    static SpritesLayer* getCurrent();

    // Creates the depth manager over the layer; the moves of its children wait until the layer's list is
    // read (drawn, hit-tested, changed).
    void init();
    // None before init and after destroy.
    tools::lvld::IncrementalDepthMgr* depthMgr() const { return depthMgr_.get(); }

    void setChildrenInteractive(bool on);

    // Visibility against the screen (ScreenInfo::screenWidth/Height) widened by the margin, for a
    // position in the layer's coordinates.
    bool isOnScreenX(double x, double a, double b, double margin) const;
    bool isOnScreenY(double y, double a, double b, double margin) const;
    bool isOnScreen(const platform::Point& p, const std::optional<platform::Rectangle>& bounds, double margin,
                    bool whole = false) const;
    // The shift that brings a position back onto the widened screen (0 when already on it).
    double offScreenShiftX(double x, double a, double b, double margin) const;
    double offScreenShiftY(double y, double a, double b, double margin) const;
    platform::Point offScreenShift(const platform::Point& p, const std::optional<platform::Rectangle>& bounds,
                                   double margin, bool whole = false) const;

    // Throws "singleton" when this is not the current layer; otherwise drops the depth manager and
    // leaves the display tree with all its children.
    void destroy();

  protected:
    // The depth moves put off since the list was last read.
    void applyPendingChildren() const override;

  private:
    static double shift(double v, double a, double b, double margin, double screen);
    std::weak_ptr<Battle> battle_;
    std::unique_ptr<tools::lvld::IncrementalDepthMgr> depthMgr_;
};

}  // namespace brast::lvld::sprites

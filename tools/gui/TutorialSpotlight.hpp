#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/events/Listener.hpp"
#include "platform/events/MouseEvent.hpp"
#include "tools/gui/ModalShade.hpp"

namespace tools::gui {

/// A fully transparent shade with holes: it catches every pointer event except on its holes, whose click,
/// press and release are sent on to the object each hole uncovers (as if that object had been pointed at
/// itself). A hole can carry a pointing clip.
class TutorialSpotlight : public ModalShade {
  public:
    static constexpr const char* GROUP_PREFIX = "TutorialSpotlight_";
    /// Makes the pointing clip of a hole.
    using PointerFactory = std::function<std::shared_ptr<platform::DisplayObject>()>;

    /// Makes the spotlight for `below`: inserted just under it, then moved on top of its parent's
    /// children (`onTop`), or swapped with `below` so that it covers it and everything under it
    /// (`swapWithBelow`), or left where it is.
    static std::shared_ptr<TutorialSpotlight> create(const std::shared_ptr<platform::DisplayObject>& below,
                                                     bool onTop = false, bool swapWithBelow = true,
                                                     std::optional<platform::Rectangle> rect = std::nullopt);

    TutorialSpotlight(const platform::DisplayObject& below, std::optional<platform::Rectangle> rect);
    ~TutorialSpotlight() override;

    void attach(const std::shared_ptr<platform::DisplayObject>& object);
    /// A hole over the bounds of `object` in the spotlight's coordinates; its events go to `forwardTo`, or
    /// to `object`.
    std::shared_ptr<platform::Sprite> addHole(
        const std::shared_ptr<platform::DisplayObject>& object, std::uint32_t colour = 0xFFFFFF,
        double alpha = 0, bool circle = false, const PointerFactory& pointerClass = nullptr,
        const std::shared_ptr<platform::DisplayObjectContainer>& pointerParent = nullptr,
        double growWidth = 0, double growHeight = 0,
        const std::shared_ptr<platform::DisplayObject>& forwardTo = nullptr, double pointerDX = 0,
        double pointerDY = 0);
    /// The same over a rectangle in the spotlight's coordinates (note the order of the arguments).
    std::shared_ptr<platform::Sprite> addHoleRect(
        const platform::Rectangle& rect, const std::shared_ptr<platform::DisplayObject>& forwardTo,
        std::uint32_t colour = 0xFFFFFF, double alpha = 0, bool circle = false,
        const PointerFactory& pointerClass = nullptr,
        const std::shared_ptr<platform::DisplayObjectContainer>& pointerParent = nullptr,
        double growWidth = 0, double growHeight = 0, double pointerDX = 0, double pointerDY = 0);
    void destroy() override;

    const std::string& group() const { return group_; }
    const std::vector<std::weak_ptr<platform::DisplayObject>>& forwardTargets() const {
        return forwardTargets_;
    }
    /// The pointing clip of each hole that has one (its position is what tests look at).
    std::shared_ptr<platform::DisplayObject> pointerOf(int hole) const;

  private:
    std::shared_ptr<platform::Sprite> makeHole(
        const platform::Rectangle& r, const std::shared_ptr<platform::DisplayObject>& forwardTo,
        std::uint32_t colour, double alpha, bool circle, const PointerFactory& pointerClass,
        const std::shared_ptr<platform::DisplayObjectContainer>& pointerParent, double gw, double gh,
        double pdx, double pdy);
    void forwardMouseEvent(platform::MouseEvent& event);

    std::string group_;
    std::vector<std::weak_ptr<platform::DisplayObject>> forwardTargets_;
    std::vector<std::shared_ptr<platform::DisplayObject>> attached_;
    std::vector<std::weak_ptr<platform::DisplayObject>> pointers_;
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
    platform::Listener forward_;
    int holes_ = 0;
};

}  // namespace tools::gui

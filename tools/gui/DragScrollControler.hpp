#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "platform/display/DisplayObjectContainer.hpp"
#include "platform/display/Sprite.hpp"
#include "platform/display/Stage.hpp"
#include "platform/events/Callback.hpp"
#include "platform/events/EventDispatcher.hpp"
#include "platform/events/Listener.hpp"
#include "platform/events/MouseEvent.hpp"
#include "platform/geom/Point.hpp"
#include "platform/geom/Rectangle.hpp"

namespace tools::gui {

/// Makes a container scroll under the pointer: a press on `pressTarget` starts a drag, the content
/// follows the pointer inside limits computed from its bounds, the viewport and four margins, and with
/// `inertia` it glides on after the release. Also: an animated entry, wheel steps, two direction
/// indicators, a parallax background, and `hasDragged` by which screens tell a drag from a tap.
///
/// Set-up: construct without activating, set margins and tuning fields, then `activate()`. The target
/// must be on the stage when the controller is activated (release and wheel are listened to there).
class DragScrollControler : public platform::EventDispatcher {
  public:
    static constexpr const char* ON_STARTSCROLL_END = "DragScrollControler_ON_STARTSCROLL_END";
    /// Group tag of the entry animation's frame handler.
    static constexpr const char* INIT_SCROLL_GROUP = "DragScrollControler_initScroll";

    DragScrollControler(std::shared_ptr<platform::DisplayObjectContainer> target,
                        std::shared_ptr<platform::DisplayObject> mask,
                        std::shared_ptr<platform::DisplayObject> bg = nullptr,
                        std::optional<std::string> listenerGroup = std::nullopt, bool activateNow = true,
                        bool inertia = false);
    ~DragScrollControler() override;

    virtual void activate(bool resetPosition = true);
    virtual void startInitScroll(bool enableMouseAtEnd);
    virtual void deactivate();
    virtual void updateLimits(bool recompute = true, std::optional<platform::Rectangle> bounds = std::nullopt,
                              double viewWidth = -1, double viewHeight = -1);
    virtual void computeLimits(const platform::Rectangle& bounds, bool force = false, double viewWidth = -1,
                               double viewHeight = -1);
    virtual void onMinPosChanged() {}
    virtual void onMaxPosChanged() {}
    virtual void onPress(platform::MouseEvent& event);
    virtual void onRelease(platform::MouseEvent& event);
    virtual double getX() const;
    virtual double getY() const;
    virtual platform::DisplayObjectContainer* parent() const;
    virtual void scrollToRatio(double rx, double ry);
    virtual void moveTo(double x, double y);
    virtual void moveBy(double dx, double dy);
    virtual void startScrolling();
    virtual void stopScrolling();
    virtual void clampPosition(bool adjustPress);
    virtual void onEnterFrame();
    virtual void fadeIndicator(platform::Sprite& indicator);
    virtual void onWheel(platform::MouseEvent& event);
    virtual void destroy();

    void setMarginX(int margin) { marginLeft = marginRight = margin; }

    std::shared_ptr<platform::DisplayObjectContainer> target;
    std::shared_ptr<platform::DisplayObject> mask;
    std::shared_ptr<platform::DisplayObject> bg;
    std::optional<std::string> listenerGroup;
    std::shared_ptr<platform::DisplayObjectContainer> pressTarget;
    std::optional<platform::Point> mousePointStart;
    platform::Point scrollPointStart;
    int marginLeft = 50, marginRight = 50;
    int marginTop = 13, marginBottom = 13;
    std::optional<platform::Point> minPos;
    std::optional<platform::Point> maxPos;
    bool offsetWithCurrentX = false, offsetWithCurrentY = false;
    bool lockX = false, lockY = false;
    bool hasDragged = false;
    int dragThreshold = 2;
    bool movedInDrag = false;
    bool inertia = false;
    double friction = 0.98;
    double deceleration = 0.5;
    platform::Point speed;
    bool atRest = true;
    std::optional<platform::Point> wheelStep;
    double initScrollSpeed = 100;
    int initScrollMinSpeed = 3;
    double initScrollDecay = 0.93;
    std::shared_ptr<platform::Sprite> indicatorUp;
    std::shared_ptr<platform::Sprite> indicatorDown;
    // Called on the pointer's release; it may destroy the scroller (a tap that leaves the screen).
    platform::Callback<void(platform::MouseEvent&)> onReleaseCallBack;

  protected:
    std::string tag() const;
    platform::Rectangle measureTarget() const;
    platform::Point pointer() const;
    void setPosition(double x, double y);
    static void setPointerEnabled(platform::DisplayObjectContainer* object, bool on);
    void initScrollFrame();

  private:
    // The previous position of the frame handler, shared by all controllers (no allocation per frame).
    static inline platform::Point previous_;

    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
    platform::Listener pressListener_, releaseListener_, frameListener_, wheelListener_, initListener_;
    std::weak_ptr<platform::Stage> stage_;
    std::weak_ptr<platform::DisplayObjectContainer> pressSubscribed_, frameSubscribed_, initSubscribed_;
    platform::Point initGoal_;
    bool initEnableMouse_ = false;
};

}  // namespace tools::gui

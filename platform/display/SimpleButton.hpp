#pragma once

#include "platform/display/InteractiveObject.hpp"

#include <memory>

namespace platform {

enum class ButtonState { Up, Over, Down };

// A button made of four display objects: up, over and down are shown for the pointer state,
// hitTestState is the area that takes the pointer (the up state when unset). The input code
// drives the state with setPointerState().
class SimpleButton : public InteractiveObject {
  public:
    SimpleButton* asButton() override { return this; }

    SimpleButton();
    SimpleButton(std::shared_ptr<DisplayObject> up, std::shared_ptr<DisplayObject> over,
                 std::shared_ptr<DisplayObject> down, std::shared_ptr<DisplayObject> hitTest);
    ~SimpleButton() override;

    const std::shared_ptr<DisplayObject>& upState() const { return up_; }
    const std::shared_ptr<DisplayObject>& overState() const { return over_; }
    const std::shared_ptr<DisplayObject>& downState() const { return down_; }
    const std::shared_ptr<DisplayObject>& hitTestState() const { return hit_; }
    void setUpState(std::shared_ptr<DisplayObject> s) { setState(up_, std::move(s)); }
    void setOverState(std::shared_ptr<DisplayObject> s) { setState(over_, std::move(s)); }
    void setDownState(std::shared_ptr<DisplayObject> s) { setState(down_, std::move(s)); }
    void setHitTestState(std::shared_ptr<DisplayObject> s) { setState(hit_, std::move(s)); }

    bool enabled() const { return enabled_; }
    void setEnabled(bool on) { enabled_ = on; }
    bool useHandCursor() const { return useHandCursor_; }
    void setUseHandCursor(bool on) { useHandCursor_ = on; }

    ButtonState pointerState() const { return pointerState_; }
    void setPointerState(ButtonState s) { pointerState_ = s; }
    // The state object shown now (the up state while disabled or when the wanted one is unset).
    DisplayObject* currentState() const;
    // True when the global point is inside the hit area.
    bool hitTestPointer(const Point& global) const;

    void collectBounds(const Matrix& toSpace, bool withStroke, Rectangle& acc) const override;
    bool hitTestLocal(const Point& local, bool shapeFlag) const override;
    void forEachChild(const std::function<void(DisplayObject&)>& fn) const override;

  private:
    void setState(std::shared_ptr<DisplayObject>& slot, std::shared_ptr<DisplayObject> s);
    void release(const std::shared_ptr<DisplayObject>& s);

    std::shared_ptr<DisplayObject> up_, over_, down_, hit_;
    ButtonState pointerState_ = ButtonState::Up;
    bool enabled_ = true;
    bool useHandCursor_ = true;
};

}  // namespace platform

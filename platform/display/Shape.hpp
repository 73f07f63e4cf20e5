#pragma once

#include "platform/display/DisplayObject.hpp"
#include "platform/display/Graphics.hpp"

namespace platform {

// A leaf display object that only draws (it takes no pointer events itself).
class Shape : public DisplayObject {
  public:
    Shape();
    ~Shape() override;

    Graphics& graphics() { return graphics_; }
    const Graphics& graphics() const { return graphics_; }
    const Graphics* graphicsOrNull() const override { return &graphics_; }

    void collectBounds(const Matrix& toSpace, bool withStroke, Rectangle& acc) const override;
    bool hitTestLocal(const Point& local, bool shapeFlag) const override;

  private:
    Graphics graphics_;
};

}  // namespace platform

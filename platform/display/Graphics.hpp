#pragma once

#include "platform/display/GraphicsCommand.hpp"
#include "platform/geom/Point.hpp"
#include "platform/geom/Rectangle.hpp"

#include <cstdint>
#include <memory>
#include <vector>

namespace platform {

// Vector drawing of a Sprite or Shape, kept as a list of commands that the renderer replays.
// Bounds and shape hit tests are computed from the same commands (a fill of alpha 0 still hits).
class Graphics {
  public:
    Graphics();
    Graphics(const Graphics& other);
    Graphics& operator=(const Graphics& other);
    ~Graphics();

    void clear();
    void beginFill(std::uint32_t color, double alpha = 1.0);
    void beginGradientFill(GradientType type, std::vector<std::uint32_t> colors, std::vector<double> alphas,
                           std::vector<double> ratios, const Matrix& matrix = Matrix());
    void endFill();
    // thickness < 0 (or NaN) turns lines off.
    void lineStyle(double thickness = -1.0, std::uint32_t color = 0, double alpha = 1.0);
    void moveTo(double x, double y);
    void lineTo(double x, double y);
    void curveTo(double controlX, double controlY, double anchorX, double anchorY);
    void cubicCurveTo(double c1x, double c1y, double c2x, double c2y, double anchorX, double anchorY);
    void drawRect(double x, double y, double width, double height);
    void drawRoundRect(double x, double y, double width, double height, double ellipseWidth,
                       double ellipseHeight = -1.0);
    void drawCircle(double x, double y, double radius);
    void drawEllipse(double x, double y, double width, double height);
    void copyFrom(const Graphics& other);

    const std::vector<GraphicsCommand>& commands() const { return commands_ ? *commands_ : noCommands(); }
    bool empty() const { return !commands_ || commands_->empty(); }
    // Grows on every change; lets renderers keep caches.
    std::uint64_t version() const { return version_; }

    // Bounds of the drawing in local coordinates, with or without half the line thickness.
    Rectangle bounds(bool withStroke = true) const;
    // Bounds of every point of the drawing under a transform.
    Rectangle boundsUnder(const Matrix& m, bool withStroke = true) const;
    // True when the local point falls inside a fill or on a line.
    bool hitTest(double x, double y) const;

    // The flattened drawing behind bounds and hit tests (opaque outside Graphics.cpp).
    struct Geometry;

  private:
    const Geometry& geometry() const;
    void push(GraphicsCommand c);
    static const std::vector<GraphicsCommand>& noCommands();

    // Shared by the copies of a drawing (every instance of a symbol draws the package's own) until one of
    // them changes: a change to a shared list copies it first. Null: no command.
    std::shared_ptr<std::vector<GraphicsCommand>> commands_;
    std::uint64_t version_ = 0;
    mutable std::unique_ptr<Geometry> geometry_;  // built on demand, dropped on change
};

}  // namespace platform

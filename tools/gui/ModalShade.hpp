#pragma once

#include <cstdint>
#include <memory>
#include <optional>

#include "platform/display/Sprite.hpp"
#include "platform/geom/Rectangle.hpp"

namespace tools::gui {

/// A translucent rectangle inserted just below an object, in that object's parent, so that the object
/// stands out and nothing under the shade can be clicked. Without a rectangle it covers the whole stage
/// and 10 pixels more on every side, whatever the scales of the parents.
class ModalShade : public platform::Sprite {
  public:
    /// Makes the shade and inserts it just under `below` (which must have a parent).
    static std::shared_ptr<ModalShade> create(const std::shared_ptr<platform::DisplayObject>& below,
                                              std::uint32_t colour = 0, double alpha = 0.5,
                                              std::optional<platform::Rectangle> rect = std::nullopt);

    ModalShade(const platform::DisplayObject& below, std::uint32_t colour, double alpha,
               std::optional<platform::Rectangle> rect);

    virtual void destroy();

  protected:
    /// Puts the shade into the parent of `below` at the index of `below`.
    void insertUnder(const std::shared_ptr<platform::DisplayObject>& below);
};

}  // namespace tools::gui

#pragma once

#include "brast/gui/GUIPathCell.hpp"
#include "brast/lvld/Wave.hpp"
#include "platform/display/Sprite.hpp"

#include <memory>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace platform {
class Bitmap;
class DisplayObjectContainer;
}  // namespace platform

namespace brast::gui {

// The roads that the monsters of the next wave will walk, drawn over the map cell by cell and then
// turned into one picture so that the map does not carry hundreds of clips while it runs. The action
// bar makes it, redraws it when the paths may have changed and destroys it when a wave starts.
class GUIPathPreview : public platform::Sprite {
  public:
    // One drawn cell, as the preview placed it.
    struct DrawnCell {
        int column = 0;
        int row = 0;
        std::string piece;
        bool wall = false;
    };

    // pool: the free cells the preview draws with, kept by its owner between previews (none: its own).
    explicit GUIPathPreview(std::shared_ptr<GUIPathCell::Pool> pool = nullptr);
    ~GUIPathPreview() override;

    // Draws the paths (replacing what was drawn) and adds the preview to `container`, the map's shot
    // layer when none is given.
    void showPaths(const lvld::Wave::PathCache& paths,
                   std::shared_ptr<platform::DisplayObjectContainer> container = nullptr);
    // Whether a drawn path covers that cell.
    bool isOnPath(int column, int row) const;
    // Removes the drawing; without keepPool the pool of free cells goes too.
    void destroy(bool keepPool);

    const std::vector<DrawnCell>& drawnCells() const { return drawn_; }
    const std::set<std::pair<int, int>>& cellsOnPath() const { return onPath_; }
    const std::shared_ptr<platform::Bitmap>& picture() const { return picture_; }
    const GUIPathCell::Pool& pool() const { return *pool_; }

  private:
    void clear();
    void drawPath(const std::vector<lvld::GridPoint>& path, int columns, int rows);

    std::shared_ptr<GUIPathCell::Pool> pool_;
    std::vector<std::shared_ptr<GUIPathCell>> cells_;
    std::vector<DrawnCell> drawn_;
    std::set<std::pair<int, int>> onPath_;
    std::shared_ptr<platform::Sprite> content_;
    std::shared_ptr<platform::Bitmap> picture_;
};

}  // namespace brast::gui

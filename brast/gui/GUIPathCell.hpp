#pragma once

#include "platform/display/Sprite.hpp"

#include <deque>
#include <memory>
#include <string>

namespace tools::state {
class StateSwitcher;
}

namespace brast::gui {

// One cell of the path preview: a piece of road chosen by the sides through which the path enters and
// leaves the cell, and a wall mark when the path crosses a wall there. Cells are pooled between
// redraws (first in, first out) in a pool their owner keeps.
class GUIPathCell : public platform::Sprite {
  public:
    static constexpr const char* SYMBOL = "com.quorl.brast.gui.GUIPathCell";

    // The free cells of one owner (the action bar of a map, for its path previews).
    class Pool {
      public:
        Pool() = default;
        ~Pool();
        Pool(const Pool&) = delete;
        Pool& operator=(const Pool&) = delete;

        // A pooled cell, or a new one.
        std::shared_ptr<GUIPathCell> take();
        // Destroys every pooled cell and empties the pool.
        void destroyAll();
        std::size_t size() const { return free_.size(); }

      private:
        friend class GUIPathCell;
        std::deque<std::shared_ptr<GUIPathCell>> free_;
    };

    GUIPathCell();
    ~GUIPathCell() override;

    // The offsets (-1, 0 or 1) of the previous and of the next cell. Shows "mc" + the four offsets
    // raised by one, or the same pair of sides the other way round when the art holds only that one.
    void init(int entryX, int entryY, int exitX, int exitY);
    void showWallIcon(bool on);
    // Back to the pool (given) or gone for good (none); either way off the display.
    void destroy(Pool* toPool);

    // The road piece shown ("mc0121"), empty before init.
    const std::string& pieceName() const { return piece_; }
    bool wallIconShown() const;

  private:
    std::shared_ptr<platform::DisplayObjectContainer> road_;
    std::shared_ptr<platform::DisplayObject> icon_;
    std::unique_ptr<tools::state::StateSwitcher> switcher_;
    std::string piece_;
};

}  // namespace brast::gui

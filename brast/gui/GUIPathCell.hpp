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
// redraws (first in, first out).
class GUIPathCell : public platform::Sprite {
  public:
    static constexpr const char* SYMBOL = "com.quorl.brast.gui.GUIPathCell";

    GUIPathCell();
    ~GUIPathCell() override;

    // A pooled cell, or a new one.
    static std::shared_ptr<GUIPathCell> fromPool();
    // Destroys every pooled cell and empties the pool.
    static void destroyAllAvailable();
    static std::size_t poolSize() { return pool_.size(); }

    // The offsets (-1, 0 or 1) of the previous and of the next cell. Shows "mc" + the four offsets
    // raised by one, or the same pair of sides the other way round when the art holds only that one.
    void init(int entryX, int entryY, int exitX, int exitY);
    void showWallIcon(bool on);
    // Back to the pool (true) or gone for good (false); either way off the display.
    void destroy(bool toPool);

    // The road piece shown ("mc0121"), empty before init.
    const std::string& pieceName() const { return piece_; }
    bool wallIconShown() const;

  private:
    static inline std::deque<std::shared_ptr<GUIPathCell>> pool_;

    std::shared_ptr<platform::DisplayObjectContainer> road_;
    std::shared_ptr<platform::DisplayObject> icon_;
    std::unique_ptr<tools::state::StateSwitcher> switcher_;
    std::string piece_;
};

}  // namespace brast::gui

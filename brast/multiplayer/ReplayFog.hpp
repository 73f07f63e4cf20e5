#pragma once

#include "platform/display/Sprite.hpp"

#include <map>
#include <memory>
#include <string>
#include <vector>

namespace platform {
class Bitmap;
class BitmapData;
}  // namespace platform

namespace brast::multiplayer {

// The fog of war over the map during the replay of the opponent's wave. Its grid has one fog cell per
// map cell plus a border: one column on each side, one row above and five below; fog cell (fi, fj)
// covers map cell (fi - 1, fj - 1). Every cell starts fogged. A fogged cell, and a clear one beside
// fogged ones, shows a tile drawn for the 3 by 3 neighbourhood around it (its code: nine "0"/"1",
// column by column, "1" for fogged or outside the grid); each code is drawn once and kept with its
// quarter turns. A cell whose whole neighbourhood is clear shows nothing.
class ReplayFog {
  public:
    static constexpr double ALPHA = 0.87;

    // columns, rows: the map's grid; cellW, cellH: a cell's size in map pixels.
    ReplayFog(int columns, int rows, int cellW, int cellH);
    ~ReplayFog();
    ReplayFog(const ReplayFog&) = delete;
    ReplayFog& operator=(const ReplayFog&) = delete;

    // The layer to put over the map's sprites, at the map's origin.
    const std::shared_ptr<platform::Sprite>& layer() const { return layer_; }
    int width() const { return width_; }
    int height() const { return height_; }
    bool inside(int fi, int fj) const { return fi >= 0 && fj >= 0 && fi < width_ && fj < height_; }
    bool fogged(int fi, int fj) const { return inside(fi, fj) && cells_[index(fi, fj)].fogged; }
    // Whether map cell (i, j) is under fog (outside the grid: yes).
    bool mapCellFogged(int i, int j) const { return !inside(i + 1, j + 1) || fogged(i + 1, j + 1); }
    // The neighbourhood code of a fog cell.
    std::string code(int fi, int fj) const;
    // The code of the tile shown on a fog cell; "" when none.
    std::string tileCode(int fi, int fj) const;
    // Clears a fog cell and redraws the tiles around it; false when it was clear or outside.
    bool clear(int fi, int fj);
    // The map cell and its four side neighbours are cleared; the map cells newly cleared are returned.
    std::vector<std::pair<int, int>> revealPlus(int i, int j);
    std::size_t cachedCodes() const { return cache_.size(); }

    // The code turned a quarter clockwise (90), a half (180) or three quarters (270).
    static std::string rotated(const std::string& code, int degrees);

  private:
    struct Tile {
        std::shared_ptr<platform::BitmapData> bitmap;
        int rotation = 0;
    };
    struct Cell {
        bool fogged = true;
        std::string code;
        std::shared_ptr<platform::Bitmap> shown;
        int rotation = -1;
    };
    int index(int fi, int fj) const { return fj * width_ + fi; }
    const Tile& tileFor(const std::string& code);
    void show(int fi, int fj);

    int width_;
    int height_;
    int cellW_;
    int cellH_;
    std::vector<Cell> cells_;
    std::map<std::string, Tile> cache_;
    std::shared_ptr<platform::Sprite> layer_;
    std::shared_ptr<platform::Sprite> squares_;
};

}  // namespace brast::multiplayer

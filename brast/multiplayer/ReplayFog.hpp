#pragma once

#include "platform/display/Sprite.hpp"

#include <cstdint>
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
// column by column, "1" for fogged or outside the grid); each code is drawn once. A cell whose whole
// neighbourhood is clear shows nothing. The tiles are copied into pictures of 4 by 4 fog cells, so that
// drawing the fog costs a few unscaled bitmaps a frame, a lifted patch redraws only its own picture, and
// a picture with no tile left is not drawn at all.
class ReplayFog {
  public:
    static constexpr double ALPHA = 0.87;
    // The soft edge: bands stacked from a fogged side, each this opaque, so that they add up to ALPHA.
    static constexpr int BANDS = 6;
    static constexpr double BAND_ALPHA = 0.288;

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
    // The fog's picture at a point of the layer (0 where it is clear).
    std::uint32_t pixelAt(int x, int y) const;
    static constexpr int CHUNK = 4;

  private:
    struct Cell {
        bool fogged = true;
        // The code of the tile shown; "" when none.
        std::string code;
    };
    int index(int fi, int fj) const { return fj * width_ + fi; }
    const platform::BitmapData& tileFor(const std::string& code);
    void show(int fi, int fj);

    int width_;
    int height_;
    int cellW_;
    int cellH_;
    std::vector<Cell> cells_;
    std::map<std::string, std::shared_ptr<platform::BitmapData>> cache_;
    std::shared_ptr<platform::Sprite> layer_;
    // Where a tile is drawn before it is copied.
    std::shared_ptr<platform::Sprite> squares_;
    // A chunk all under fog is drawn as one filled rectangle instead of its picture.
    struct Chunk {
        std::shared_ptr<platform::BitmapData> picture;
        std::shared_ptr<platform::Bitmap> shown;
        std::shared_ptr<platform::Sprite> solid;
        int cells = 0;
        int tiles = 0;
        int whole = 0;
        void showRight() const;
    };
    Chunk& chunkOf(int fi, int fj) { return chunks_[(fj / CHUNK) * chunksWide_ + fi / CHUNK]; }
    int chunksWide_ = 0;
    std::vector<Chunk> chunks_;
};

}  // namespace brast::multiplayer

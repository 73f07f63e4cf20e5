/*
 * Keeps a grid of fogged flags and turns it into pictures. Clearing a cell changes its flag, then
 * works out the neighbourhood code of the cells around it; a changed code fetches a tile from the
 * cache and copies it into the chunk holding the cell. Each chunk counts its tiles to choose
 * between its picture, a plain filled rectangle and nothing. Flags must change before tiles are
 * redrawn, since the codes are read from the flags.
 */
#include "brast/multiplayer/ReplayFog.hpp"

#include "platform/display/Bitmap.hpp"
#include "platform/display/BitmapData.hpp"
#include "platform/geom/Point.hpp"
#include "platform/geom/Rectangle.hpp"

#include <algorithm>

namespace brast::multiplayer {

namespace {
constexpr std::uint32_t FOG_COLOUR = 0x1b2330;
constexpr const char* ALL_CLEAR = "000000000";
constexpr const char* ALL_FOGGED = "111111111";
}  // namespace

// cells_ is sized from width_ and height_, so those must stay declared before it. Sizes below 1
// are raised to 1, which keeps the divisions in pixelAt() valid.
ReplayFog::ReplayFog(int columns, int rows, int cellW, int cellH)
    : width_(std::max(0, columns) + 2),
      height_(std::max(0, rows) + 6),
      cellW_(std::max(1, cellW)),
      cellH_(std::max(1, cellH)),
      cells_(static_cast<std::size_t>(width_ * height_)),
      layer_(std::make_shared<platform::Sprite>()),
      squares_(std::make_shared<platform::Sprite>()) {
    layer_->setName("replayFog");
    layer_->setMouseEnabled(false);
    layer_->setMouseChildren(false);
    // Fog cell (1, 1) stands over map cell (0, 0).
    layer_->setX(-cellW_);
    layer_->setY(-cellH_);
    squares_->setName("fogTile");
    chunksWide_ = (width_ + CHUNK - 1) / CHUNK;
    const int chunksHigh = (height_ + CHUNK - 1) / CHUNK;
    chunks_.resize(static_cast<std::size_t>(chunksWide_ * chunksHigh));
    for (int cj = 0; cj < chunksHigh; ++cj) {
        for (int ci = 0; ci < chunksWide_; ++ci) {
            Chunk& c = chunks_[cj * chunksWide_ + ci];
            c.picture = platform::BitmapData::create(CHUNK * cellW_, CHUNK * cellH_, true, 0);
            c.shown = std::make_shared<platform::Bitmap>(c.picture);
            c.shown->setX(ci * CHUNK * cellW_);
            c.shown->setY(cj * CHUNK * cellH_);
            layer_->addChild(c.shown);
            // Chunks at the right and bottom may be partly outside the grid: with 12 map columns
            // the fog is 14 wide, giving 4 chunks across, the last covering 2 cells. The count
            // must be the real one, or such a chunk would never pass as wholly fogged.
            const int across = std::min(CHUNK, width_ - ci * CHUNK),
                      down = std::min(CHUNK, height_ - cj * CHUNK);
            c.cells = across * down;
            c.solid = std::make_shared<platform::Sprite>();
            c.solid->graphics().beginFill(FOG_COLOUR, ALPHA);
            c.solid->graphics().drawRect(0, 0, across * cellW_, down * cellH_);
            c.solid->setX(ci * CHUNK * cellW_);
            c.solid->setY(cj * CHUNK * cellH_);
            layer_->addChild(c.solid);
        }
    }
    for (int fj = 0; fj < height_; ++fj)
        for (int fi = 0; fi < width_; ++fi) show(fi, fj);
}

ReplayFog::~ReplayFog() {
    // The parent shares ownership of the layer, so it would go on showing the fog if it were not
    // removed here.
    if (auto* p = layer_->parent()) p->removeChild(layer_.get());
}

std::string ReplayFog::code(int fi, int fj) const {
    std::string c(9, '1');
    // k / 3 is the column and k % 3 the row, so 4 is the cell itself, 1 left, 7 right, 3 above and
    // 5 below. Cells outside stay "1", so a cleared cell on the grid's rim still gets a shaded
    // tile.
    for (int k = 0; k < 9; ++k) {
        const int ni = fi + k / 3 - 1, nj = fj + k % 3 - 1;
        if (inside(ni, nj) && !cells_[index(ni, nj)].fogged) c[k] = '0';
    }
    return c;
}

std::string ReplayFog::tileCode(int fi, int fj) const {
    return inside(fi, fj) ? cells_[index(fi, fj)].code : std::string();
}

const platform::BitmapData& ReplayFog::tileFor(const std::string& code) {
    // This makes an empty slot that is filled at the end; map references stay valid, so the slot
    // can be held meanwhile.
    auto& tile = cache_[code];
    if (tile) return *tile;
    // A fogged cell is fog all over; a clear one shades off from each fogged side (and from a fogged
    // corner between two clear sides) to clear at its middle, so that the fog's edge is soft and two
    // fogged cells side by side join without a seam.
    auto& g = squares_->graphics();
    g.clear();
    const double w = cellW_, h = cellH_;
    if (code[4] == '1') {
        g.beginFill(FOG_COLOUR, ALPHA);
        g.drawRect(0, 0, w, h);
    } else {
        const auto fogged = [&code](int k) { return code[static_cast<std::size_t>(k)] == '1'; };
        // Bands shrink from half the cell to a twelfth: for a width of 24 they are 12, 10, 8, 6, 4
        // and 2. All six overlap at the fogged side, where the opacity is 1 - 0.712^6, about 0.87,
        // matching ALPHA.
        for (int b = 0; b < BANDS; ++b) {
            const double share = static_cast<double>(BANDS - b) / BANDS;
            const double sx = w / 2 * share, sy = h / 2 * share;
            g.beginFill(FOG_COLOUR, BAND_ALPHA);
            if (fogged(1)) g.drawRect(0, 0, sx, h);       // left
            if (fogged(7)) g.drawRect(w - sx, 0, sx, h);  // right
            if (fogged(3)) g.drawRect(0, 0, w, sy);       // above
            if (fogged(5)) g.drawRect(0, h - sy, w, sy);  // below
            if (fogged(0) && !fogged(1) && !fogged(3)) g.drawRect(0, 0, sx, sy);
            if (fogged(2) && !fogged(1) && !fogged(5)) g.drawRect(0, h - sy, sx, sy);
            if (fogged(6) && !fogged(7) && !fogged(3)) g.drawRect(w - sx, 0, sx, sy);
            if (fogged(8) && !fogged(7) && !fogged(5)) g.drawRect(w - sx, h - sy, sx, sy);
        }
    }
    tile = platform::BitmapData::create(cellW_, cellH_, true, 0);
    tile->draw(*squares_);
    return *tile;
}

void ReplayFog::show(int fi, int fj) {
    Cell& cell = cells_[index(fi, fj)];
    const std::string c = code(fi, fj);
    const std::string shown = c == ALL_CLEAR ? std::string() : c;
    if (shown == cell.code) return;
    Chunk& chunk = chunkOf(fi, fj);
    // Counts move by the difference between new and old code, so this must come before cell.code
    // is overwritten. A fully fogged cell turning into an edge tile leaves tiles unchanged and
    // lowers whole by one, which swaps the filled rectangle for the picture.
    chunk.tiles += (shown.empty() ? 0 : 1) - (cell.code.empty() ? 0 : 1);
    chunk.whole += (shown == ALL_FOGGED ? 1 : 0) - (cell.code == ALL_FOGGED ? 1 : 0);
    chunk.showRight();
    cell.code = shown;
    const platform::Rectangle place((fi % CHUNK) * cellW_, (fj % CHUNK) * cellH_, cellW_, cellH_);
    if (shown.empty()) {
        chunk.picture->fillRect(place, 0);
        return;
    }
    chunk.picture->copyPixels(tileFor(shown), platform::Rectangle(0, 0, cellW_, cellH_),
                              platform::Point(place.x, place.y));
}

void ReplayFog::Chunk::showRight() const {
    const bool allFog = whole == cells;
    solid->setVisible(allFog);
    shown->setVisible(!allFog && tiles > 0);
}

// Reads the chunk's picture, which is kept up to date even while the filled rectangle is shown in
// its place.
std::uint32_t ReplayFog::pixelAt(int x, int y) const {
    if (x < 0 || y < 0 || x >= width_ * cellW_ || y >= height_ * cellH_) return 0;
    const int fi = x / cellW_, fj = y / cellH_;
    const Chunk& c = chunks_[(fj / CHUNK) * chunksWide_ + fi / CHUNK];
    return c.picture->getPixel32(x - (fi / CHUNK) * CHUNK * cellW_, y - (fj / CHUNK) * CHUNK * cellH_);
}

bool ReplayFog::clear(int fi, int fj) {
    if (!inside(fi, fj) || !cells_[index(fi, fj)].fogged) return false;
    cells_[index(fi, fj)].fogged = false;
    for (int dx = -1; dx <= 1; ++dx)
        for (int dy = -1; dy <= 1; ++dy)
            if (inside(fi + dx, fj + dy) && !cells_[index(fi + dx, fj + dy)].code.empty())
                show(fi + dx, fj + dy);
    return true;
}

std::vector<std::pair<int, int>> ReplayFog::revealPlus(int i, int j) {
    std::vector<std::pair<int, int>> cleared;
    // The + 1 turns map cells into fog cells. At the map's edge the border is cleared and reported
    // too: revealPlus(0, 0) can return (-1, 0) and (0, -1).
    for (const auto& [di, dj] : {std::pair{0, 0}, {-1, 0}, {1, 0}, {0, -1}, {0, 1}})
        if (clear(i + di + 1, j + dj + 1)) cleared.emplace_back(i + di, j + dj);
    return cleared;
}

}  // namespace brast::multiplayer

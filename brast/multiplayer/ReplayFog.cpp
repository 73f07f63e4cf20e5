#include "brast/multiplayer/ReplayFog.hpp"

#include "platform/display/Bitmap.hpp"
#include "platform/display/BitmapData.hpp"
#include "platform/display/BlurFilter.hpp"
#include "platform/geom/Matrix.hpp"
#include "tools/Assert.hpp"
#include "utils/Rounding.hpp"

#include <algorithm>

namespace brast::multiplayer {

namespace {
constexpr std::uint32_t FOG_COLOUR = 0x1b2330;
constexpr const char* ALL_CLEAR = "000000000";
}  // namespace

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
    // The nine squares of a tile, a third of a tile each, column by column; soft at their edges.
    const double third = cellW_ / 3.0;
    for (int dx = -1; dx <= 1; ++dx) {
        for (int dy = -1; dy <= 1; ++dy) {
            auto square = std::make_shared<platform::Sprite>();
            square->graphics().beginFill(FOG_COLOUR, ALPHA);
            square->graphics().drawRect(0, 0, third + 1, third + 1);
            square->setX((dx + 1) * third);
            square->setY((dy + 1) * third);
            squares_->addChild(square);
        }
    }
    const double blur = std::max(1.0, cellW_ * 0.24);
    squares_->setFilters({platform::BlurFilter{blur, blur, 2}});
    for (int fj = 0; fj < height_; ++fj)
        for (int fi = 0; fi < width_; ++fi) show(fi, fj);
}

ReplayFog::~ReplayFog() {
    if (auto* p = layer_->parent()) p->removeChild(layer_.get());
}

std::string ReplayFog::code(int fi, int fj) const {
    std::string c(9, '1');
    for (int k = 0; k < 9; ++k) {
        const int ni = fi + k / 3 - 1, nj = fj + k % 3 - 1;
        if (inside(ni, nj) && !cells_[index(ni, nj)].fogged) c[k] = '0';
    }
    return c;
}

std::string ReplayFog::tileCode(int fi, int fj) const {
    if (!inside(fi, fj) || !cells_[index(fi, fj)].shown) return "";
    return cells_[index(fi, fj)].code;
}

std::string ReplayFog::rotated(const std::string& code, int degrees) {
    static constexpr int turn90[9] = {2, 5, 8, 1, 4, 7, 0, 3, 6};
    static constexpr int turn270[9] = {6, 3, 0, 7, 4, 1, 8, 5, 2};
    if (code.size() != 9) return code;
    std::string out(9, '1');
    for (int k = 0; k < 9; ++k) {
        switch (degrees) {
            case 90:
                out[k] = code[turn90[k]];
                break;
            case 180:
                out[k] = code[8 - k];
                break;
            case 270:
                out[k] = code[turn270[k]];
                break;
            default:
                tools::Assert::raise("ReplayFog::rotated unknown rotation " + std::to_string(degrees), 1);
                return code;
        }
    }
    return out;
}

const ReplayFog::Tile& ReplayFog::tileFor(const std::string& code) {
    if (auto it = cache_.find(code); it != cache_.end()) return it->second;
    for (int k = 0; k < 9; ++k) squares_->getChildAt(k)->setVisible(code[k] == '1');
    auto bitmap = platform::BitmapData::create(cellW_, cellW_, true, 0);
    bitmap->draw(*squares_);
    cache_[code] = {bitmap, 0};
    // The same picture turned clockwise shows the code turned the same way.
    for (int degrees : {90, 180, 270}) cache_.try_emplace(rotated(code, degrees), Tile{bitmap, degrees});
    return cache_[code];
}

void ReplayFog::show(int fi, int fj) {
    Cell& cell = cells_[index(fi, fj)];
    const std::string c = code(fi, fj);
    if (c == ALL_CLEAR) {
        if (cell.shown) layer_->removeChild(cell.shown.get());
        cell.shown.reset();
        cell.code.clear();
        cell.rotation = -1;
        return;
    }
    const Tile& tile = tileFor(c);
    if (cell.shown && cell.code == c) return;
    if (!cell.shown) {
        cell.shown = std::make_shared<platform::Bitmap>();
        cell.shown->setSmoothing(true);
        layer_->addChild(cell.shown);
    }
    cell.code = c;
    if (cell.shown->bitmapData() == tile.bitmap && cell.rotation == tile.rotation) return;
    cell.shown->setBitmapData(tile.bitmap);
    cell.rotation = tile.rotation;
    const double x = utils::Rounding::round(static_cast<double>(cellW_) * fi);
    const double y = utils::Rounding::round(static_cast<double>(cellH_) * fj);
    const double hw = static_cast<double>(cellH_) / cellW_;
    cell.shown->setRotation(tile.rotation);
    switch (tile.rotation) {
        case 0:
            cell.shown->setScaleX(1), cell.shown->setScaleY(hw), cell.shown->setX(x), cell.shown->setY(y);
            break;
        case 90:
            cell.shown->setScaleX(hw), cell.shown->setScaleY(1), cell.shown->setX(x + cellW_),
                cell.shown->setY(y);
            break;
        case 180:
            cell.shown->setScaleX(1), cell.shown->setScaleY(hw), cell.shown->setX(x + cellW_),
                cell.shown->setY(y + cellH_);
            break;
        default:
            cell.shown->setScaleX(hw), cell.shown->setScaleY(1), cell.shown->setX(x),
                cell.shown->setY(y + cellH_);
            break;
    }
}

bool ReplayFog::clear(int fi, int fj) {
    if (!inside(fi, fj) || !cells_[index(fi, fj)].fogged) return false;
    cells_[index(fi, fj)].fogged = false;
    for (int dx = -1; dx <= 1; ++dx)
        for (int dy = -1; dy <= 1; ++dy)
            if (inside(fi + dx, fj + dy) && cells_[index(fi + dx, fj + dy)].shown) show(fi + dx, fj + dy);
    return true;
}

std::vector<std::pair<int, int>> ReplayFog::revealPlus(int i, int j) {
    std::vector<std::pair<int, int>> cleared;
    for (const auto& [di, dj] : {std::pair{0, 0}, {-1, 0}, {1, 0}, {0, -1}, {0, 1}})
        if (clear(i + di + 1, j + dj + 1)) cleared.emplace_back(i + di, j + dj);
    return cleared;
}

}  // namespace brast::multiplayer

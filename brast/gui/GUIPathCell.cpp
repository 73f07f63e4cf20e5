/*
 * Shows one cell of a monster path: a road piece chosen by the sides where the path enters and
 * leaves, and a wall icon. Cells are recycled: destroy() with a pool detaches the cell and queues
 * it, take() hands it out again, and init() gives it a new piece.
 */
#include "brast/gui/GUIPathCell.hpp"

#include "platform/assets/AssetLibrary.hpp"
#include "platform/display/DisplayObjectContainer.hpp"
#include "tools/state/StateSwitcher.hpp"

namespace brast::gui {

namespace {
// Adding 1 turns offsets of -1, 0 and 1 into the digits 0, 1 and 2: entry (-1, 0) and exit (1, 0)
// give "mc0121".
std::string pieceOf(int ax, int ay, int bx, int by) {
    return "mc" + std::to_string(ax + 1) + std::to_string(ay + 1) + std::to_string(bx + 1) +
           std::to_string(by + 1);
}
}  // namespace

GUIPathCell::GUIPathCell() {
    setName("GUIPathCell");
    setMouseEnabled(false);
    setMouseChildren(false);
    auto& lib = platform::AssetLibrary::gI();
    // Without the art the cell stays empty, and the later methods test for the missing parts.
    if (!lib.hasSymbol(SYMBOL)) return;
    auto art = std::dynamic_pointer_cast<platform::DisplayObjectContainer>(lib.create(SYMBOL));
    if (!art) return;
    road_ = std::dynamic_pointer_cast<platform::DisplayObjectContainer>(art->getChildByName("mcRoad"));
    icon_ = art->getChildByName("mcIcon");
    for (const auto& part : {std::static_pointer_cast<platform::DisplayObject>(road_), icon_})
        if (part) addChild(part);
}

GUIPathCell::~GUIPathCell() {
    if (switcher_) switcher_->destroy();
}

GUIPathCell::Pool::~Pool() {
    destroyAll();
}

// A reused cell has no piece until init(), and its wall icon is as it was last set.
std::shared_ptr<GUIPathCell> GUIPathCell::Pool::take() {
    if (free_.empty()) return std::make_shared<GUIPathCell>();
    auto cell = free_.front();
    free_.pop_front();
    return cell;
}

void GUIPathCell::Pool::destroyAll() {
    auto cells = std::move(free_);
    free_.clear();
    for (auto& c : cells) c->destroy(nullptr);
}

void GUIPathCell::init(int entryX, int entryY, int exitX, int exitY) {
    if (road_ && !switcher_) switcher_ = std::make_unique<tools::state::StateSwitcher>(road_, 0);
    piece_ = pieceOf(entryX, entryY, exitX, exitY);
    if (!switcher_) return;
    // The art may hold a piece under one direction only: when "mc2101" is missing, "mc0121" serves
    // the same road walked backwards.
    if (!switcher_->contains(piece_)) piece_ = pieceOf(exitX, exitY, entryX, entryY);
    switcher_->setState(piece_);
}

void GUIPathCell::showWallIcon(bool on) {
    if (icon_) icon_->setVisible(on);
}

bool GUIPathCell::wallIconShown() const {
    return icon_ && icon_->visible();
}

// The caller must hold a reference, as removeChild() may release the parent's last one. With a
// pool the switcher is kept for the next init(); with none, the cell is taken apart.
void GUIPathCell::destroy(Pool* toPool) {
    if (auto* p = parent()) p->removeChild(this);
    if (toPool) {
        if (switcher_) switcher_->setState(0);
        piece_.clear();
        toPool->free_.push_back(std::static_pointer_cast<GUIPathCell>(sharedFromThis()));
        return;
    }
    if (switcher_) {
        switcher_->destroy();
        switcher_.reset();
    }
    removeChildren();
}

}  // namespace brast::gui

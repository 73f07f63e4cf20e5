/*
 * Puts a flag at each monster entrance between waves and lists what the next wave sends through
 * it. showForNextWave() clears the old bubbles, then makes one per entrance, attaches it and calls
 * init(), which places it, hooks the taps and builds the list hidden. A tap on the flag opens the
 * list, and a tap while it is open calls the wave. The static instances_ shares ownership of the
 * bubbles with their container, and the listeners form one group, so destroyAllInstances() ends
 * everything at once, also when a wave is launched.
 */
#include "brast/gui/GUINextWaveBubble.hpp"

#include "brast/game/AGameContent.hpp"
#include "brast/game/LvlMg.hpp"
#include "brast/gui/GUINextWaveItem.hpp"
#include "brast/gui/GUITools.hpp"
#include "brast/lvld/AMapContainer.hpp"
#include "brast/lvld/MapContainer.hpp"
#include "brast/lvld/Wave.hpp"
#include "i18n/I18n.hpp"
#include "platform/display/Stage.hpp"
#include "platform/events/MouseEvent.hpp"
#include "platform/geom/ColorTransform.hpp"
#include "platform/text/TextField.hpp"
#include "tools/Assert.hpp"
#include "tools/GlobalEventBus.hpp"
#include "tools/ListenerMgr.hpp"
#include "utils/Rounding.hpp"

#include <algorithm>

namespace brast::gui {

using lvld::AMapContainer;
using utils::Rounding;

namespace {
// The grey of a flag whose entrance sends nothing.
const platform::ColorTransform GREY_FLAG(0.25, 0.25, 0.25, 1, 80, 80, 80, 0);

// False too when no game is running, so a flag can turn grey then.
bool inMatch() {
    const auto* game = game::AGameContent::getCurrent();
    return game && game->multiplayer();
}

void detach(const std::shared_ptr<platform::DisplayObject>& o) {
    if (o && o->parent()) o->parent()->removeChild(o.get());
}

// A kind this entrance does not send counts as 0, which gives lines such as "x 0/5" when the kinds
// come from the whole wave.
int count(const lvld::WaveComposition& c, const std::string& kind) {
    const auto it = c.countByKind.find(kind);
    return it == c.countByKind.end() ? 0 : it->second;
}
}  // namespace

GUINextWaveBubble::GUINextWaveBubble() {
    setName("GUINextWaveBubble");
    GUITools::populate(*this, SYMBOL);
    flag_ = GUITools::child(*this, "mcFlag");
    panel_ = GUITools::childAs<platform::DisplayObjectContainer>(*this, "mcMonsters");
    bg_ = panel_ ? GUITools::child(*panel_, "mcBg") : nullptr;
}

GUINextWaveBubble::~GUINextWaveBubble() = default;

// Needs a shared_ptr owner because of sharedFromThis(), and a parent on the stage if the list is
// to be fitted to the screen at once.
void GUINextWaveBubble::init(int column, int row, const std::vector<lvld::MonsterSpawn>& spawns,
                             const std::optional<lvld::WaveComposition>& wholeWave) {
    // Placing, in the game layer.
    const int c = std::max(1, column);
    // Columns 0 and 1 both land in the middle of the first cell, and column 4 gives 3 cell widths
    // and a half. Row 2 gives 2 cell heights, but row 0 moves half a cell down from the map's
    // upper edge.
    double px = (c - 1) * AMapContainer::cellWidth + AMapContainer::halfCellWidth;
    double py = row * AMapContainer::cellHeight + (row == 0 ? AMapContainer::halfCellHeight : 0);
    // The raw column is tested here: on a grid 20 wide, column 19 moves the flag a further 1.25
    // half cells to the left.
    if (const auto* map = AMapContainer::getCurrent(); map && column == map->gridSize().x - 1)
        px -= Rounding::round(1.25 * AMapContainer::halfCellWidth);
    setX(px);
    setY(py);
    // Taps: one listener each, set again on every init.
    if (!flagListener_) {
        // The bubble holds these listeners itself, so a strong pointer in them would keep it alive
        // for ever. The lock keeps it alive through its own handler if the wave it calls destroys
        // it.
        std::weak_ptr<GUINextWaveBubble> self = std::static_pointer_cast<GUINextWaveBubble>(sharedFromThis());
        flagListener_ = platform::makeListener([self](platform::Event&) {
            if (auto me = self.lock()) me->onFlagTap();
        });
        panelListener_ = platform::makeListener([self](platform::Event&) {
            if (auto me = self.lock()) me->showList(false);
        });
    }
    auto& lm = tools::ListenerMgr::gI();
    if (flag_) lm.addListenerReplace(flag_, platform::MouseEvent::CLICK, flagListener_, LISTENER_GROUP);
    if (panel_) lm.addListenerReplace(panel_, platform::MouseEvent::CLICK, panelListener_, LISTENER_GROUP);
    // Index 0 draws the list behind the flag.
    if (panel_) setChildIndex(panel_, 0);
    buildList(spawns, wholeWave);
    // A repeated init() must not enter the bubble twice.
    if (std::find(instances_.begin(), instances_.end(), sharedFromThis()) == instances_.end())
        instances_.push_back(std::static_pointer_cast<GUINextWaveBubble>(sharedFromThis()));
}

void GUINextWaveBubble::buildList(const std::vector<lvld::MonsterSpawn>& spawns,
                                  const std::optional<lvld::WaveComposition>& wholeWave) {
    // 1.
    grey_ = spawns.empty() && !inMatch();
    // The default transform takes off a grey left by an earlier build.
    if (flag_) flag_->setColorTransform(grey_ ? GREY_FLAG : platform::ColorTransform());
    if (!panel_) return;
    for (std::size_t k = 1; k < lines_.size(); ++k) lines_[k]->destroy();
    lines_.clear();
    auto first = GUITools::child(*panel_, "mcItem0");
    if (!first) return;
    auto line0 = std::dynamic_pointer_cast<GUINextWaveItem>(first);
    if (!line0) {
        // The art's first line becomes a line of this class, where the art put it.
        line0 = std::make_shared<GUINextWaveItem>();
        line0->setName("mcItem0");
        line0->setX(first->x());
        line0->setY(first->y());
        const int at = panel_->getChildIndex(first);
        panel_->removeChild(first.get());
        panel_->addChildAt(line0, at);
    }
    const double x0 = line0->x();
    // 2.
    const auto local = lvld::WaveComposition::fromSpawns(spawns);
    const bool withTotals = wholeWave.has_value();
    // With totals, the kinds come from the whole wave, so the lists of all entrances have the same
    // lines.
    const auto& shown = withTotals ? *wholeWave : local;
    // 3.
    double widestIcon = 0, widestText = 0;
    for (std::size_t k = 0; k < shown.kinds.size(); ++k) {
        const auto& kind = shown.kinds[k];
        std::shared_ptr<GUINextWaveItem> line = line0;
        if (k > 0) {
            line = std::make_shared<GUINextWaveItem>();
            line->setName("mcItem" + std::to_string(k));
            const auto& prev = lines_.back();
            // Measured in its own space: a line at y 10 with bounds from 2 to 22 ends at 32, where
            // the next one begins.
            const auto below = prev->getBounds(prev.get());
            line->setX(x0);
            line->setY(prev->y() + below.y + below.height);
            panel_->addChild(line);
        }
        line->init(kind, count(local, kind), count(shown, kind), withTotals);
        const auto own = line->getBounds(line.get());
        // Takes off the offset of the line's own bounds, so that its visible corner lands on the
        // position set. A line meant for y 32 whose bounds start at 2 goes to 30.
        line->setX(line->x() - Rounding::round(own.x));
        line->setY(line->y() - Rounding::round(own.y));
        if (line->icons()) widestIcon = std::max(widestIcon, line->icons()->width());
        if (auto tf = line->field()) widestText = std::max(widestText, tf->textWidth());
        lines_.push_back(line);
    }
    // 4.
    for (const auto& line : lines_) {
        // Taking off the line's x cancels its shift, so the texts share one column. With x0 5 and
        // the widest icon 30, holders stand at 40 in the panel: at 35 in a line at 5, at 32 in a
        // line at 8.
        if (line->textHolder()) line->textHolder()->setX(-line->x() + widestIcon + 2 * x0);
        // Centres narrower icons in their column: one 20 wide in a column of 30 moves 5 to the
        // right.
        if (const auto& icons = line->icons())
            icons->setX(icons->x() + Rounding::round((widestIcon - icons->width()) / 2));
    }
    // 5.
    double right = 0, bottom = 0;
    for (const auto& line : lines_) {
        const auto b = line->getBounds(panel_.get());
        right = std::max(right, b.x + b.width);
        bottom = std::max(bottom, b.y + b.height);
    }
    if (lines_.empty()) {
        const auto b = line0->getBounds(panel_.get());
        right = b.x + b.width;
        bottom = b.y + b.height;
    }
    const double holderWidth0 = line0->textHolder() ? line0->textHolder()->width() : 0;
    // The text holder can be wider than its text, and the spare part is cut off. With right 140,
    // x0 5, a holder of 100 and text of 60, the width is 140 + 5 - 40 = 105.
    const double width = Rounding::round(right + x0 - (holderWidth0 - widestText));
    const double height = Rounding::round(bottom);
    if (bg_) {
        bg_->setWidth(width);
        bg_->setHeight(height);
    }
    // Centres the list on the bubble's origin; keepOnScreen() may still move it.
    panel_->setY(Rounding::round(-height / 2));
    // 7.
    if (lines_.empty()) {
        line0->removeIcon();
        if (auto holder = line0->textHolder()) {
            holder->setX(0);
            holder->setY(Rounding::round(holder->y() / 2));
            if (auto tf = line0->field()) {
                tf->setText(i18n::I18n::tr("_UNKNOWN", "?"));
                tf->setWidth(width - 2 * x0);
                auto format = tf->getTextFormat();
                format.align = "center";
                // setTextFormat() acts on text already in the field, so it follows setText(); the
                // default format covers text set later.
                tf->setTextFormat(format);
                tf->setDefaultTextFormat(format);
            }
        }
    }
    // 6. (once the sizes are known) and 8.
    keepOnScreen();
    panel_->setVisible(false);
}

// Works in stage pixels for the tests and in the bubble's own units for the moves, hence the
// scale. Without a stage or a parent the list stays where it is.
void GUINextWaveBubble::keepOnScreen() {
    const auto* st = stage();
    const auto* host = parent();
    if (!panel_) return;
    const double screenWidth = st ? st->stageWidth() : 0;
    const double screenHeight = st ? st->stageHeight() : 0;
    const double top = bar_.top ? bar_.top() : screenHeight;
    // The horizontal scale serves both axes, and 1 replaces a 0 because the scale is a divisor
    // below.
    const double scale = concatenatedMatrix().a != 0 ? concatenatedMatrix().a : 1;
    const double width = bg_ ? bg_->width() : panel_->width();
    const double height = bg_ ? bg_->height() : panel_->height();
    if (!st || !host) return;
    const auto corner = localToGlobal({panel_->x(), panel_->y()});
    // Mirrors the list to the other side of the flag: at x 20 with width 100 it covers 20 to 120,
    // and x becomes -120, covering -120 to -20.
    if (corner.x + width * scale > screenWidth) panel_->setX(-panel_->x() - width);
    const auto left = localToGlobal({panel_->x(), panel_->y()});
    if (left.x < 0) tools::Assert::raise("GUINextWaveBubble: the list leaves the screen on the left", 1);
    const double upper = left.y;
    const double lower = left.y + height * scale;
    const double origin = localToGlobal({0, 0}).y;
    // A list cut off above is moved to start at the flag's origin, but only if its lower edge was
    // above the limit; one that crosses both edges stays put.
    if (upper < 0 && lower < top) {
        panel_->setY(0);
    } else if (upper >= 0 && lower > top) {
        // Sets the lower edge on the limit. With top 600, origin 550, scale 2 and height 80, y is
        // 25 - 80 = -55, so the list ends at 25, which is 600 on the stage.
        panel_->setY(Rounding::round((top - origin) / scale - height));
    }
}

bool GUINextWaveBubble::isOpen() const {
    return panel_ && panel_->visible();
}

// Fits the list again at each opening, since the stage or the bar's top can have changed after it
// was built.
void GUINextWaveBubble::showList(bool on) {
    if (panel_) panel_->setVisible(on);
    if (on) keepOnScreen();
}

void GUINextWaveBubble::onFlagTap() {
    if (destroyed_) return;
    if (!isOpen()) {
        showList(true);
        return;
    }
    // The flag shows the next wave while the player may prepare; a wave called meanwhile ends that.
    auto* manager = game::LvlMg::gI();
    if (!lvld::Wave::canBuildWalls() || !manager || manager->isLastWaveCalled()) return;
    // The bar's own call takes precedence; without it, a wave still loading blocks another launch.
    if (bar_.callNextWave) {
        bar_.callNextWave();
    } else if (!manager->waveLoading()) {
        manager->launchNextWave();
    }
}

void GUINextWaveBubble::destroy() {
    if (destroyed_) return;
    destroyed_ = true;
    auto& lm = tools::ListenerMgr::gI();
    if (flag_ && flagListener_)
        lm.removeListener(flag_, platform::MouseEvent::CLICK, flagListener_, LISTENER_GROUP);
    if (panel_ && panelListener_)
        lm.removeListener(panel_, platform::MouseEvent::CLICK, panelListener_, LISTENER_GROUP);
    for (std::size_t k = 1; k < lines_.size(); ++k) lines_[k]->destroy();
    lines_.clear();
    // instances_ and the parent may hold the last references, so this one keeps the bubble alive
    // until both have let go.
    const auto keep = sharedFromThis();
    std::erase(instances_, keep);
    detach(keep);
}

void GUINextWaveBubble::showForNextWave(std::shared_ptr<platform::DisplayObjectContainer> container,
                                        Bar bar) {
    // Comes before the checks, so old bubbles go even when no new ones can be made. It also
    // empties the listener group, so the launch listener must be added after it.
    destroyAllInstances();
    auto* manager = game::LvlMg::gI();
    auto* map = lvld::MapContainer::getCurrent();
    const auto* game = game::AGameContent::getCurrent();
    if (!manager || !map) return;
    if (!container && game) container = game->getGameContainer();
    const auto wave = manager->nextWaveObject();
    const int entrances = map->getMonsterStartsLength();
    std::optional<lvld::WaveComposition> whole;
    // With one entrance its own counts are the whole wave's, so no totals are needed.
    if (entrances > 1 && wave) whole = wave->composition();
    for (int i = 0; i < entrances; ++i) {
        const auto& start = map->getMonsterStart(i);
        auto bubble = std::make_shared<GUINextWaveBubble>();
        // The bar and the parent are set before init(), because keepOnScreen() reads both.
        bubble->bar_ = bar;
        if (container) container->addChild(bubble);
        bubble->init(start.pos.x, start.pos.y,
                     wave ? wave->getMonstersAtStartIndex(i) : std::vector<lvld::MonsterSpawn>{}, whole);
    }
    // A wave launched by any means ends the preparation the bubbles show.
    static platform::Listener onLaunch =
        platform::makeListener([](platform::Event&) { destroyAllInstances(); });
    tools::ListenerMgr::gI().addListenerReplace(tools::GlobalEventBus::gI(), lvld::Wave::WAVE_LAUNCHED,
                                                onLaunch, LISTENER_GROUP);
}

void GUINextWaveBubble::destroyAllInstances() {
    // Walks a copy, as each destroy() erases its bubble from instances_.
    auto all = instances_;
    for (auto& b : all) b->destroy();
    instances_.clear();
    tools::ListenerMgr::gI().destroyGroup(LISTENER_GROUP);
}

}  // namespace brast::gui

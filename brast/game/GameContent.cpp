/*
 * Lays pan and zoom over the base class's map. onMapReady() sets up the wheel listener and the
 * drag scroller once the base class has done its part; a wheel step then goes through
 * changeZoom(), which scales, moves and refreshes the drag limits, as these depend on the zoom.
 * The teardown methods take off the wheel listener and, except in destroyCurrentGame(), the
 * scroller before they hand over to the base class.
 */
#include "brast/game/GameContent.hpp"

#include "brast/game/GameLinks.hpp"
#include "brast/game/IngameHud.hpp"
#include "platform/display/DisplayObjectContainer.hpp"
#include "platform/display/Stage.hpp"
#include "platform/events/MouseEvent.hpp"
#include "tools/ListenerMgr.hpp"
#include "tools/gui/LockableDragScrollControler.hpp"
#include "tools/system/ScreenInfo.hpp"
#include "utils/Rounding.hpp"

#include <algorithm>
#include <cmath>

namespace brast::game {

namespace {

int mapHeight() {
    // Three quarters of the design width: a width of 1024 gives 768.
    return utils::Rounding::roundInt(1536.0 * tools::system::ScreenInfo::designWidth / 2048.0);
}

}  // namespace

GameContent::GameContent(std::string mapId, std::string bgSymbolName, int level,
                         std::optional<std::string> savedGame, bool hardcore,
                         std::shared_ptr<lvld::Battle> battle)
    : AGameContent(std::move(mapId), std::move(bgSymbolName), level, std::move(savedGame), hardcore,
                   std::move(battle)) {}

GameContent::~GameContent() {
    destroyScroller();
}

void GameContent::onMapReady() {
    AGameContent::onMapReady();
    // 11.
    setScaleX(1);
    setScaleY(1);
    setX(0);
    setY(0);
    checkInitialFullscreenZoom();
    if (getGui()) {
        getGui()->setX(0);
        getGui()->setY(0);
        if (auto* p = parent()) {
            p->addChild(getGui());
        }
    }
    // 12.
    GameLinks::get().tutorial->showStep(0);
    // 13. The wheel zooms at the pointer.
    auto& lm = tools::ListenerMgr::gI();
    // The listener holds a bare this, so it has to be taken off before the object goes.
    wheelListener_ = platform::makeListener([this](platform::Event& e) {
        auto* wheel = dynamic_cast<platform::MouseEvent*>(&e);
        if (!wheel) return;
        const auto at = globalToLocal({wheel->stageX, wheel->stageY});
        changeZoom(wheel->delta, at);
    });
    if (auto* s = stage())
        lm.addListenerReplace(s, platform::MouseEvent::MOUSE_WHEEL, wheelListener_, group_);
    // 14.
    destroyScroller();
    auto self = std::static_pointer_cast<platform::DisplayObjectContainer>(shared_from_this());
    scroller_ = std::make_shared<tools::gui::LockableDragScrollControler>(self, nullptr, nullptr,
                                                                          std::string(SCROLLER_GROUP), false);
    scroller_->marginLeft = scroller_->marginRight = scroller_->marginTop = scroller_->marginBottom = 0;
    scroller_->pressTarget = self;
    // The bounds are set before the hook below runs and the limits worked out after it, so a zoom
    // the hook sets is counted in.
    scrollBounds_ = platform::Rectangle(0, 0, tools::system::ScreenInfo::designWidth, mapHeight());
    // 15.
    if (GameLinks::get().onGameContentReady) GameLinks::get().onGameContentReady(*this);
    // 16.
    updateScrollBounds();
    if (stage()) scroller_->activate();
}

void GameContent::changeZoom(double step, const platform::Point& point) {
    auto* p = parent();
    const auto p1 = p ? localToGlobal(point) : point;
    // At zoom 1 a step of 3 asks for 1 + 3 * 0.02 = 1.06; a negative step zooms out.
    double z = utils::Rounding::round2(zoom() + step * 0.02 * ZOOM_SPEED);
    z = std::clamp(z, MIN_ZOOM, MAX_ZOOM);
    setScaleX(z);
    setScaleY(z);
    updateBallistaButton();
    const auto p2 = p ? localToGlobal(point) : point;
    if (p) {
        // The shift is measured in the parent's space, where x and y count. With an unscaled
        // parent and the game at 0, 0, zooming from 1 to 1.06 at point 200, 100 carries that point
        // to 212, 106, so the game moves by -12, -6.
        const auto a = p->globalToLocal(p1);
        const auto b = p->globalToLocal(p2);
        setX(x() + utils::Rounding::round(a.x - b.x));
        setY(y() + utils::Rounding::round(a.y - b.y));
    }
    updateScrollBounds();
}

void GameContent::updateBallistaButton() {
    if (getGui()) getGui()->showBallistaButton(zoom() >= MIN_ZOOM + 0.04);
}

void GameContent::updateScrollBounds() {
    if (!scroller_ || !scrollBounds_) return;
    using tools::system::ScreenInfo;
    const double viewWidth = ScreenInfo::designWidth;
    double viewHeight = mapHeight();
    const double layoutHeight = ScreenInfo::designHeight;
    // At the smallest zoom the view counts as high as the map. Zoomed in on a layout lower than
    // the map, the height really visible is used instead, turned from stage units into layout
    // units.
    if (zoom() > MIN_ZOOM && layoutHeight < mapHeight()) {
        if (auto* s = stage()) viewHeight = std::ceil(s->stageHeight() / ScreenInfo::rootScaleY);
    }
    scroller_->updateLimits(true, scrollBounds_, viewWidth, viewHeight);
}

// The lock lives in the scroller: with none the call has no effect, and the new scroller made by
// onMapReady() does not take an earlier lock over.
void GameContent::setDragLocked(bool locked) {
    if (scroller_) scroller_->locked = locked;
}

bool GameContent::isDragLocked() const {
    return scroller_ && scroller_->locked;
}

bool GameContent::isDragging() const {
    return scroller_ && scroller_->hasDragged;
}

void GameContent::destroyScroller() {
    if (!scroller_) return;
    scroller_->destroy();
    scroller_.reset();
}

// The stage is looked up again here, so this has to run while the game is still on it; the callers
// therefore run it before the base class's teardown.
void GameContent::removeViewSubscriptions() {
    if (!wheelListener_) return;
    if (auto* s = stage())
        tools::ListenerMgr::gI().removeListener(s, platform::MouseEvent::MOUSE_WHEEL, wheelListener_, group_);
}

void GameContent::destroyCurrentGame(bool keepWaves) {
    removeViewSubscriptions();
    AGameContent::destroyCurrentGame(keepWaves);
}

void GameContent::tearDownGame() {
    removeViewSubscriptions();
    destroyScroller();
    scrollBounds_.reset();
    AGameContent::tearDownGame();
}

void GameContent::destroy() {
    removeViewSubscriptions();
    destroyScroller();
    AGameContent::destroy();
}

}  // namespace brast::game

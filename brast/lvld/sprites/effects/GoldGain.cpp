/*
 * Flies a coin in a straight line to the HUD's gold counter and credits its gold there. init
 * places the coin, fixes its step per tick and subscribes it to the level clock; onTick moves it
 * and pays out; destroyCoin ends the subscriptions. The counter and the target worked out from it
 * belong to the running battle and are shared by its coins, so setCounter has to come before the
 * first coin's init.
 */
#include "brast/lvld/sprites/effects/GoldGain.hpp"

#include "brast/lvld/ALvlD.hpp"
#include "brast/lvld/AMapContainer.hpp"
#include "brast/lvld/APlayer.hpp"
#include "brast/lvld/Battle.hpp"
#include "brast/lvld/sprites/SpritesLayer.hpp"
#include "brast/lvld/sprites/monsters/AMonster.hpp"
#include "tools/ListenerMgr.hpp"
#include "tools/events/LvlDEvent.hpp"
#include "utils/Rounding.hpp"

#include <cmath>

namespace brast::lvld::sprites::effects {

using tools::events::LvlDEvent;

// Rounded up to a whole number: at a length scale of 0.75, 50 x 0.75 = 37.5 gives 38.
GoldGain::GoldGain() : speed(static_cast<int>(std::ceil(BASE_SPEED * AMapContainer::layout().lengthScale))) {}

GoldGain::~GoldGain() = default;

GoldGain::Counter& GoldGain::counter() {
    return Battle::runningPartOrBlank<Counter>();
}

const std::optional<platform::Point>& GoldGain::target() {
    return counter().target;
}

void GoldGain::setCounter(const std::shared_ptr<platform::DisplayObjectContainer>& hud,
                          const std::shared_ptr<platform::DisplayObject>& counterIcon) {
    auto& c = counter();
    c.hud = hud;
    c.icon = counterIcon;
    // The new icon may stand elsewhere, so the kept target is dropped and the next coin works it
    // out again.
    c.target.reset();
}

bool GoldGain::hasCounter() {
    const auto& c = counter();
    // Both are held weakly, so a HUD that has been destroyed counts as no counter even if nobody
    // cleared it.
    return !c.hud.expired() && !c.icon.expired();
}

void GoldGain::reset() {
    counter() = Counter();
}

void GoldGain::init(monsters::AMonster& monster, int goldAmount) {
    gold = goldAmount;
    auto& c = counter();
    auto hud = c.hud.lock();
    // 1. The target, once: the counter's middle, less the coin's own half size.
    if (!c.target) {
        if (auto icon = c.icon.lock(); icon && hud) {
            const platform::Point origin = hud->globalToLocal(icon->localToGlobal({0, 0}));
            // Centres the coin on the icon: with the icon at x 100 and 30 wide and the coin 20
            // wide, x is 100 + (30 - 20) / 2 = 105.
            c.target = platform::Point{utils::Rounding::round(origin.x + (icon->width() - width()) / 2),
                                       utils::Rounding::round(origin.y + (icon->height() - height()) / 2)};
        } else {
            c.target = platform::Point{0, 0};
        }
    }
    const platform::Point target = *c.target;
    // 2.
    if (!parent() && hud) hud->addChild(sharedFromThis());
    // 3. The monster's centre on the screen of the HUD.
    auto* layer = SpritesLayer::getCurrent();
    const double lx = layer ? layer->x() : 0, ly = layer ? layer->y() : 0;
    setX(utils::Rounding::round(monster.centerX() + lx - width() / 2));
    setY(utils::Rounding::round(monster.centerY() + ly - height() / 2));
    // 4.
    const double dx = target.x - x(), dy = target.y - y();
    const double length = std::hypot(dx, dy);
    // A step of length speed towards the target: dx 300, dy 400 and speed 50 give (30, 40), so ten
    // ticks cover the distance of 500 and the eleventh credits the gold. A length of 0 would
    // divide by zero, hence the zero step.
    step = length > 0 ? platform::Point{dx / length * speed, dy / length * speed} : platform::Point{0, 0};
    // The exact position is kept apart from the rounded one shown, so that rounding errors do not
    // add up along the flight.
    xNum = x();
    yNum = y();
    // 5.
    auto* clock = ALvlD::getCurrent();
    if (!clock) return;
    auto& lm = tools::ListenerMgr::gI();
    if (!onTick_) onTick_ = platform::bindListener(this, &GoldGain::onTick);
    if (!onDestroyAll_) onDestroyAll_ = platform::bindListener(this, &GoldGain::destroyCoin);
    const auto group = clock->levelEffectsGroup();
    lm.addListenerReplace(*clock, LvlDEvent::DO_ACTION, onTick_, group);
    lm.addListenerReplace(*clock, LvlDEvent::DESTROY_ASPRITES, onDestroyAll_, group);
    // The coin holds itself while it flies, as its maker keeps no reference.
    self_ = std::static_pointer_cast<GoldGain>(sharedFromThis());
}

void GoldGain::onTick() {
    auto* clock = ALvlD::getCurrent();
    const auto& target = counter().target;
    // A target found missing ends the coin uncredited; setCounter and reset both clear it.
    if (!clock || !target) {
        destroyCoin();
        return;
    }
    const int d = static_cast<int>(std::hypot(target->x - x(), target->y - y()));
    // Within one step the coin is set on the target instead of moved past it, and the next tick
    // pays: at speed 50, a distance of 30 snaps it there, then 0 is below 2 and the gold is
    // credited.
    if (d < speed) {
        if (d < 2) {
            if (const auto& player = clock->currentPlayer()) player->changeResources(gold, 0, false, "none");
            credited_ = true;
            destroyCoin();
        } else {
            setX(target->x);
            setY(target->y);
        }
        return;
    }
    xNum += step.x;
    yNum += step.y;
    setX(utils::Rounding::round(xNum));
    setY(utils::Rounding::round(yNum));
}

void GoldGain::destroyCoin() {
    // Keeps the coin alive until this method returns, after the listeners and the parent have let
    // go of it.
    auto keep = std::move(self_);
    // init binds both listeners together and only with a clock, so a coin that never subscribed
    // skips the removal.
    if (auto* clock = ALvlD::getCurrent(); clock && onTick_) {
        auto& lm = tools::ListenerMgr::gI();
        const auto group = clock->levelEffectsGroup();
        lm.removeListener(*clock, LvlDEvent::DO_ACTION, onTick_, group);
        lm.removeListener(*clock, LvlDEvent::DESTROY_ASPRITES, onDestroyAll_, group);
    }
    if (auto* p = parent()) p->removeChild(this);
}

}  // namespace brast::lvld::sprites::effects

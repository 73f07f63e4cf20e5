#include "brast/lvld/sprites/effects/GoldGain.hpp"

#include "brast/lvld/ALvlD.hpp"
#include "brast/lvld/AMapContainer.hpp"
#include "brast/lvld/APlayer.hpp"
#include "brast/lvld/sprites/SpritesLayer.hpp"
#include "brast/lvld/sprites/monsters/AMonster.hpp"
#include "tools/ListenerMgr.hpp"
#include "tools/events/LvlDEvent.hpp"
#include "utils/Rounding.hpp"

#include <cmath>

namespace brast::lvld::sprites::effects {

using tools::events::LvlDEvent;

GoldGain::GoldGain() : speed(static_cast<int>(std::ceil(BASE_SPEED * AMapContainer::lengthScale))) {}

GoldGain::~GoldGain() = default;

void GoldGain::setCounter(const std::shared_ptr<platform::DisplayObjectContainer>& hud,
                          const std::shared_ptr<platform::DisplayObject>& counterIcon) {
    hud_ = hud;
    counter_ = counterIcon;
    target_.reset();
}

bool GoldGain::hasCounter() {
    return !hud_.expired() && !counter_.expired();
}

void GoldGain::reset() {
    hud_.reset();
    counter_.reset();
    target_.reset();
}

void GoldGain::init(monsters::AMonster& monster, int goldAmount) {
    gold = goldAmount;
    auto hud = hud_.lock();
    // 1. The target, once: the counter's middle, less the coin's own half size.
    if (!target_) {
        if (auto counter = counter_.lock(); counter && hud) {
            const platform::Point origin = hud->globalToLocal(counter->localToGlobal({0, 0}));
            target_ = platform::Point{utils::Rounding::round(origin.x + (counter->width() - width()) / 2),
                                      utils::Rounding::round(origin.y + (counter->height() - height()) / 2)};
        } else {
            target_ = platform::Point{0, 0};
        }
    }
    // 2.
    if (!parent() && hud) hud->addChild(sharedFromThis());
    // 3. The monster's centre on the screen of the HUD.
    auto* layer = SpritesLayer::getCurrent();
    const double lx = layer ? layer->x() : 0, ly = layer ? layer->y() : 0;
    setX(utils::Rounding::round(monster.centerX() + lx - width() / 2));
    setY(utils::Rounding::round(monster.centerY() + ly - height() / 2));
    // 4.
    const double dx = target_->x - x(), dy = target_->y - y();
    const double length = std::hypot(dx, dy);
    step = length > 0 ? platform::Point{dx / length * speed, dy / length * speed} : platform::Point{0, 0};
    xNum = x();
    yNum = y();
    // 5.
    auto* clock = ALvlD::getCurrent();
    if (!clock) return;
    auto& lm = tools::ListenerMgr::gI();
    if (!onTick_) onTick_ = platform::bindListener(this, &GoldGain::onTick);
    if (!onDestroyAll_) onDestroyAll_ = platform::bindListener(this, &GoldGain::destroyCoin);
    lm.addListenerReplace(*clock, LvlDEvent::DO_ACTION, onTick_, ALvlD::LEVEL_EFFECTS_GROUP);
    lm.addListenerReplace(*clock, LvlDEvent::DESTROY_ASPRITES, onDestroyAll_, ALvlD::LEVEL_EFFECTS_GROUP);
    self_ = std::static_pointer_cast<GoldGain>(sharedFromThis());
}

void GoldGain::onTick() {
    auto* clock = ALvlD::getCurrent();
    if (!clock || !target_) {
        destroyCoin();
        return;
    }
    const int d = static_cast<int>(std::hypot(target_->x - x(), target_->y - y()));
    if (d < speed) {
        if (d < 2) {
            if (const auto& player = clock->currentPlayer()) player->changeResources(gold, 0, false, "none");
            credited_ = true;
            destroyCoin();
        } else {
            setX(target_->x);
            setY(target_->y);
        }
        return;
    }
    xNum += step.x;
    yNum += step.y;
    setX(utils::Rounding::round(xNum));
    setY(utils::Rounding::round(yNum));
}

void GoldGain::destroyCoin() {
    auto keep = std::move(self_);
    if (auto* clock = ALvlD::getCurrent(); clock && onTick_) {
        auto& lm = tools::ListenerMgr::gI();
        lm.removeListener(*clock, LvlDEvent::DO_ACTION, onTick_, ALvlD::LEVEL_EFFECTS_GROUP);
        lm.removeListener(*clock, LvlDEvent::DESTROY_ASPRITES, onDestroyAll_, ALvlD::LEVEL_EFFECTS_GROUP);
    }
    if (auto* p = parent()) p->removeChild(this);
}

}  // namespace brast::lvld::sprites::effects

/*
 * Runs the pulsing buttons that stack over a map. The column belongs to the running battle, and
 * each button's position follows from the one above it, so order in the column is order on screen.
 * start() adds a button at the end, a tap runs the callback and then destroy(), which takes the
 * button out and places the later ones again. The constructor only fills in the art; start() needs
 * a shared owner and must follow it.
 */
#include "brast/gui/AOverIgBtn.hpp"

#include "brast/rules/BattleParts.hpp"

#include "brast/game/AGameContent.hpp"
#include "brast/game/IngameHud.hpp"
#include "brast/gui/GUITools.hpp"
#include "brast/lvld/ALvlD.hpp"
#include "brast/lvld/AMapContainer.hpp"
#include "platform/display/InteractiveObject.hpp"
#include "platform/events/MouseEvent.hpp"
#include "tools/ListenerMgr.hpp"
#include "tools/Tools.hpp"
#include "tools/events/LvlDEvent.hpp"
#include "utils/Rounding.hpp"

#include <algorithm>

namespace brast::gui {

using utils::Rounding;

AOverIgBtn::AOverIgBtn(const std::string& symbol) {
    // Fixed here, so the listeners are later removed from the same group they were added to.
    group_ = rules::BattleParts::groupOfRunning(LISTENER_GROUP);
    setName(symbol);
    GUITools::populate(*this, symbol);
    if (auto button = GUITools::child(*this, "mcButton")) buttonHeight_ = button->height();
}

AOverIgBtn::~AOverIgBtn() = default;

void AOverIgBtn::start() {
    auto self = std::static_pointer_cast<AOverIgBtn>(sharedFromThis());
    auto* column = rules::BattleParts::runningPart<OfMap>();
    if (column) column->shown.push_back(self);
    // Only the button itself answers the pointer.
    tools::Tools::disableMouseTree(*this);
    setMouseEnabled(true);
    if (auto button = GUITools::childAs<platform::InteractiveObject>(*this, "mcButton"))
        button->setMouseEnabled(true);
    setButtonMode(true);
    setUseHandCursor(true);
    std::weak_ptr<AOverIgBtn> weak = self;
    tapListener_ = platform::makeListener([weak](platform::Event&) {
        if (auto me = weak.lock()) me->onTap();
    });
    tickListener_ = platform::makeListener([weak](platform::Event&) {
        if (auto me = weak.lock()) me->pulse();
    });
    auto& lm = tools::ListenerMgr::gI();
    lm.addListener(this, platform::MouseEvent::CLICK, tapListener_, group_);
    if (auto* clock = lvld::ALvlD::getCurrent())
        lm.addListener(clock, tools::events::LvlDEvent::DO_ACTION, tickListener_, group_);
    // The button is already in the column, so its own index is the last one.
    placeAt(column ? column->shown.size() - 1 : 0);
    if (const auto* game = game::AGameContent::getCurrent(); game && game->getGui())
        game->getGui()->addChild(self);
}

void AOverIgBtn::placeAt(std::size_t index) {
    // With a layout scale of 1 and buttons 80 high, the first sits at y 50, the second at 50 + 80
    // + 50 = 180 and the third at 310. The button above must already be in place.
    const double margin = MARGIN * lvld::AMapContainer::layout().layoutScale;
    if (index == 0) {
        setX(Rounding::round(margin));
        setY(Rounding::round(margin));
        return;
    }
    const auto& above = instances()[index - 1];
    setX(Rounding::round(above->x()));
    setY(Rounding::round(above->y() + above->buttonHeight_ + margin));
}

void AOverIgBtn::pulse() {
    const double s = scaleX() + pulseStep;
    setScaleX(s);
    setScaleY(s);
    // From scale 1 the twelfth tick reaches about 1.0324, past the maximum, and the step changes
    // sign; at 1 or below it turns back to growing.
    if (s > PULSE_MAX || s <= 1) pulseStep = -pulseStep;
}

void AOverIgBtn::onTap() {
    if (destroyed_) return;
    // Keeps the button alive if the callback drops the last other reference. A callback that
    // destroys the button itself is fine, as the second destroy() returns at once.
    const auto keep = sharedFromThis();
    if (clickCallback) clickCallback();
    destroy(true);
}

void AOverIgBtn::destroy(bool restack) {
    if (destroyed_) return;
    destroyed_ = true;
    auto& lm = tools::ListenerMgr::gI();
    lm.removeListener(this, platform::MouseEvent::CLICK, tapListener_, group_);
    if (auto* clock = lvld::ALvlD::getCurrent())
        lm.removeListener(clock, tools::events::LvlDEvent::DO_ACTION, tickListener_, group_);
    // Leaving the display and the column may release the other references, and the pointer is also
    // what the column is searched for.
    const auto keep = sharedFromThis();
    if (auto* p = parent()) p->removeChild(this);
    clickCallback = nullptr;
    if (!restack) return;
    auto* column = rules::BattleParts::runningPart<OfMap>();
    if (!column) return;
    auto& shown = column->shown;
    const auto it = std::find(shown.begin(), shown.end(), keep);
    if (it == shown.end()) return;
    const auto from = static_cast<std::size_t>(it - shown.begin());
    shown.erase(it);
    // Top to bottom, because each button reads the new position of the one before it.
    for (std::size_t i = from; i < shown.size(); ++i) shown[i]->placeAt(i);
}

const std::vector<std::shared_ptr<AOverIgBtn>>& AOverIgBtn::instances() {
    // A lasting empty list, so a reference can be returned when no battle is running.
    static const std::vector<std::shared_ptr<AOverIgBtn>> none;
    const auto* column = rules::BattleParts::runningPart<OfMap>();
    return column ? column->shown : none;
}

void AOverIgBtn::destroyAllInstances() {
    auto* column = rules::BattleParts::runningPart<OfMap>();
    if (!column) return;
    // Taken out of the column first, so the loop runs over a list that nothing else reaches
    // through instances().
    auto all = std::move(column->shown);
    column->shown.clear();
    for (auto& b : all) b->destroy(false);
    tools::ListenerMgr::gI().destroyGroup(rules::BattleParts::groupOfRunning(LISTENER_GROUP));
}

}  // namespace brast::gui

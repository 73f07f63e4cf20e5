/*
 * Sets up the shop screen around its tabbed content: init() places and labels the fixed parts,
 * opens the tabs and starts following the axes balance on the global event bus. Listeners are
 * registered under TAG, and destroy() removes them as one group. Leaving by the back button goes
 * through the same destroy() before the caller's callback runs.
 */
#include "brast/gui/GUIShop.hpp"

#include "brast/gui/AxesPurchase.hpp"
#include "brast/gui/GUITools.hpp"
#include "brast/gui/ShopMgr.hpp"
#include "db/GlobalSQLData.hpp"
#include "i18n/I18n.hpp"
#include "platform/display/SimpleButton.hpp"
#include "platform/events/Event.hpp"
#include "platform/events/MouseEvent.hpp"
#include "platform/text/TextField.hpp"
#include "tools/GlobalEventBus.hpp"
#include "tools/ListenerMgr.hpp"
#include "tools/TextTools.hpp"
#include "tools/Tools.hpp"
#include "utils/Rounding.hpp"

namespace brast::gui {

GUIShop::GUIShop() : AGUIScreen(SYMBOL) {}

GUIShop::~GUIShop() = default;

std::shared_ptr<ShopMgr> GUIShop::tabs() const {
    return GUITools::childAs<ShopMgr>(*this, "mcTabs");
}

std::shared_ptr<platform::DisplayObject> GUIShop::backButton() const {
    return GUITools::child(*this, "btnBack");
}

void GUIShop::init(game::HumanPlayer* player, const std::optional<std::string>& atTab, FreeAxesClock* clock,
                   std::function<void()> back, int bannerHeight) {
    back_ = std::move(back);
    // The header parts move down by different shares of the banner height: for 100 units the title
    // moves 65, the axes counter 50 and the back button 25. The shift is added to the current
    // position, so a second init() would add it again.
    if (const int h = bannerHeight; h > 0) {
        auto move = [](const std::shared_ptr<platform::DisplayObject>& o, double dy) {
            if (o) o->setY(o->y() + utils::Rounding::round(dy));
        };
        move(GUITools::child(*this, "mcTitle"), 0.65 * h);
        move(backButton(), 0.25 * h);
        move(GUITools::child(*this, "mcAxes"), 0.5 * h);
    }
    if (auto title = GUITools::child(*this, "mcTitle")) {
        if (auto tf = GUITools::txt(title)) {
            tf->setText(i18n::I18n::tr("_SHOP_TITLE"));
            // Fitting comes after the text is set, since the translated title's width decides it.
            tools::TextTools::fitWidth(tf.get());
        }
        tools::Tools::disableMouseTree(*title);
    }
    if (auto axes = GUITools::child(*this, "mcAxes")) tools::Tools::disableMouseTree(*axes);
    auto& lm = tools::ListenerMgr::gI();
    if (auto btn = std::dynamic_pointer_cast<platform::SimpleButton>(backButton())) {
        GUITools::labelButton(*btn, i18n::I18n::tr("_BACK", "Back"));
        std::weak_ptr<GUIShop> self = std::static_pointer_cast<GUIShop>(sharedFromThis());
        onBack_ = platform::makeListener([self](platform::Event&) {
            if (auto me = self.lock()) me->onClickBack();
        });
        lm.addListener(btn, platform::MouseEvent::CLICK, onBack_, TAG);
    }
    if (auto content = tabs()) content->init(player, atTab, clock);
    // This listener captures the bare screen pointer, so it must leave the bus before the screen
    // is freed. destroy() does that through the TAG group.
    onAxes_ = platform::makeListener([this](platform::Event&) { refreshAxes(); });
    lm.addListener(tools::GlobalEventBus::gI(), db::GlobalSQLData::ON_SAVED_AXES_CHANGE, onAxes_, TAG);
    // The bus only reports later saves, so the first balance is written here.
    refreshAxes();
}

std::string GUIShop::axesShown() const {
    auto tf = GUITools::txt(GUITools::child(*this, "mcAxes.mcLabel"));
    return tf ? tf->text() : std::string();
}

void GUIShop::refreshAxes() {
    if (auto tf = GUITools::txt(GUITools::child(*this, "mcAxes.mcLabel")))
        tf->setText(std::to_string(AxesPurchase::balance()));
}

void GUIShop::onClickBack() {
    // The callback is taken out first and called last, so it finds the shop already torn down and
    // can open the next screen.
    auto back = std::move(back_);
    destroy();
    if (back) back();
}

void GUIShop::destroy() {
    if (isDestroyed()) return;
    // Sent first, while the tabs and the TAG listeners are still in place, so those who hear it
    // still find the shop whole.
    tools::GlobalEventBus::gI()->dispatchEvent(platform::Event(DESTROYSHOP));
    if (auto content = tabs()) content->destroy();
    tools::ListenerMgr::gI().destroyGroup(TAG);
    AGUIScreen::destroy();
}

}  // namespace brast::gui

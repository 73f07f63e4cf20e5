/*
 * Binds one click listener to each bonus tile found in the art and turns a tap into one of three
 * outcomes: finish with none, use a held item on the reward, or start a purchase. The quantities
 * are read from the reward's player at each layout and each pick, so a purchase shows up once the
 * tiles are laid out again. Two flags gate the taps: one while a purchase is pending, one for good
 * after the choice is made.
 */
#include "brast/gui/BonusXpChoice.hpp"

#include "brast/game/HumanPlayer.hpp"
#include "brast/game/MapEndReward.hpp"
#include "brast/gui/BuyOutOfShopMgr.hpp"
#include "brast/gui/GUITools.hpp"
#include "brast/gui/XPBonus.hpp"
#include "i18n/I18n.hpp"
#include "platform/events/MouseEvent.hpp"
#include "tools/ListenerMgr.hpp"
#include "tools/TextTools.hpp"

#include <cstdint>

namespace brast::gui {

namespace {
std::string tileName(int category) {
    return category < 0 ? "mcBonusNone" : "mcBonus" + std::to_string(category);
}
void setTxt(const std::shared_ptr<platform::DisplayObject>& clip, const std::string& text) {
    if (auto tf = GUITools::txt(clip)) tf->setText(text);
}
}  // namespace

// The category can serve as the entry index because the XP tab starts with the single units of
// categories 0, 1 and 2, in that order.
BonusXpChoice::Buy BonusXpChoice::shopPurchase() {
    return [](int category, std::function<void(int)> done) {
        BuyOutOfShopMgr::buyOutOfShop(BuyOutOfShopMgr::TAB_XP, category, std::move(done));
    };
}

BonusXpChoice::BonusXpChoice(std::shared_ptr<platform::DisplayObjectContainer> art,
                             std::shared_ptr<game::MapEndReward> reward, Buy buy,
                             std::function<void(int)> chosen)
    : art_(std::move(art)),
      reward_(std::move(reward)),
      buy_(std::move(buy)),
      chosen_(std::move(chosen)),
      group_("BonusXpChoice#" + std::to_string(reinterpret_cast<std::uintptr_t>(this))) {
    if (!art_) return;
    // "none" carries the free label.
    setTxt(GUITools::child(*art_, "mcBonusNone.mcLeft"), i18n::I18n::tr("_FOR_FREE"));
    auto& lm = tools::ListenerMgr::gI();
    for (int c = -1; c < 3; ++c) {
        auto tile = GUITools::child(*art_, tileName(c));
        if (!tile) continue;
        // The listener captures a raw `this`; the weak token makes a late click do nothing once
        // the destructor has reset `alive_`.
        std::weak_ptr<bool> alive = alive_;
        lm.addListener(tile, platform::MouseEvent::CLICK,
                       platform::makeListener([this, alive, c](platform::Event&) {
                           if (alive.lock()) pick(c);
                       }),
                       group_);
        if (auto sprite = std::dynamic_pointer_cast<platform::Sprite>(tile)) sprite->setButtonMode(true);
    }
    layout();
}

BonusXpChoice::~BonusXpChoice() {
    alive_.reset();
    tools::ListenerMgr::gI().destroyGroup(group_);
}

bool BonusXpChoice::tileShown(int category) const {
    auto tile = art_ ? GUITools::child(*art_, tileName(category)) : nullptr;
    return tile && tile->visible();
}

void BonusXpChoice::layout() {
    if (!art_ || !reward_) return;
    auto& player = reward_->player();
    // Starts at 0, so the "none" tile keeps the visibility and alpha it has in the art.
    for (int c = 0; c < 3; ++c) {
        auto tile = GUITools::child(*art_, tileName(c));
        if (!tile) continue;
        const bool offered = reward_->bonusOffered(c);
        tile->setVisible(offered);
        if (!offered) continue;
        const auto held = player.getXpBonusQty(c);
        setTxt(GUITools::child(*tile, "mcBonus.mcLabel"), XPBonus::labelOf(c));
        if (auto get = GUITools::child(*tile, "mcBonus.btnGet")) {
            get->setVisible(held <= 0);
            setTxt(GUITools::child(*get, "mcLabel"), i18n::I18n::tr("_GET"));
        }
        setTxt(GUITools::child(*tile, "mcLeft"),
               i18n::I18n::replaceFirst(i18n::I18n::tr("_X_LEFT"), "$X", std::to_string(held)));
        tile->setAlpha(held > 0 ? 1.0 : 0.7);
    }
}

bool BonusXpChoice::pick(int category) {
    // While a purchase is pending even "none" is refused, so the chooser cannot finish under an
    // open purchase popup.
    if (finished_ || buying_ || !reward_) return false;
    if (category < 0) {
        finish(-1);
        return true;
    }
    if (category > 2 || !reward_->bonusOffered(category)) return false;
    if (reward_->player().getXpBonusQty(category) > 0) {
        // If the reward refuses the bonus, the chooser stays open for another pick.
        if (!reward_->chooseBonus(category)) return false;
        finish(category);
        return true;
    }
    if (!buy_) return false;
    // None held: one is offered for axes; the chooser stays open whatever the answer.
    buying_ = true;
    std::weak_ptr<bool> alive = alive_;
    // `buying_` is set before this call because `buy_` may answer at once, as the shop purchase
    // does with 0 for a missing player; set afterwards, it would stay true and block further taps.
    buy_(category, [this, alive](int units) {
        if (!alive.lock()) return;
        buying_ = false;
        // A purchase does not use the item: the tile now shows it as held, and a second tap
        // applies it.
        if (units > 0) layout();
    });
    return true;
}

void BonusXpChoice::finish(int category) {
    finished_ = true;
    tools::ListenerMgr::gI().destroyGroup(group_);
    // The callback is moved to a local because it may destroy this chooser; no member is touched
    // after the call.
    auto chosen = std::move(chosen_);
    if (chosen) chosen(category);
}

}  // namespace brast::gui

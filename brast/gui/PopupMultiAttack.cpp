/*
 * Lets the player spend gold on monsters for the opponent between waves. open ties the popup to a
 * match and a player, builds a row per attack kind and sets up the scrolling strip. The rows get a
 * reference to the popup, which offers them attack, gold and pay; refreshRows then brings the
 * buttons, the gold and the balance bar in line with the match. destroy lets go of the match and
 * the player, so attack may be used only between open and destroy.
 */
#include "brast/gui/PopupMultiAttack.hpp"

#include <cmath>

#include "brast/gui/GUIMultiAttackRow.hpp"
#include "brast/gui/GUIProgressBarDual.hpp"
#include "brast/gui/GUITools.hpp"
#include "brast/lvld/AMapContainer.hpp"
#include "brast/lvld/APlayer.hpp"
#include "brast/lvld/CellLayout.hpp"
#include "brast/multiplayer/AttackData.hpp"
#include "brast/multiplayer/MultiMatch.hpp"
#include "i18n/I18n.hpp"
#include "platform/text/TextField.hpp"
#include "tools/Assert.hpp"
#include "tools/gui/DragScrollControler.hpp"
#include "tools/system/ScreenInfo.hpp"
#include "utils/Rounding.hpp"

namespace brast::gui {

namespace {
constexpr std::uint32_t TIMER_COLOUR = 0xF5F0E1;
constexpr std::uint32_t TIMER_OVERRUN = 0xFF0000;
}  // namespace

PopupMultiAttack::PopupMultiAttack() : APopup(SYMBOL) {
    createSound = std::string("_popup_wood");
}

PopupMultiAttack::~PopupMultiAttack() = default;

multiplayer::AttackData& PopupMultiAttack::attack() const {
    return match_->attackData();
}

// The gold of this popup is the player's wood() count; without a player it reads 0.
int PopupMultiAttack::gold() const {
    return player_ ? player_->wood() : 0;
}

std::string PopupMultiAttack::shownGold() const {
    auto tf = GUITools::txt(GUITools::child(*this, "resourcesDisplay.mcText"));
    return tf ? tf->text() : "";
}

// The sign is turned round for the player: pay(30, true) changes the resources by -30 under the
// tag "atk", and pay(-30, true) gives the 30 back under the same tag.
void PopupMultiAttack::pay(int amount, bool attackSpending) {
    if (!player_ || amount == 0) return;
    player_->changeResources(-amount, 0, false, attackSpending ? "atk" : "none");
}

std::shared_ptr<platform::DisplayObject> PopupMultiAttack::takePicture(const std::string& kind) {
    return GUITools::child(*this, "mc" + kind);
}

// Works once per popup. The match is kept as a plain pointer, so it must outlive the popup or at
// least its destroy.
void PopupMultiAttack::open(multiplayer::MultiMatch& match, std::shared_ptr<lvld::APlayer> player,
                            bool flyingAllowed, std::function<void()> ready,
                            std::shared_ptr<platform::DisplayObjectContainer> container) {
    if (match_) {
        tools::Assert::raise("PopupMultiAttack::open a second time", 2);
        return;
    }
    match_ = &match;
    player_ = std::move(player);
    flyingAllowed_ = flyingAllowed;
    changeButtonsText_beforeInit(i18n::I18n::tr("_MULTI_MATCH_READY", "Ready"),
                                 i18n::I18n::tr("_MULTI_MATCH_LATER", "Later"), false);
    init(
        i18n::I18n::tr("_MULTI_MATCH_MONSTERS_SUBTITLE"),
        [ready](std::optional<bool> yes) {
            if (yes && *yes && ready) ready();
        },
        std::move(container), i18n::I18n::tr("_MULTI_MATCH_MONSTERS_TITLE"), false);
    // Centred by its background (the strip reaches far beyond it).
    if (auto bg = GUITools::child(*this, "mcBg"); bg && parent()) {
        // The bounds are in the popup's own coordinates, so their middle is the offset to take
        // off. With a background from -100 to 300 the middle is 100, and a stage centre of 512
        // gives x = 412.
        const auto b = bg->getBounds(this);
        const auto c = GUITools::stageCentreIn(*parent());
        setX(utils::Rounding::round(c.x - (b.left() + b.right()) / 2));
        setY(utils::Rounding::round(c.y - (b.top() + b.bottom()) / 2));
    }
    // The rows, in the order of the attack data's kinds.
    auto strip = GUITools::childAs<platform::DisplayObjectContainer>(*this, "mcMonsters");
    auto& types = match.attackData().types();
    for (std::size_t i = 0; strip && i < types.size(); ++i) {
        auto row = std::dynamic_pointer_cast<GUIMultiAttackRow>(
            strip->getChildByName("mcMonster" + std::to_string(i)));
        // Stops at the first missing row instead of skipping it, so an index in rows_ always
        // matches the same index in the attack data's kinds.
        if (!row) break;
        row->init(types[i], *this);
        rows_.push_back(row);
    }
    balanceBar_ = GUITools::childAs<GUIProgressBarDual>(*this, "balanceBar");
    if (auto tf = GUITools::txt(GUITools::child(*this, "mcConstructionTimer"))) tf->setMouseEnabled(false);
    refreshRows();
    // The strip scrolls sideways inside its window, dragged from anywhere on the popup.
    auto mask = GUITools::child(*this, "mcScrollMask");
    if (strip && mask) {
        const double startX = strip->x();
        strip->setMask(mask);
        scroller_ =
            std::make_shared<tools::gui::DragScrollControler>(strip, mask, nullptr, group(), false, true);
        scroller_->lockY = true;
        scroller_->marginLeft = scroller_->marginRight = 4;
        scroller_->marginTop = scroller_->marginBottom = 0;
        // The threshold is 20 at a design width of 2048 and shrinks with it, rounded up: a width
        // of 1024 gives 10.
        scroller_->dragThreshold =
            static_cast<int>(std::ceil(20.0 * tools::system::ScreenInfo::designWidth / 2048.0));
        const auto bounds = strip->getBounds(strip->parent());
        // The leftmost position leaves a gap of 4 after the last row. A strip at x 0 that is 1000
        // wide, in a mask at 0 that is 400 wide, gets -1000 - 4 + 400 = -604, which puts its right
        // edge at 396.
        scroller_->minPos = platform::Point(
            utils::Rounding::round(-(bounds.x + bounds.width) - 4 + mask->width() + mask->x()), strip->y());
        scroller_->maxPos = platform::Point(startX, strip->y());
        scroller_->pressTarget =
            std::static_pointer_cast<platform::DisplayObjectContainer>(shared_from_this());
        scroller_->activate(false);
        // The strip opens with a slide from its far end back to its place, slowing down; the popup
        // takes input once it has arrived.
        const double cellScale = std::max(0, lvld::AMapContainer::layout().cellWidth) /
                                 static_cast<double>(lvld::CellLayout::REF_CELL_WIDTH);
        // The speed follows the cell size, so half the reference width gives 70 instead of 140;
        // with no cell width known, the full speed is used.
        scroller_->initScrollSpeed = SLIDE_SPEED * (cellScale > 0 ? cellScale : 1.0);
        scroller_->initScrollDecay = SLIDE_DECAY;
        scroller_->initScrollMinSpeed = SLIDE_MIN_SPEED;
        scroller_->startInitScroll(true);
    }
}

void PopupMultiAttack::refreshRows() {
    for (auto& r : rows_) r->updateEnabled();
    if (auto tf = GUITools::txt(GUITools::child(*this, "resourcesDisplay.mcText")))
        tf->setText(std::to_string(gold()));
    if (balanceBar_ && match_) {
        const int def = match_->defSpent(), atk = match_->atkSpent();
        balanceBar_->update(match_->defShare());
        // Half of all the gold, spent or not, is the base of both counts. With 50 left, 20 spent
        // on defence and 31 on attack, the half is 50 (50.5 rounded down), so the left shows 19
        // and the right 30.
        const int half = static_cast<int>(std::floor((gold() + def + atk) * 0.5));
        balanceBar_->setLeftCount(half - atk);
        balanceBar_->setRightCount(half - def);
    }
}

void PopupMultiAttack::showTimer(const std::string& text, bool overrun) {
    if (auto tf = GUITools::txt(GUITools::child(*this, "mcConstructionTimer"))) {
        tf->setText(text);
        // The colour is set on every call, so the text returns to its normal colour once the
        // overrun is over.
        tf->setTextColor(overrun ? TIMER_OVERRUN : TIMER_COLOUR);
    }
}

void PopupMultiAttack::destroy() {
    // The rows go first, while the popup they refer to still has its match and player; the base is
    // torn down last.
    for (auto& r : rows_) r->destroy();
    rows_.clear();
    if (scroller_) scroller_->destroy();
    scroller_.reset();
    balanceBar_.reset();
    match_ = nullptr;
    player_.reset();
    APopup::destroy();
}

}  // namespace brast::gui

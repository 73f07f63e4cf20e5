/*
 * Gives buildings their place in an upgrade table, their replacement by the next level, their
 * resale value and their badge. The position is the pair of level and branch, which hasEntry
 * checks before the lookups that need an entry. upgrade makes the successor, copies the state
 * over, destroys the old building and only then initialises the new one, so both exist for a while
 * but do not hold the cells together. Between init and destroy a real building owns itself through
 * self_, and destroy is what ends that.
 */
#include "brast/lvld/sprites/ABuilding.hpp"

#include "brast/lvld/APlayer.hpp"

#include "brast/lvld/sprites/SpriteFactory.hpp"
#include "brast/lvld/sprites/TowerMenuLink.hpp"
#include "brast/rules/Cost.hpp"
#include "brast/rules/SkillValues.hpp"
#include "brast/rules/TowerPriceTable.hpp"
#include "brast/rules/UpgradableSpriteDesc.hpp"

#include "platform/display/MovieClip.hpp"
#include "tools/events/LvlDEvent.hpp"
#include "utils/Rounding.hpp"

#include <algorithm>
#include <cmath>
#include <stdexcept>

namespace brast::lvld::sprites {

const rules::UpgradableSpriteDesc* ABuilding::upgradable() const {
    // A null description also ends up here as null, so a building without one counts as not
    // upgradable.
    return dynamic_cast<const rules::UpgradableSpriteDesc*>(description());
}

int ABuilding::levelMax() const {
    const auto* up = upgradable();
    return up ? up->levelMax() : 1;
}

namespace {
// Whether (level, branch) names an entry of the table: levels and branches read from a saved game
// or set by a caller are checked before any lookup.
bool hasEntry(const rules::UpgradableSpriteDesc& up, int level, int branch) {
    // The level is tested first because branchCount is asked about that level.
    return level >= 0 && level < up.levelMax() && branch >= 0 && branch < up.branchCount(level);
}
}  // namespace

int ABuilding::getChoicesCount() const {
    const auto* up = upgradable();
    if (!up || level >= up->levelMax() - 1 || !hasEntry(*up, level, branch)) return 0;
    return up->getChoicesCount(level, branch);
}

int ABuilding::getNextIndexChoosed(int n) const {
    // The 0 returned for a bad choice is also a valid branch index, so a caller that must tell
    // them apart checks the range first, as upgrade does. A count above 0 implies that
    // upgradable() is not null.
    if (n < 0 || n >= getChoicesCount()) return 0;
    return upgradable()->getChoiceBranch(level, branch, n);
}

std::string ABuilding::getNextClass(int nextBranch) const {
    const auto* up = upgradable();
    if (!up || !hasEntry(*up, level + 1, nextBranch)) return {};
    return up->getEntry(level + 1, nextBranch).spriteClass();
}

void ABuilding::onClickBuilding() {
    if (levelMax() > 1 || sellable) openMenu();
}

void ABuilding::openMenu() {
    if (TowerMenuLink::get().openMenu) TowerMenuLink::get().openMenu(*this);
}

std::shared_ptr<ABuilding> ABuilding::upgrade(int choice) {
    if (choice < 0 || choice >= getChoicesCount()) return nullptr;
    // destroy below drops the building's own reference, so this one keeps `this` valid until the
    // method returns.
    auto self = std::static_pointer_cast<ABuilding>(shared_from_this());
    // 1. The entry of the next level in the chosen branch.
    const int nextLevel = level + 1;
    const int nextBranch = getNextIndexChoosed(choice);
    // Not null here, since the choice passed the test against getChoicesCount, which is 0 without
    // a table.
    const auto* up = upgradable();
    if (!hasEntry(*up, nextLevel, nextBranch)) return nullptr;
    const rules::SpriteDesc& entry = up->getEntry(nextLevel, nextBranch);
    const std::string nextClass = entry.spriteClass();
    // 2. The successor, on the same cell, with the same owner and fake flag (in the owner's list now).
    auto made = SpriteFactory::make(nextClass, entry.contentClassString(), cellI(), cellJ(), owner(), fake());
    auto successor = std::dynamic_pointer_cast<ABuilding>(made);
    if (!successor) {
        // Whatever was made is removed before the throw, and the old building is still untouched
        // at this point.
        if (made) made->destroy(DestroyReason::Cleared);
        throw std::logic_error("ABuilding::upgrade " + nextClass + " is not a building");
    }
    // 3.
    successor->level = nextLevel;
    // Level and branch are set before init, because setUpBadge reads the level there.
    successor->branch = nextBranch;
    // Held weakly, the old building stays reachable through previous() after its destroy because
    // `self` still owns it.
    successor->previous_ = self;
    // The successor gets the whole table rather than `entry`, so its own next upgrade is looked up
    // in the same place.
    successor->setDescription(description());
    successor->sellable = sellable;
    successor->countsForPrice = countsForPrice;
    // 4.
    onUpgraded(*successor);
    // 5. The cells are free again.
    destroy(DestroyReason::Upgraded);
    // 6.
    successor->init();
    // 7.
    successor->clearPrevious();
    // 8. One more of that class and level stands now.
    if (TowerMenuLink::get().refreshPrice) TowerMenuLink::get().refreshPrice(nextClass, nextLevel);
    return successor;
}

rules::Cost ABuilding::getSellValue() const {
    const auto* table = rules::TowerPriceTable::getCurrent();
    const rules::SpriteDesc* desc = description();
    // A missing price table, description or sell coefficient makes the building worth nothing
    // instead of failing.
    if (!table || !desc || !desc->sellCoeff()) return rules::Cost(0, 0);
    const std::string cls = className();
    if (level < 0 || !table->hasPrice(cls, level)) return rules::Cost(0, 0);
    return table->getTotalPaid(cls, level).multiplied(*desc->sellCoeff());
}

void ABuilding::init() {
    APlaceable::init();
    setUpBadge();
    // This is a deliberate cycle that only destroy breaks. A building already destroyed takes no
    // reference, since the call that would drop it has run.
    if (!fake() && !destroyReason) self_ = std::static_pointer_cast<ABuilding>(shared_from_this());
}

void ABuilding::destroy(DestroyReason reason) {
    // Alive to the end of this call, whoever held it last.
    const auto keep = std::move(self_);
    APlaceable::destroy(reason);
}

double ABuilding::alignedAttackTick(double lastAttackTick, double attackPeriod, double now) {
    // With a last attack at 10 and a period of 2.25 the attack is due at 12.25. Carried out at
    // tick 13, f is 0.75 and the result is 12.25, so the next one is due at 14.5. Whole ticks of
    // delay are not carried: at 15 the result is 14.25.
    const double due = lastAttackTick + attackPeriod;
    double f = utils::Rounding::round2(1 - (due - std::floor(due)));
    // An attack due on a whole tick gives f = 1, which would put the result one tick too early.
    if (f >= 1) f = 0;
    return now - f;
}

void ABuilding::setUpBadge() {
    auto box = std::dynamic_pointer_cast<platform::DisplayObjectContainer>(content());
    auto badge = box ? box->getChildByName("mcUpgrade") : nullptr;
    if (!badge) return;
    if (fake()) {
        box->removeChild(badge.get());
        return;
    }
    // Frames count from 1, so level 0 shows frame 1, and a level beyond the clip's frames shows
    // the last one. The inner max keeps the clamp's bounds in order if the clip reports no frames.
    if (auto* clip = dynamic_cast<platform::MovieClip*>(badge.get()))
        clip->gotoAndStop(std::clamp(level + 1, 1, std::max(1, clip->totalFrames())));
}

void ABuilding::switchPause(platform::Event& event) {
    ASprite::switchPause(event);
    const auto* lvlEvent = dynamic_cast<const tools::events::LvlDEvent*>(&event);
    // The badge is set again after the base class has handled the event, and only when the event's
    // flag is off.
    if (lvlEvent && !lvlEvent->flag) setUpBadge();
}

std::string ABuilding::toScreenData() {
    // A sellable building that does not count for the price, at level 2 in branch 1, adds " 1 0
    // lv2 in1".
    return ACellSprite::toScreenData() + " " + (sellable ? "1" : "0") + " " + (countsForPrice ? "1" : "0") +
           " lv" + std::to_string(level) + " in" + std::to_string(branch);
}

std::optional<double> ABuilding::ownerSkill(std::string_view skill, int which) const {
    auto player = owner();
    // The constructor's owner is a fallback only, and being weak it can be gone too, in which case
    // skillValue receives null.
    if (!player) player = madeFor_.lock();
    return lvld::APlayer::skillValue(player.get(), skill, which);
}

}  // namespace brast::lvld::sprites

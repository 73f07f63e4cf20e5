/*
 * Runs a buildable tower from its bonuses and level growth at init, through targeting, shots, rage
 * and freezing, to moves and destruction. doAction counts rage down on its tick; tryAttack keeps
 * or picks the target, and onHitFrame fires and may start rage. Rage and freeze keep their own
 * counters, while the state function decides what the tower does meanwhile. The cells in range are
 * cached and looked up again when the range changes or the tower is put down on a new cell. A move
 * goes from startReallocate through onMovePressed to endReallocate, which can also cancel it
 * before the press.
 */
#include "brast/lvld/sprites/towers/ATower.hpp"

#include "brast/equip/EquipMgr.hpp"
#include "brast/lvld/AMapContainer.hpp"
#include "brast/lvld/APlayer.hpp"
#include "brast/lvld/MapCell.hpp"
#include "brast/lvld/sprites/effects/BattleSound.hpp"
#include "brast/lvld/sprites/gfx/MCWithDirections.hpp"
#include "brast/lvld/sprites/shoots/AShoot.hpp"
#include "platform/display/MovieClip.hpp"
#include "platform/display/Sprite.hpp"
#include "platform/display/Stage.hpp"
#include "platform/events/MouseEvent.hpp"
#include "platform/runtime/Random.hpp"
#include "tools/Assert.hpp"
#include "tools/ListenerMgr.hpp"
#include "tools/Tools.hpp"
#include "utils/Rounding.hpp"

#include <cmath>

namespace brast::lvld::sprites::towers {

ATower::BattleState& ATower::battleState() {
    return rules::BattleParts::runningPartOrBlank<BattleState>();
}

using utils::Rounding;

ATower::ATower(std::string contentClassString, int startCaseX, int startCaseY,
               const std::shared_ptr<lvld::APlayer>& owner, bool fake)
    : AShooter(std::move(contentClassString), startCaseX, startCaseY, owner, fake) {
    // The first skill value is a percentage, the second is multiplied by 30 to get ticks: values 5
    // and 1.5 give a chance of 0.05 and a rage of 45 ticks.
    if (auto v = skill("berserker", 0)) {
        berserkerChance = *v / 100;
        berserkerTotalFrames = Rounding::truncInt(skill("berserker", 1).value_or(0) * 30);
    }
}

// Multiplies the equipment's bonuses into the base numbers. The flag is set before the lookups, so
// a tower without an owner or a matching character also counts as done and a later call changes
// nothing.
void ATower::applyEquipment() {
    if (equipmentApplied) return;
    equipmentApplied = true;
    auto player = owner();
    const equip::EquipMgr* equipment = player ? player->equipment() : nullptr;
    const equip::AEquipChar* character = equipment ? equipment->character(equipKind) : nullptr;
    if (!character) return;
    const equip::EquipStats& s = character->stats();
    critChance = std::min(1.0, critChance + s.critPoints.computedValueDiv100());
    critMultiplier += s.critDmgPct.computedValueDiv100();
    damageFactor *= 1 + s.dmgPct.computedValue() / 100;
    const double speedUp = 1 + s.atkSpeedPct.computedValue() / 100;
    attackSpeed *= speedUp;
    baseRange = Rounding::truncInt(baseRange * (1 + s.rangePct.computedValue() / 100));
    // Faster attacks roll these chances more often, so they are lowered, but by less than the
    // speed gain: at 50% more speed they are divided by about 1.18, and the effects per second
    // still rise by about 1.28.
    if (stunChance > 0) stunChance /= std::pow(speedUp, 0.4);
    if (berserkerChance > 0) berserkerChance /= std::pow(speedUp, 0.4);
}

void ATower::init() {
    applyEquipment();
    // Rounded after each level, not once at the end: a base of 280 with factor 1.08 goes to 302
    // and then 326, where a single rounding would give 327. Equipment must already be in the base
    // here.
    for (int k = 0; k < level; ++k) baseRange = Rounding::roundInt(baseRange * rangeFactorPerLevel);
    for (int k = 0; k < level; ++k) {
        attackSpeed *= speedFactorPerLevel;
        damageFactor *= dmgFactorPerLevel;
    }
    attackSpeed = Rounding::round2(attackSpeed);
    damageFactor = Rounding::round2(damageFactor);
    AShooter::init();
    // A fake tower stops here with its numbers computed; its shoot sound name stays empty, which
    // is what onHitFrame tests.
    if (fake()) return;
    if (level == 1 || level == 3) liftGroundPart();
    // Pre-placed and restored towers make no sound: the game plays none before the map is ready.
    shootSound_ = soundName("_shoot_");
    effects::BattleSound::play(soundName("_drop_"));
}

std::string ATower::soundName(const char* prefix) const {
    const std::string cls = className();
    // Searches from the end and keeps what follows the word: "TowerMage3a" with "_shoot_" gives
    // "_shoot_Mage3a". A name without "Tower" is used whole.
    const auto at = cls.rfind("Tower");
    return std::string(prefix) + (at == std::string::npos ? cls : cls.substr(at + 5));
}

void ATower::liftGroundPart() {
    auto* box = content() ? content()->asContainer() : nullptr;
    auto ground = shoots::AShoot::battleState().groundLayer.lock();
    if (!box || !ground || box->numChildren() == 0) return;
    // The child's place inside the content has to be stored before followGroundPart overwrites it
    // with coordinates for the ground layer.
    groundPart_ = box->getChildAt(0);
    groundX_ = groundPart_->x();
    groundY_ = groundPart_->y();
    groundScaleX_ = groundPart_->scaleX();
    groundScaleY_ = groundPart_->scaleY();
    ground->addChild(groundPart_);
    followGroundPart();
}

// Redoes by hand what the content's own transform did while the part was its child: content at x
// 200 with scale 1.1 and an offset of 10 puts the part at 211.
void ATower::followGroundPart() {
    if (!groundPart_ || !content()) return;
    const auto& c = *content();
    groundPart_->setX(c.x() + groundX_ * c.scaleX());
    groundPart_->setY(c.y() + groundY_ * c.scaleY());
    groundPart_->setScaleX(groundScaleX_ * c.scaleX());
    groundPart_->setScaleY(groundScaleY_ * c.scaleY());
    groundPart_->setVisible(c.visible());
}

void ATower::setCell(int column, int row, bool reposition) {
    // The base call comes first because the ground part is placed from the content's position.
    AShooter::setCell(column, row, reposition);
    followGroundPart();
}

void ATower::computeRange() {
    const int before = range;
    range = Rounding::truncInt(baseRange * AMapContainer::lengthScale);
    // The range starts at -1, so the first real value fills the cell list. After that the list is
    // redone here on a change of range alone, which is why endReallocate refreshes it itself.
    if (range != before) rangeCells_ = getCellsInRangePix(range);
}

void ATower::computeStats() {
    computeRange();
    AShooter::computeStats();
}

int ATower::getRange() {
    if (statsDirty) computeStats();
    return range;
}

ASprite* ATower::findTarget() {
    return findFirstMobileInRangePix(rangeCells_, range);
}

void ATower::tryAttack() {
    // The present target is kept even if another mobile now comes earlier in scan order; a new
    // search starts once it is dead or out of range. When the search finds nothing the target is
    // cleared.
    if (auto t = target(); t && t->isAlive() && isInRangePix(*t, range)) {
        startAttack();
        return;
    }
    ASprite* found = findTarget();
    setTarget(found ? std::static_pointer_cast<ASprite>(found->shared_from_this()) : nullptr);
    if (found) startAttack();
}

// Looser than the test in tryAttack, so a target that drifts a little out of range after the
// attack began still counts. A range of 152 reaches 197 here.
bool ATower::canHit(const ASprite* aimed) const {
    return aimed && isInRangePix(*aimed, Rounding::truncInt(range * 1.3));
}

void ATower::onHitFrame() {
    fireShot();
    // Rolled after the shot, so the shot that triggers the rage is fired at the old speed. The
    // order of the tests matters too: a random number is drawn just when the tower can enrage and
    // is not enraged yet.
    if (berserkerChance > 0 && !isEnraged() && battleRandom().nextDouble() < berserkerChance)
        startEnrage(berserkerTotalFrames);
    if (!shootSound_.empty()) effects::BattleSound::play(shootSound_);
}

void ATower::applyDamage(shoots::AShoot& shot) {
    AShooter::applyDamage(shot);
    if (stunChance > 0 && battleRandom().nextDouble() < stunChance) shot.setStunDuration(stunFrames);
}

void ATower::doAction() {
    AShooter::doAction();
    if (animatesIdle() && content() && !destroyReason)
        if (auto* dirs = directions()) dirs->stepAnimFrame();  // the idle frame is taken when looked at
    // Runs in whatever state the tower is, so rage also runs out while it is frozen. A rage of 60
    // ticks ends on the 60th.
    if (berserkerFramesLeft > 0 && --berserkerFramesLeft == 0) endEnrage();
}

bool ATower::canBuildHere() {
    // One missing or unbuildable cell is enough to refuse the place.
    for (const auto& c : occupiedCells())
        if (!c || !c->isBuildableUnit()) return false;
    return true;
}

void ATower::startEnrage(int ticks, bool extend) {
    const bool enraged = berserkerFramesLeft > 0;
    if (enraged && !extend) return;
    // The longer of the two times wins, they are not added: 20 ticks left and 60 new ones give 60,
    // as do 60 left and 20 new ones.
    berserkerFramesLeft = std::max(ticks, berserkerFramesLeft);
    // A running rage gets nothing but the new time. Applying the speed factor again would leave
    // the tower too fast, since endEnrage divides by it once.
    if (enraged) return;
    if (content()) {
        content()->setColorTransform(colorEnraged);
        // Scaled to 1.1 about the middle of its cell.
        const double px = AMapContainer::halfCellWidth, py = AMapContainer::halfCellHeight;
        content()->setScaleX(1.1);
        content()->setScaleY(1.1);
        // Growing from the origin pushes the middle out by a tenth of half a cell; moving back by
        // as much keeps it in place, 2 pixels for a half width of 20.
        content()->setX(content()->x() - Rounding::round(px * 0.1));
        content()->setY(content()->y() - Rounding::round(py * 0.1));
    }
    attackSpeed *= BERSERK_SPEED_FACTOR;
    computeAttackSpeed();
    // Speeds the animation up to fit the shorter period, never below normal: 40 frames in a period
    // of 20 play at 2, in a period of 80 at 1.
    attack_animReadSpeed = std::max(1.0, attackAnimTotalFrames / attackPeriod);
}

void ATower::endEnrage() {
    // Tests for below 0 and not for 0, because doAction calls this with the counter just arrived
    // at 0. The -1 set next makes a second call do nothing, so the speed is divided once.
    if (berserkerFramesLeft < 0) return;
    berserkerFramesLeft = -1;
    attackSpeed /= BERSERK_SPEED_FACTOR;
    if (content()) {
        content()->setColorTransform(colorNormal);
        content()->setScaleX(1);
        content()->setScaleY(1);
        // The position is taken anew from the cell instead of adding the shift back.
        resetPosFromMapIJ();
    }
    computeAttackSpeed();
}

void ATower::freeze() {
    if (content()) tools::Tools::stopTree(*content());
    // A second freeze starts the count of clicks again from the full number.
    frozenClicksLeft = FREEZE_CLICKS;
    setStateFunction(&ATower::stateFrozen);
}

void ATower::freezeBy(bool troll) {
    freeze();
    if (showBossFreeze) showBossFreeze(*this, troll);
}

void ATower::unfreeze() {
    setStateDefault();
    if (hideBossFreeze) hideBossFreeze(*this);
}

void ATower::onClickBuilding() {
    // Clicks on a frozen tower are used up by the thaw, the last one included, so none of them
    // reaches the normal click handling.
    if (isFrozen()) {
        if (--frozenClicksLeft == 0) unfreeze();
        return;
    }
    AShooter::onClickBuilding();
}

// --- moving the tower to another cell ---

void ATower::startReallocate() {
    if (moving() || fake() || !content()) return;
    // 1.
    reallocFromI = cellI();
    reallocFromJ = cellJ();
    releaseCells(false);
    // 2. The cells ignore it while it moves.
    content()->setColorTransform(colorReallocating);
    setMoving(true);
    stopState();
    showIdle();
    // 3.
    battleState().reallocatingTower = std::dynamic_pointer_cast<ATower>(shared_from_this());
    if (setHudInput) setHudInput(false);
    // 4. Above the other sprites, waiting for a press.
    liftDisplayInto(shoots::AShoot::battleState().shotLayer.lock());
    setMouseEnabled(true);
    if (auto* io = dynamic_cast<platform::Sprite*>(content().get())) io->setButtonMode(true);
    // 5.
    onMovePress_ = platform::makeListener([this](platform::Event&) { onMovePressed(); });
    tools::ListenerMgr::gI().addListener(content(), platform::MouseEvent::MOUSE_DOWN, onMovePress_,
                                         MOVE_GROUP);
}

// Second step of the move: the press listener makes way for one that follows the pointer on each
// frame and one that waits for the release.
void ATower::onMovePressed() {
    auto& lm = tools::ListenerMgr::gI();
    lm.removeListener(content(), platform::MouseEvent::MOUSE_DOWN, onMovePress_, MOVE_GROUP);
    setMouseEnabled(false);
    onMoveFrame_ = platform::makeListener([this](platform::Event&) { followPointer(colorReallocating); });
    lm.addListener(content(), platform::Event::ENTER_FRAME, onMoveFrame_, MOVE_GROUP);
    if (auto* stage = content()->stage()) {
        // The release is awaited on the stage, since the tower itself has just stopped taking
        // mouse events. The stage is remembered weakly so that the listener can be taken off later
        // without asking the content for it.
        auto target = std::static_pointer_cast<platform::EventDispatcher>(stage->shared_from_this());
        moveStage_ = target;
        onMoveRelease_ =
            platform::makeListener([this](platform::Event&) { endReallocate(cellI(), cellJ()); });
        lm.addListener(target, platform::MouseEvent::MOUSE_UP, onMoveRelease_, MOVE_GROUP);
    }
}

// Works at any step of a move: listeners that were not made yet are skipped, and clearing them
// afterwards lets it be called again.
void ATower::stopMoveListeners() {
    auto& lm = tools::ListenerMgr::gI();
    if (content()) {
        if (onMovePress_)
            lm.removeListener(content(), platform::MouseEvent::MOUSE_DOWN, onMovePress_, MOVE_GROUP);
        if (onMoveFrame_)
            lm.removeListener(content(), platform::Event::ENTER_FRAME, onMoveFrame_, MOVE_GROUP);
    }
    if (auto stage = moveStage_.lock(); stage && onMoveRelease_)
        lm.removeListener(stage, platform::MouseEvent::MOUSE_UP, onMoveRelease_, MOVE_GROUP);
    moveStage_.reset();
    onMovePress_.reset();
    onMoveFrame_.reset();
    onMoveRelease_.reset();
}

// Ends a move by placing the tower or sending it back. The default of -1 for column and row fails
// the bounds test and so serves as cancel.
void ATower::endReallocate(int column, int row) {
    if (!moving()) return;
    // 1.
    stopMoveListeners();
    // 2.
    if (content()) content()->setColorTransform(colorNormal);
    setMouseEnabled(false);
    if (auto* io = dynamic_cast<platform::Sprite*>(content().get())) io->setButtonMode(false);
    restoreDisplay();
    if (setHudInput) setHudInput(true);
    if (battleState().reallocatingTower.lock().get() != this)
        tools::Assert::raise("ATower::endReallocate another tower is being moved", 4);
    else
        battleState().reallocatingTower.reset();
    // 3. Tried on the dropped cell while the cells still ignore it.
    auto map = mapContainer();
    bool placed = false;
    if (column >= 0 && row >= 0 && map && map->isInside(column, row)) {
        setCell(column, row, false);
        placed = canBuildHere();
    }
    // Comes before the final setCell in both outcomes, so that the cells take notice of the tower
    // again.
    setMoving(false);
    // setCell has already changed the tower's cell for the trial, so a refusal must set the old
    // one again. No move is spent.
    if (!placed) {
        setCell(reallocFromI, reallocFromJ, true);
        setStateDefault();
        return;
    }
    // 4.
    if (column != reallocFromI || row != reallocFromJ) --battleState().reallocationLeft;
    setCell(column, row, true);
    // The range itself is unchanged, so computeRange would keep the cells around the old place.
    rangeCells_ = getCellsInRangePix(range);
    setStateDefault();
}

void ATower::destroy(DestroyReason reason) {
    // The move's listeners hold a plain pointer to this tower and the HUD is switched off for it,
    // so both must be undone before the tower goes.
    if (moving()) {
        stopMoveListeners();
        if (battleState().reallocatingTower.lock().get() == this) {
            battleState().reallocatingTower.reset();
            if (setHudInput) setHudInput(true);
        }
        setMoving(false);
    }
    // The part sits in the ground layer, not in the content, and has to be removed separately.
    if (groundPart_) {
        if (auto* p = groundPart_->parent()) p->removeChild(groundPart_.get());
        groundPart_.reset();
    }
    AShooter::destroy(reason);
}

}  // namespace brast::lvld::sprites::towers

/*
 * Carries a monster from its kind's values through walking, wall attacks and damage to its death
 * or escape. setUpForWave scales the values before init joins the battle's list and subscribes to
 * kill-all. Each new waypoint is checked for a wall, which switches the state function to
 * stateAttackWall until the wall gives way. Lost life leads through onLifeZero to the reward, then
 * to stateDying or straight to stateFade, and finally to destroy; an escape goes to destroy
 * directly. The flag dead divides the two halves: once it is set, damage, stuns and wall checks
 * have no effect.
 */
#include "brast/lvld/sprites/monsters/AMonster.hpp"

#include "brast/lvld/Battle.hpp"
#include "brast/lvld/sprites/HudLink.hpp"
#include "brast/lvld/sprites/effects/GfxEffectsClasses.hpp"

#include "brast/lvld/ALvlD.hpp"
#include "brast/lvld/AMapContainer.hpp"
#include "brast/lvld/APlayer.hpp"
#include "brast/lvld/MapCell.hpp"
#include "brast/lvld/MapSubCell.hpp"
#include "brast/lvld/replay/ReplayData.hpp"
#include "brast/lvld/sprites/ABuilding.hpp"
#include "brast/lvld/sprites/effects/BattleSound.hpp"
#include "brast/lvld/sprites/effects/MonsterEffects.hpp"
#include "brast/lvld/sprites/effects/StunEffect.hpp"
#include "brast/lvld/sprites/gfx/MCWithDirections.hpp"
#include "brast/lvld/sprites/monsters/AMonsterAnimated.hpp"
#include "brast/lvld/sprites/monsters/MonsterHost.hpp"
#include "brast/lvld/sprites/monsters/MonsterKind.hpp"
#include "brast/rules/MathGdrValues.hpp"
#include "brast/rules/PlayerSkills.hpp"
#include "utils/Rounding.hpp"

#include "platform/display/DisplayObjectContainer.hpp"
#include "tools/Assert.hpp"
#include "tools/GlobalEventBus.hpp"
#include "tools/ListenerMgr.hpp"
#include "tools/events/CheatEvent.hpp"

#include <algorithm>
#include <cmath>

namespace brast::lvld::sprites::monsters {

using rules::MathGdrValues;

AMonster::BattleState& AMonster::battleState() {
    return Battle::runningPartOrBlank<BattleState>();
}

std::vector<std::weak_ptr<AMonster>>& AMonster::monsters() {
    return battleState().monsters;
}

std::vector<std::shared_ptr<AMonster>> AMonster::livingMonsters() {
    // The result holds strong references in a list of its own, so a caller may kill monsters while
    // walking it, although each death erases an entry from the shared list.
    std::vector<std::shared_ptr<AMonster>> out;
    for (const auto& w : monsters())
        if (auto m = w.lock()) out.push_back(std::move(m));
    return out;
}

namespace {
// The entry of a monster being destroyed, found by its owner (the list is read, not the monsters:
// a lock on every entry would touch every other monster's block at each death).
void leaveList(const std::weak_ptr<const platform::EventDispatcher>& self) {
    auto& list = AMonster::monsters();
    const auto same = [&self](const std::weak_ptr<AMonster>& w) {
        // Two weak pointers have the same owner when neither orders before the other. This also
        // holds for an expired pointer, which is what weak_from_this gives in the destructor,
        // where a lock would return null.
        return !w.owner_before(self) && !self.owner_before(w);
    };
    const auto it = std::find_if(list.begin(), list.end(), same);
    if (it != list.end()) list.erase(it);
}
}  // namespace

AMonster::AMonster(std::string kindName, int column, int row, const std::shared_ptr<lvld::APlayer>& owner,
                   bool fake, Kind kind)
    : MobileAStar(SYMBOL_PREFIX + kindName, column, row, owner, fake, kind), kindName_(std::move(kindName)) {}

void AMonster::applyKindValues(const MonsterKindValues& v) {
    levelType_ = v.levelType;
    wallWeight = v.wallWeight;
    baseLife_ = v.baseLife;
    speed_ = v.speed;
    wallDamage_ = v.wallDamage;
    attack_HitFrame = v.attackHitFrame;
    if (auto* animated = dynamic_cast<AMonsterAnimated*>(this)) animated->walkAnimFactor = v.walkAnimFactor;
    attackSpeed_Frames = v.attackSpeedFrames;
    // The counter starts full, so the first wall attack need not wait out a pause.
    attackSpeed_CurrentFrames = v.attackSpeedFrames;
    armorPhysicalPct_ = v.armorPhysicalPct;
    armorMagicPct_ = v.armorMagicPct;
    livesTaken_ = v.livesTaken;
    effectScale = v.effectScale;
    frameSoundDie = v.frameSoundDie;
    deathSoundKind_ = std::string(v.deathSoundKind);
    maxLife_ = baseLife_;
    hp_ = baseLife_;
}

std::string AMonster::deathSoundName() const {
    return "_monster_die_" + (deathSoundKind_.empty() ? kindName_ : deathSoundKind_);
}

void AMonster::recordCreation() {
    writeReplay("c");
}

// The actions written in this class are "c" on creation, "m" on reaching a target, "d" on a
// rewarded death and "r" at the path's end. Fake monsters leave no entry, and neither does a
// battle that is not recording.
void AMonster::writeReplay(std::string_view action) const {
    if (fake()) return;
    auto* replay = replay::ReplayData::ofRunningBattle();
    if (!replay || !replay->recording()) return;
    replay->write(action, replay::ReplayData::runningTick(), subI(), subJ(), id());
}

AMonster::~AMonster() {
    leaveList(weak_from_this());
    if (onKillAll_)
        tools::ListenerMgr::gI().removeListener(tools::GlobalEventBus::gI(),
                                                tools::events::CheatEvent::KILL_MONSTERS, onKillAll_,
                                                LISTENER_GROUP);
}

// Meant to run once, before init: baseLife_ and wallDamage_ are scaled in place, so a second run
// would compound them. For the last three arguments -1 means leave as is. A wallWeight of -1 is
// derived at the end from the speed: a speed of 3 comes to MapCell::wallPathWeight itself, and
// faster monsters get a higher weight.
void AMonster::setUpForWave(int level, double lifeMultiplier, int levelType, double speedScale) {
    // 1.
    baseSpeed_ = speed_;
    // 2.
    if (!hasCellList()) recordOccupiedCell(nullptr);
    // 3.
    if (speedScale != -1) setSpeed(speedScale * speed_);
    // 4.
    if (levelType != -1) levelType_ = levelType;
    // Comes before maxLife_ is worked out, and truncates where that step rounds: a base of 15 with
    // multiplier 1.5 becomes 22, and a level coefficient of 1.2 then makes 26.4, rounded to 26.
    if (lifeMultiplier != -1) baseLife_ = utils::Rounding::truncInt(baseLife_ * lifeMultiplier);
    // 5.
    levelSub_ = level;
    maxLife_ = utils::Rounding::roundInt(baseLife_ * MathGdrValues::monsterHpCoeff(levelSub_));
    wallDamage_ = wallDamage_ * MathGdrValues::monsterAtkCoeff(levelSub_);
    // 6.
    hp_ = maxLife_;
    attackSpeed_CurrentFrames = attackSpeed_Frames;
    // 7.
    if (wallWeight == -1)
        wallWeight = utils::Rounding::truncInt(speed_ / 3.0 * (MapCell::wallPathWeight + 10) - 10);
}

void AMonster::init() {
    // Covers a monster initialised without setUpForWave, whose base speed is still 0.
    if (baseSpeed_ == 0) baseSpeed_ = speed_;
    // 1.
    MobileAStar::init();
    // 2.
    effects_.emplace(*this);
    // 3.
    if (!fake()) {
        monsters().push_back(std::static_pointer_cast<AMonster>(shared_from_this()));
        recordCreation();
        // Decided here and not at death: a kind with a sound of its own keeps it, while the others
        // fall silent when they are initialised during a forced wave end.
        dieSound_ =
            (!deathSoundKind_.empty() || !(host() && host()->forcingWaveEnd())) ? deathSoundName() : "";
        onKillAll_ = platform::bindListener(this, &AMonster::onKillAll);
        tools::ListenerMgr::gI().addListenerReplace(tools::GlobalEventBus::gI(),
                                                    tools::events::CheatEvent::KILL_MONSTERS, onKillAll_,
                                                    LISTENER_GROUP);
    }
}

void AMonster::setContent(std::shared_ptr<platform::DisplayObject> clip) {
    MobileAStar::setContent(std::move(clip));
    // 1. Walking, facing right.
    if (auto* dirs = directions()) dirs->init("walk", 1, 0);
    // 2.
    depthOffset = 1;
    // 3. The life bar.
    auto box = std::dynamic_pointer_cast<platform::DisplayObjectContainer>(content());
    hpBar_ = box ? box->getChildByName("mcHp") : nullptr;
    if (auto bar = std::dynamic_pointer_cast<platform::DisplayObjectContainer>(hpBar_)) {
        // The width grows with the logarithm of the base life, so strong monsters get only
        // slightly longer bars. With hpBarWidth 20 and a base life of 41 the logarithm is ln 3,
        // giving 22 and an x of -11, which centres the bar. The level does not count, as maxLife_
        // is not used.
        const double w = utils::Rounding::round(AMapContainer::layout().hpBarWidth *
                                                std::log(1.8 + (7.0 + baseLife_) / 40.0));
        bar->setWidth(w);
        bar->setX(utils::Rounding::round(-w / 2));
        hpMask_ = bar->getChildByName("mcMask");
        // The untouched mask width stands for full life and is what updateLifeBar scales: 30 of
        // 120 life on a width of 40 shows 10.
        hpBarFullWidth_ = hpMask_ ? hpMask_->width() : 0;
    }
    if (!artSet_ && content() && !fake()) {
        // Set before the call and never cleared here, so replacing the art later does not announce
        // the monster again.
        artSet_ = true;
        if (const auto& told = HudLink::get().monsterArtSet) told(*this);
    }
}

void AMonster::updateLifeBar() {
    if (hpMask_ && maxLife_ > 0) hpMask_->setWidth(std::max(0.0, hp_ / maxLife_ * hpBarFullWidth_));
}

void AMonster::showLifeBar(bool visible) {
    if (visible)
        updateLifeBar();
    else if (hpMask_)
        hpMask_->setWidth(0);
    if (hpBar_) hpBar_->setVisible(visible);
}

void AMonster::addTickFields(TickFields& fields) const {
    MobileAStar::addTickFields(fields);
    // The optional's flag follows the effects, whose last field is the test of a tick.
    fields.addBytes(reinterpret_cast<const char*>(&effects_ + 1) - 16, 16);
    fields.add(animCursor);
}

void AMonster::doAction() {
    MobileAStar::doAction();
    // The base class's tick may have killed or destroyed the monster, so content, dead and
    // effects_ are tested afresh before the effects run.
    if (content() && !dead && effects_) effects_->tick();
    if (isStateFunction(static_cast<StateFn>(&AMonster::stateDying)) && content()) {
        if (auto* dirs = directions()) dirs->advanceAnim();
    }
}

// The amount is signed: damage is negative and healing positive. The result is true when the
// monster is dead, including when it was before the call, so a caller can drop its target. A
// damage type other than the three named meets no armour.
bool AMonster::takeDamage(double amount, ABuilding* attacker, const std::string& damageType,
                          bool /*overTime*/) {
    // 1.
    if (!content() || dead) return true;
    // 2.
    double share = 0, reduction = 0;
    if (damageType == "Physical") {
        share = armorPhysicalPct_;
        reduction = effects_ ? effects_->armorPhysical_ReducAbs() : 0;
    } else if (damageType == "Magic") {
        share = armorMagicPct_;
        reduction = effects_ ? effects_->armorMagic_ReducAbs() : 0;
    } else if (damageType == "Poison") {
        share = armorPoisonPct_;
        reduction = effects_ ? effects_->armorPoison_ReducAbs() : 0;
    }
    // Effects wear the armour share down: -100 against a share of 0.3 reduced by 0.1 becomes -100
    // * (1 - 0.2) = -80.
    const double effective = amount * (1 - (share - reduction));
    // 3.
    hp_ += effective;
    // 4.
    if (attacker != nullptr) attacker->damageDealt += -effective;
    // 5.
    if (hp_ <= 0) return onLifeZero();
    // 6.
    updateLifeBar();
    return false;
}

bool AMonster::heal(double amount) {
    // Cut to the life that is missing, so 30 on a monster with 90 of 100 asks for 10, and a
    // negative amount becomes 0 and cannot hurt.
    amount = std::max(0.0, std::min(amount, maxLife_ - hp_));
    return takeDamage(amount, nullptr, "Poison");
}

bool AMonster::stun(int ticks) {
    // effects_ exists only between init and destroy, so a stun outside that span is refused.
    if (dead || !effects_) return false;
    return effects_->put(effects_->stunGeneric, std::make_shared<effects::StunEffect>(ticks));
}

void AMonster::onSpeedFactorsChanged() {
    if (!effects_) return;
    // 1.
    speedFactor = effects_->moveSpeedFactor();
    // stepLength is a stored result of the speed, so a changed factor would not reach the movement
    // without this.
    if (cell()) stepLength = computeStep();
    // 2.
    attack_animReadSpeed = effects_->animSpeedFactor();
    // 3.
    if (auto* dirs = directions()) dirs->showStun(effects_->stunGeneric != nullptr);
}

// Waypoints are in sub-cells while walls belong to whole cells, hence the step up to the parent.
// Null stands for an empty path or a waypoint without a sub-cell.
MapCell* AMonster::firstWaypointCell() const {
    if (pathEmpty()) return nullptr;
    const MapSubCell* sub = subCellAt(waypoint(0).x, waypoint(0).y);
    return sub ? sub->parentCell() : nullptr;
}

ACellSprite* AMonster::wallAhead() const {
    MapCell* c = firstWaypointCell();
    return c && c->hasWall() ? dynamic_cast<ACellSprite*>(c->getWall()) : nullptr;
}

bool AMonster::checkWallAhead() {
    if (pathEmpty() || dead) return false;
    MapCell* c = firstWaypointCell();
    if (!c || !c->hasWall()) return false;
    startWallAttack();
    return true;
}

bool AMonster::onStartOnMove() {
    const bool started = MobileAStar::onStartOnMove();
    // Runs after the base class's start, so that with a wall in the way the attack state is the
    // last one set.
    if (started) checkWallAhead();
    return started;
}

void AMonster::onTargetReached() {
    writeReplay("m");
    MobileAStar::onTargetReached();
}

void AMonster::onTargetSet() {
    checkWallAhead();
}

void AMonster::startWallAttack() {
    setStateFunction(&AMonster::stateAttackWall);
    playAttackTowardsWall();
    if (auto* dirs = directions()) {
        // Read after playAttackTowardsWall, which may have switched to another clip.
        // stateAttackWall uses this total to keep its scaled steps inside the animation.
        if (auto clip = dirs->getAnimClip()) attackAnimTotalFrames = clip->totalFrames();
    }
}

void AMonster::playAttackTowardsWall() {
    auto* dirs = directions();
    MapCell* c = firstWaypointCell();
    if (!dirs || !c) return;
    // The difference of cells gives the direction: from cell (4, 2) to a wall in (5, 2) it is (1,
    // 0), facing right.
    if (dirs->action() != "attack") dirs->setActionAndDirection(c->i() - cellI(), c->j() - cellJ(), "attack");
    auto clip = dirs->getAnimClip();
    // animCursor is the fractional position behind the whole frame shown. One left a frame or more
    // ahead is pulled back: 12.5 with the clip on frame 1 becomes 1, while 12.5 on frame 12 keeps
    // its fraction.
    if (clip && animCursor >= clip->currentFrame() + 1) animCursor = clip->currentFrame();
}

void AMonster::stateAttackWall() {
    // 1.
    ++attackSpeed_CurrentFrames;
    auto* dirs = directions();
    auto clip = dirs ? dirs->getAnimClip() : nullptr;
    // 2.
    if (attackSpeed_CurrentFrames >= attackSpeed_Frames && (!clip || clip->currentFrame() == 1)) {
        // Without a clip this 0 is also the signal for the blow below, which gives one blow every
        // attackSpeed_Frames ticks.
        attackSpeed_CurrentFrames = 0;
        playAttackTowardsWall();
        clip = dirs ? dirs->getAnimClip() : nullptr;
    }
    // 3.
    bool hit = false;
    if (!clip) {
        hit = attackSpeed_CurrentFrames == 0;  // no art: one blow per attack cycle
    } else {
        const int f = clip->currentFrame();
        const int total = clip->totalFrames();
        if (attack_animReadSpeed != 1) {
            // At a changed speed a step may jump over the hit frame, so the test asks whether it
            // lies in the span this tick covers, the end excluded. With speed 2.5 and hit frame 6
            // the cursor runs 1, 3.5, 6: the span from 3.5 to 6 misses and the one from 6 to 8.5
            // hits, so the blow lands once.
            hit = animCursor <= attack_HitFrame && attack_HitFrame < animCursor + attack_animReadSpeed;
            animCursor += attack_animReadSpeed;
            // Moves to the cursor's whole frame but not past the end: from frame 8 of 10 with the
            // cursor at 11, the step of 3 is cut to 2.
            clip->gotoAndStop(
                f + std::min(static_cast<int>(std::floor(animCursor - f)), attackAnimTotalFrames - f));
        } else {
            // Kept level with the frame at normal speed, so an effect that changes the speed
            // midway carries on from here.
            animCursor = f;
            hit = f == attack_HitFrame;
            clip->gotoAndStop(f >= total ? total : f + 1);
        }
        // 5.
        if (!hit && f >= total) clip->gotoAndStop(1);
    }
    // 4.
    if (hit) {
        ACellSprite* wall = wallAhead();
        // The blow may destroy the wall, so it is held until takeDamage has returned.
        const auto keep = wall ? wall->weak_from_this().lock() : nullptr;
        if (wall == nullptr || wall->takeDamage(-wallDamage_, nullptr, "Physical")) {
            // A wall that is gone or has just fallen frees the way. The counter is filled so that
            // the next wall is not met with a pause.
            attackSpeed_CurrentFrames = attackSpeed_Frames;
            startMoving();
        }
    }
}

void AMonster::faceDirection(int dx, int dy) {
    auto* dirs = directions();
    if (!dirs) return;
    // Read before the base class turns the clip, as that call may change the action.
    const bool wasWalk = dirs->action() == "walk";
    MobileAStar::faceDirection(dx, dy);
    if (wasWalk) {
        // Still walking: the walk's frame stays put off until the clip is drawn.
        dirs->stopAnimClip();
    } else if (auto clip = dirs->getAnimClip()) {
        clip->stop();
        // Outside the walk the turn may show a different frame, and stateAttackWall counts on from
        // this cursor.
        animCursor = clip->currentFrame();
    }
}

// An escape costs lives and pays no gold, since it bypasses giveReward. The host takes the loss
// when there is one; otherwise it falls on the current player, whose lives stop at 0. The monster
// holds itself throughout, because destroy may release its last owner.
void AMonster::onPathEnd() {
    const auto keep = shared_from_this();
    // 1.
    writeReplay("r");
    // 2.
    if (host()) {
        host()->loseLives(livesTaken_);
    } else if (auto clock = lvlD()) {
        if (const auto& player = clock->currentPlayer())
            player->livesLeft = std::max(0, player->livesLeft - livesTaken_);
    }
    // 3.
    effects::GfxEffectsClasses::showLoseLife(*this);
    // 4.
    destroy(DestroyReason::Escaped);
}

bool AMonster::onLifeZero() {
    hp_ = 0;
    // Must precede startDying, which sets dead: giveReward raises an assertion and pays nothing
    // for a monster already marked so.
    giveReward();
    startDying();
    return true;
}

int AMonster::goldReward() const {
    double g = MathGdrValues::monsterGoldCoeffPerLevelType(levelType_) *
               MathGdrValues::monsterGoldCoeff(levelSub_) * 11;
    const auto clock = lvlD();
    const auto player = clock ? clock->currentPlayer() : nullptr;
    if (player && player->skills()) {
        const auto rank = player->skills()->rank("plunder");
        // The rank counts up to 3 and is added before the wave and gold factors, so they scale it
        // too. With all coefficients at 1, rank 5 and a gold factor of 0.5, the reward is (11 + 3)
        // * 0.5 = 7.
        if (rank > 0) g += static_cast<double>(std::min<std::int64_t>(rank, 3));
    }
    const int wave = host() ? host()->currentWave() : 0;
    g = g * MathGdrValues::goldCoeffPerWaveIndex(wave) *
        (goldFactor() == -1 ? GOLD_FACTOR_SOLO : goldFactor());
    // However small the factors, a kill pays at least 1.
    return std::max(1, utils::Rounding::roundInt(g));
}

void AMonster::giveReward() {
    if (dead) {
        tools::Assert::raise("AMonster::giveReward the monster is already dead " + occupantName(), 1);
        return;
    }
    const int gold = goldReward();
    // The player is credited here only when the gain is not shown or flyGold returns false.
    if (!showGoldGain() || !effects::GfxEffectsClasses::flyGold(*this, gold)) {
        if (auto clock = lvlD())
            if (const auto& player = clock->currentPlayer()) player->changeResources(gold, 0, false, "none");
    }
    writeReplay("d");
    if (host()) host()->addMonsterKilled(kindName_);
}

void AMonster::startDying() {
    dead = true;
    // The cells and the list entry are given up before the animation, so a dying monster neither
    // blocks the way nor turns up in monsters(). The later leaveList calls then find no entry and
    // do nothing.
    releaseCells(true);
    leaveList(weak_from_this());
    if (hpMask_) hpMask_->setWidth(0);
    if (hpBar_) hpBar_->setVisible(false);
    auto* dirs = directions();
    if (dirs && dirs->hasAction("die")) {
        dirs->setAction("die");
        setStateFunction(&AMonster::stateDying);
    } else {
        startFade();
    }
}

// Both the clip's frame and frameSoundDie are halved for the sound test, so a sound frame of 7
// matches 6 as well as 7, whichever of the pair the double step lands on. Without a clip the
// monster fades at once.
void AMonster::stateDying() {
    auto* dirs = directions();
    auto clip = dirs ? dirs->getAnimClip() : nullptr;
    if (!clip) {
        startFade();
        return;
    }
    // The death animation runs two frames a tick, so the sound's frame is seen once.
    if (!dieSound_.empty() && clip->currentFrame() / 2 == frameSoundDie / 2)
        effects::BattleSound::play(dieSound_);
    if (clip->currentFrame() < clip->totalFrames()) clip->gotoAndStop(clip->currentFrame() + 1);
    // Tested after the step, so the fade is set in the same tick that reaches the last frame.
    if (clip->currentFrame() >= clip->totalFrames()) startFade();
}

void AMonster::startFade() {
    setStateFunction(&AMonster::stateFade);
    if (hpBar_) hpBar_->setVisible(false);
    if (auto* dirs = directions())
        if (auto clip = dirs->getAnimClip()) clip->stop();
}

void AMonster::stateFade() {
    if (!content()) return;
    content()->setAlpha(content()->alpha() - fadeStep_);
    if (content()->alpha() <= 0) destroy(DestroyReason::Died);
}

void AMonster::killFake() {
    if (!fake()) {
        tools::Assert::raise("AMonster::killFake on a monster that is not fake " + occupantName(), 1);
        return;
    }
    // Skips giveReward, so a fake monster brings neither gold nor a counted kill.
    startDying();
}

void AMonster::killAll(bool playDeath) {
    if (dead) return;
    // A kill-all still pays for each monster, and does so before either branch sets dead.
    giveReward();
    hp_ = 0;
    if (playDeath)
        startDying();
    else
        destroy(DestroyReason::Died);
}

void AMonster::onKillAll(platform::Event& event) {
    const auto* cheat = dynamic_cast<const tools::events::CheatEvent*>(&event);
    killAll(cheat ? cheat->animated : true);
}

void AMonster::destroy(DestroyReason reason) {
    if (destroyReason) return;
    const auto keep = shared_from_this();
    // Needed for monsters that come here without startDying, such as those that escape.
    leaveList(weak_from_this());
    dead = true;
    if (onKillAll_)
        tools::ListenerMgr::gI().removeListener(tools::GlobalEventBus::gI(),
                                                tools::events::CheatEvent::KILL_MONSTERS, onKillAll_,
                                                LISTENER_GROUP);
    if (effects_) {
        // The effects were built on this monster, so they are ended before the base class takes it
        // down.
        effects_->destroy();
        effects_.reset();
    }
    hpBar_.reset();
    hpMask_.reset();
    MobileAStar::destroy(reason);
}

}  // namespace brast::lvld::sprites::monsters

/*
 * Runs the ballistas of a battle: main ones, which the player aims by dragging one common target
 * marker, and minis, which fire only when a main one does. The list of ballistas, the count of
 * minis and the aiming state are shared through BattleState, which belongs to the running battle.
 * A ballista is made, marked as mini if it is one, then given init and launch in that order. While
 * aiming, a frame listener moves the marker and turns every listed ballista towards it; a main
 * ballista's shot then sets off the minis' shots.
 */
#include "brast/lvld/sprites/ballista/ABaseShooter.hpp"

#include "brast/lvld/ALvlD.hpp"
#include "brast/lvld/AMapContainer.hpp"
#include "brast/lvld/APlayer.hpp"
#include "brast/lvld/MapCell.hpp"
#include "brast/lvld/MapContainer.hpp"
#include "brast/lvld/Wave.hpp"
#include "brast/lvld/sprites/SpriteFactory.hpp"
#include "brast/lvld/sprites/SpritesLayer.hpp"
#include "brast/lvld/sprites/ballista/BaseShootTarget.hpp"
#include "brast/lvld/sprites/effects/BattleSound.hpp"
#include "brast/lvld/sprites/gfx/MCWithStates_RepShoot.hpp"
#include "brast/lvld/sprites/shoots/AShootBase.hpp"
#include "brast/lvld/sprites/shoots/ShootBase_ArrowMagic.hpp"
#include "brast/lvld/sprites/shoots/ShootBase_ArrowPoison.hpp"
#include "brast/rules/BattleParts.hpp"
#include "brast/rules/MathGdrValues.hpp"
#include "brast/rules/PlayerSkills.hpp"
#include "brast/rules/SkillValues.hpp"
#include "brast/rules/SpritesData.hpp"
#include "platform/display/MovieClip.hpp"
#include "platform/display/Stage.hpp"
#include "platform/events/MouseEvent.hpp"
#include "tools/ListenerMgr.hpp"
#include "tools/MyTrace.hpp"
#include "tools/events/LvlDEvent.hpp"
#include "tools/system/ScreenInfo.hpp"
#include "utils/Rounding.hpp"

#include <algorithm>
#include <cmath>

namespace brast::lvld::sprites::ballista {

ABaseShooter::BattleState& ABaseShooter::battleState() {
    return rules::BattleParts::runningPartOrBlank<BattleState>();
}

using tools::ListenerMgr;
using tools::events::LvlDEvent;

namespace {

// The ballista skills whose points make the damage grow at each wave end, with their cost per rank.
struct SkillCost {
    const char* skill;
    int cost;
};
constexpr SkillCost kGrowthSkills[] = {
    {"balisteThrough", 1}, {"balisteMagic", 1}, {"balistePoison", 3}, {"balisteTriple", 1}};

// The value of the last rank of a skill's table.
double lastValue(const char* skill, int which) {
    double last = 0;
    // Ranks are read upwards until the first 0, taken as the end of the table: 10, 20, 30, 0 gives
    // 30. An empty table gives 0.
    for (int rank = 1; rank <= 10; ++rank) {
        const double v = rules::SkillValues::value(skill, which, rank);
        if (v == 0) break;
        last = v;
    }
    return last;
}

// The battle's own shot layer comes first, the sprites layer is the fallback, and the result is
// null when neither exists, so callers test it.
std::shared_ptr<platform::DisplayObjectContainer> shotLayerNow() {
    if (auto l = shoots::AShoot::battleState().shotLayer.lock()) return l;
    if (auto* layer = SpritesLayer::getCurrent())
        return std::static_pointer_cast<platform::DisplayObjectContainer>(layer->shared_from_this());
    return nullptr;
}

}  // namespace

ABaseShooter::ABaseShooter(std::string contentClassString, int startCaseX, int startCaseY,
                           const std::shared_ptr<lvld::APlayer>& owner, bool fake)
    : AShooter(std::move(contentClassString), startCaseX, startCaseY, owner, fake) {
    sellable = false;
    level = 0;
    if (auto layer = shoots::AShoot::battleState().shotLayer.lock()) container = layer;
}

ABaseShooter::~ABaseShooter() = default;

// Registration waits until here because shared_from_this needs an owner, which does not exist yet
// in the constructor. Fakes are never listed, so they take no part in aiming, frame matching or
// shots. With no first ballista the list starts over from this one.
void ABaseShooter::completeConstruction() {
    AShooter::completeConstruction();
    if (fake()) return;
    auto self = std::static_pointer_cast<ABaseShooter>(shared_from_this());
    if (battleState().firstInstance_.expired()) {
        battleState().instances_.clear();
        battleState().firstInstance_ = self;
    }
    battleState().instances_.push_back(self);
}

std::shared_ptr<ABaseShooter> ABaseShooter::getFirst() {
    return battleState().firstInstance_.lock();
}

// The result is a copy without the destroyed ones, so a ballista that is destroyed while a caller
// walks it does not disturb the loop.
std::vector<std::shared_ptr<ABaseShooter>> ABaseShooter::instances() {
    std::vector<std::shared_ptr<ABaseShooter>> out;
    out.reserve(battleState().instances_.size());
    for (const auto& b : battleState().instances_)
        if (!b->destroyReason) out.push_back(b);
    return out;
}

std::string ABaseShooter::aimGroup() {
    return rules::BattleParts::groupOfRunning(AIM_GROUP);
}

// The list holds strong references, so clearing it is what lets go of ballistas that were not
// destroyed one by one. The aiming listeners go first, while the state they work on is still
// there.
void ABaseShooter::resetAll() {
    tools::ListenerMgr::gI().destroyGroup(aimGroup());
    battleState().instances_.clear();
    battleState().firstInstance_.reset();
    battleState().miniCount_ = 0;
    battleState().aiming_ = false;
    battleState().aimingBallista_.reset();
    battleState().mapName.clear();
    battleState().setDragLocked = nullptr;
    battleState().onShownChanged = nullptr;
}

std::optional<double> ABaseShooter::skillOf(const std::string& name, int valueIndex) const {
    return skill(name, valueIndex);
}

// Counts the minis afresh from the list and stores the count even when the answer is no. A
// ballista of either kind on the cell refuses it. Without a skill value the allowance is 0, so
// nothing may be added; with an allowance of 2, a second mini passes (1 < 2) and a third does not
// (2 < 2).
bool ABaseShooter::canAddMini(int column, int row) {
    int count = 0;
    bool taken = false;
    for (const auto& b : instances()) {
        const bool here = b->cellI() == column && b->cellJ() == row;
        if (here) taken = true;
        if (b->mini() && !b->fake() && !here) ++count;
    }
    battleState().miniCount_ = count;
    if (taken) return false;
    std::optional<double> allowed;
    if (const auto& chosen = skillValue()) {
        allowed = chosen("miniBaliste", 0);
    } else {
        auto* clock = ALvlD::getCurrent();
        allowed = lvld::APlayer::skillValue(clock ? clock->currentPlayer().get() : nullptr, "miniBaliste", 1);
    }
    return count < static_cast<int>(allowed.value_or(0));
}

void ABaseShooter::setMini(bool on) {
    // counted_ remembers that this ballista is in miniCount_, so a repeated call does not add it
    // twice and destroy takes off only what was added.
    if (on && !fake() && !mini_ && !counted_) {
        ++battleState().miniCount_;
        counted_ = true;
    }
    mini_ = on;
}

// Sums rank times cost over kGrowthSkills: rank 2 of balisteThrough and rank 1 of balistePoison
// make 2 * 1 + 1 * 3 = 5 points. Without an owner or skills the sum is 0, which leaves waveGain at
// 1.
int ABaseShooter::ballistaSkillPoints() const {
    auto player = owner();
    if (!player || !player->skills()) return 0;
    int points = 0;
    for (const auto& s : kGrowthSkills) points += static_cast<int>(player->skills()->rank(s.skill)) * s.cost;
    return points;
}

void ABaseShooter::readSkills() {
    auto* map = MapContainer::getCurrent();
    const bool multiplayer = map && map->settings.multiplayer;
    // On this map, outside multiplayer, the player's own ranks are ignored: each skill used here
    // takes the last value of its table, the bolts are poison ones, and damage does not grow
    // between waves.
    if (battleState().mapName == EVERY_SKILL_MAP && !multiplayer) {
        balisteTripleValue = lastValue("balisteTriple", 1) / 100;
        balisteTripleHas = !mini_;
        useBolts<shoots::ShootBase_ArrowPoison>();
        flyerBonus_ = lastValue("balistePoison", 2) / 100;
        pierceFactor = lastValue("balisteThrough", 1) / 100;
        slowFactor = 1 - lastValue("balisteSlow", 1) / 100;
        slowFrames = static_cast<int>(lastValue("balisteSlow", 2) * 30);
        waveGain = 1;
        return;
    }
    if (auto v = skillOf("balisteTriple", 0)) {
        balisteTripleValue = *v / 100;
        // A mini never fires the triple shot, so setMini has to come before init, which reads the
        // skills.
        balisteTripleHas = !mini_;
    }
    // Poison wins over magic when the player has both, as there is one bolt kind and one
    // flyerBonus_. With neither skill both stay as they were.
    if (auto poison = skillOf("balistePoison", 1)) {
        useBolts<shoots::ShootBase_ArrowPoison>();
        flyerBonus_ = *poison / 100;
    } else if (auto magic = skillOf("balisteMagic", 1)) {
        useBolts<shoots::ShootBase_ArrowMagic>();
        flyerBonus_ = *magic / 100;
    }
    pierceFactor = skillOf("balisteThrough", 0).value_or(0) / 100;
    // The first value is a percentage taken off and the second is multiplied by 30 and cut to
    // whole frames: 30 and 2.5 give a factor of 0.7 for 75 frames. Without the skill both fields
    // are 0, not 1.
    if (auto slow = skillOf("balisteSlow", 0)) {
        slowFactor = 1 - *slow / 100;
        slowFrames = static_cast<int>(skillOf("balisteSlow", 1).value_or(0) * 30);
    } else {
        slowFactor = 0;
        slowFrames = 0;
    }
    waveGain = 1 + ballistaSkillPoints() * WAVE_GAIN_PER_SKILL_POINT;
}

void ABaseShooter::init() {
    // Read before the base init, so that the triple shot values computeStats uses are in place
    // whenever the base class calls it.
    readSkills();
    AShooter::init();
    // The base init may have ended with the sprite destroyed; nothing more may be attached to it
    // then.
    if (fake() || destroyReason) return;
    setTarget(BaseShootTarget::getCurrentShared());
    if (mini_) {
        // A mini ballista fires only with a main one: no tick, no pause handling of its own.
        stopState();
        followTicks(false);
        followPause(false);
        return;
    }
    if (auto clock = lvlD()) {
        if (!onSwitch_) onSwitch_ = platform::bindListener(this, &ABaseShooter::onSwitchBaseShooters);
        ListenerMgr::gI().addListener(clock, LvlDEvent::SWITCH_ABASE_SHOOTERS, onSwitch_, LISTENER_GROUP);
    }
}

void ABaseShooter::setContent(std::shared_ptr<platform::DisplayObject> clip) {
    AShooter::setContent(std::move(clip));
    if (!content() || fake() || mini_) return;
    // Pressing a main ballista starts aiming.
    setMouseEnabled(true);
    // Made once and kept in the member, because destroy must hand the same listener back to take
    // it off.
    if (!onPress_) onPress_ = platform::bindListener(this, &ABaseShooter::startAiming);
    ListenerMgr::gI().addListenerReplace(content(), platform::MouseEvent::MOUSE_DOWN, onPress_,
                                         LISTENER_GROUP);
}

void ABaseShooter::occupyCells(int column, int row) {
    // Only the cell is stored: the ballista blocks neither building nor paths.
    auto map = mapContainer();
    // Cells are indexed column first. The inside test comes before the lookup, and a place off the
    // map records no cell.
    if (map && map->isInside(column, row))
        recordOccupiedCell(map->cells()[column][row]);
    else
        recordOccupiedCell(nullptr);
}

void ABaseShooter::launch() {
    // aimAtMarker measures from this centre, so it has to be stored before the first aiming.
    centerXYAbs = centerPoint();
    if (BaseShootTarget::getCurrent()) aimAtMarker();
}

// Null when there is no content or the content is not a clip with states; every caller checks.
std::shared_ptr<platform::MovieClip> ABaseShooter::animClip() const {
    auto* states = dynamic_cast<gfx::MCWithStates*>(content().get());
    return states ? states->getAnimClip() : nullptr;
}

// Rebuilds shotDamageFactor from damageFactor, so the wave gains multiplied in by onEndWave last
// until the next call. A damageFactor of 2, a gain factor of 1.5 and a triple value of 0.5 give
// 1.5 for each of the three bolts.
void ABaseShooter::computeStats() {
    AShooter::computeStats();
    shotDamageFactor = damageFactor * rules::MathGdrValues::ballistaDmgGainFactor();
    if (balisteTripleHas) shotDamageFactor *= balisteTripleValue;
}

void ABaseShooter::setStateDefault() {
    // A hidden ballista stays hidden whoever asks for the default state; only onSwitchBaseShooters
    // brings it back.
    if (isStateFunction(static_cast<StateFn>(&ABaseShooter::stateHidden))) return;
    if (mini_) {
        stopState();
        return;
    }
    AShooter::setStateDefault();
}

void ABaseShooter::tryAttack() {
    if (Wave::isWaveRunning()) startAttack();
}

void ABaseShooter::showIdle() {
    if (auto clip = animClip()) clip->gotoAndStop(1);
}

void ABaseShooter::doAction() {
    if (mini_) {
        tools::MyTrace::myTrace("ABaseShooter::doAction a mini ballista got a tick", 3);
        return;
    }
    AShooter::doAction();
    // After the base action, so that the others copy the frame this tick has just reached.
    syncFrames();
}

// Puts the clips of all other listed ballistas on this one's frame, which is how the minis animate
// without a tick. A shorter clip stops at its end: frame 12 on a clip of 8 frames shows frame 8.
void ABaseShooter::syncFrames() {
    auto own = animClip();
    if (!own) return;
    const int frame = own->currentFrame();
    for (const auto& b : instances()) {
        if (b.get() == this) continue;
        if (auto clip = b->animClip(); clip && clip->currentFrame() != frame)
            clip->gotoAndStop(std::min(frame, clip->totalFrames()));
    }
}

void ABaseShooter::switchPause(platform::Event& event) {
    AShooter::switchPause(event);
    const auto* lvlEvent = dynamic_cast<const LvlDEvent*>(&event);
    if (lvlEvent && !lvlEvent->flag && !mini_ && isStateFunction(&ASprite::stateDefault)) showIdle();
}

void ABaseShooter::onEndWave(platform::Event& /*event*/) {
    if (mini_ || fake()) return;
    // The gain compounds: a waveGain of 1.1 makes the damage 1.21 times as large after two waves.
    shotDamageFactor *= waveGain;
}

void ABaseShooter::onSwitchBaseShooters(platform::Event& event) {
    if (mini_ || !content()) return;
    const auto* lvlEvent = dynamic_cast<const LvlDEvent*>(&event);
    // An event of another type carries no flag and counts as a request to show.
    const bool shown = lvlEvent ? lvlEvent->flag : true;
    content()->setVisible(shown);
    if (shown) {
        // The hidden state must be replaced directly first, since setStateDefault returns at once
        // while it is set.
        if (isStateFunction(static_cast<StateFn>(&ABaseShooter::stateHidden)))
            setStateFunction(&ASprite::stateDefault);
        setStateDefault();
    } else {
        setStateHidden();
    }
    if (const auto& changed = battleState().onShownChanged) changed();
}

void ABaseShooter::fireShot() {
    ++shotCount;
    auto* rep = dynamic_cast<gfx::MCWithStates_RepShoot*>(content().get());
    // Without a muzzle point the shot leaves from the centre at angle 0. Without a marker it aims
    // 10000 units along the angle: at 90 degrees that is straight down, as y grows downwards.
    const platform::Point muzzle = rep && rep->muzzlePoint() ? *rep->muzzlePoint() : centerPoint();
    const double angle = rep && rep->muzzlePoint() ? rep->muzzleAngle() : 0;
    auto* marker = BaseShootTarget::getCurrent();
    const double tx = marker ? marker->x() : muzzle.x + 10000 * std::cos(angle * M_PI / 180);
    const double ty = marker ? marker->y() : muzzle.y + 10000 * std::sin(angle * M_PI / 180);
    fireBolt(muzzle, tx, ty, angle);
    // The side bolts ignore the marker and follow the muzzle angle, TRIPLE_SPREAD radians to
    // either side. All three bolts are handed the same rotation.
    if (balisteTripleHas) {
        const double a = angle * M_PI / 180;
        fireBolt(muzzle, muzzle.x + 10000 * std::cos(a + TRIPLE_SPREAD),
                 muzzle.y + 10000 * std::sin(a + TRIPLE_SPREAD), angle);
        fireBolt(muzzle, muzzle.x + 10000 * std::cos(a - TRIPLE_SPREAD),
                 muzzle.y + 10000 * std::sin(a - TRIPLE_SPREAD), angle);
    }
    // Minis stop here, so the loop below goes one level deep: a main ballista fires the minis, and
    // they set off nobody else.
    if (mini_) return;
    if (marker && marker->isShown()) effects::BattleSound::play("_shoot_balista");
    for (const auto& b : instances())
        if (b->mini() && b.get() != this) b->fireShot();
}

void ABaseShooter::fireBolt(const platform::Point& start, double targetX, double targetY, double rotation) {
    if (!boltClass) return;
    auto bolt = boltClass(start.x, start.y, targetX, targetY, owner(), rotation, centerXYAbs);
    if (!bolt) return;
    // Piercing, slowing and damage are set before init and launch, so the bolt has them from the
    // moment it starts. No bolt class, or a null result from it, means no shot.
    bolt->pierceFactor = pierceFactor;
    bolt->slowFactor = slowFactor;
    bolt->slowFrames = slowFrames;
    applyDamage(*bolt);
    bolt->init();
    bolt->launch(std::static_pointer_cast<ABuilding>(shared_from_this()));
}

// --- aiming ---

void ABaseShooter::startAiming() {
    if (fake() || destroyReason) return;
    // The release must be caught wherever the pointer is, so it is listened for on the stage,
    // taken from the content when ScreenInfo has none. Leaving the root counts as a release too.
    auto stage = tools::system::ScreenInfo::stage.lock();
    if (!stage && content() && content()->stage())
        stage = std::static_pointer_cast<platform::Stage>(content()->stage()->sharedFromThis());
    auto& lm = ListenerMgr::gI();
    if (!onRelease_) onRelease_ = platform::bindListener(this, &ABaseShooter::stopAiming);
    if (!onAimFrame_) onAimFrame_ = platform::bindListener(this, &ABaseShooter::onAimFrame);
    const std::string group = aimGroup();
    if (stage) {
        lm.addListenerReplace(stage, platform::MouseEvent::MOUSE_UP, onRelease_, group);
        lm.addListenerReplace(stage, platform::Event::ENTER_FRAME, onAimFrame_, group);
    }
    if (auto root = tools::system::ScreenInfo::root.lock())
        lm.addListenerReplace(root, platform::MouseEvent::ROLL_OUT, onRelease_, group);
    // stopAiming unlocks dragging only if this flag is set, so it goes together with the lock
    // below.
    battleState().aiming_ = true;
    battleState().aimingBallista_ = std::static_pointer_cast<ABaseShooter>(shared_from_this());
    auto layer = shotLayerNow();
    if (layer) layer->setMouseChildren(false);
    if (const auto& lock = battleState().setDragLocked) lock(true);
    if (auto* marker = BaseShootTarget::getCurrent()) marker->showIn(layer);
}

void ABaseShooter::onAimFrame() {
    auto* marker = BaseShootTarget::getCurrent();
    auto* layer = SpritesLayer::getCurrent();
    if (!marker || !marker->displayClip() || !layer) return;
    // Whole pixels, so the comparison below can tell that the pointer has not moved and skip
    // turning every ballista on each frame. The finger lift puts the target above the touching
    // point.
    const int px = static_cast<int>(layer->mouseX());
    const int py = static_cast<int>(layer->mouseY() - ACellSprite::fingerLift());
    auto clip = marker->displayClip();
    if (px == static_cast<int>(clip->x()) && py == static_cast<int>(clip->y())) return;
    clip->setX(px);
    clip->setY(py);
    for (const auto& b : instances()) b->aimAtMarker();
}

void ABaseShooter::aimAtMarker() {
    auto* marker = BaseShootTarget::getCurrent();
    auto box = std::dynamic_pointer_cast<platform::DisplayObjectContainer>(content());
    if (!marker || !box) return;
    const double dx = utils::Rounding::round(marker->x() - centerXYAbs.x);
    const double dy = utils::Rounding::round(marker->y() - centerXYAbs.y);
    // The angle is cut towards zero to whole degrees: an offset of (100, 100) gives 45, and (-3,
    // 1) gives 161 from 161.57. The muzzle is updated after the rotation, because fireShot takes
    // its start and angle from it.
    const double degrees = std::trunc(std::atan2(dy, dx) * 180.0 / M_PI);
    if (auto holder = box->getChildByName("mcContent")) holder->setRotation(degrees);
    if (auto* rep = dynamic_cast<gfx::MCWithStates_RepShoot*>(box.get())) rep->updateMuzzle();
}

// Reached by the release, by leaving the root and from destroy. The flag is tested before it is
// cleared, so a call without an aiming in progress does not unlock dragging.
void ABaseShooter::stopAiming() {
    auto& lm = ListenerMgr::gI();
    lm.destroyGroup(aimGroup());
    if (auto* marker = BaseShootTarget::getCurrent(); marker && marker->isShown()) marker->takeOff();
    if (auto layer = shotLayerNow()) layer->setMouseChildren(true);
    if (const auto& lock = battleState().setDragLocked; battleState().aiming_ && lock) lock(false);
    battleState().aiming_ = false;
    battleState().aimingBallista_.reset();
}

std::string ABaseShooter::toScreenData() {
    // Only a mini describes itself; a main ballista gives an empty string.
    return mini_ ? AShooter::toScreenData() : std::string();
}

void ABaseShooter::destroy(DestroyReason reason) {
    if (destroyReason) return;
    // Erasing from the list below may drop the last other reference, so this one keeps the object
    // alive to the end of the method.
    auto keep = shared_from_this();
    if (mini_ && counted_ && !fake()) {
        battleState().miniCount_ = std::max(0, battleState().miniCount_ - 1);
        counted_ = false;
    }
    if (battleState().firstInstance_.lock().get() == this) battleState().firstInstance_.reset();
    std::erase_if(battleState().instances_,
                  [this](const std::shared_ptr<ABaseShooter>& b) { return b.get() == this; });
    auto& lm = ListenerMgr::gI();
    // The listeners go before the base destroy, while the content and the clock can still be asked
    // for.
    if (onPress_ && content())
        lm.removeListener(content(), platform::MouseEvent::MOUSE_DOWN, onPress_, LISTENER_GROUP);
    if (onSwitch_)
        if (auto clock = lvlD())
            lm.removeListener(clock, LvlDEvent::SWITCH_ABASE_SHOOTERS, onSwitch_, LISTENER_GROUP);
    // Otherwise the stage would go on calling the aiming listeners of a destroyed ballista.
    if (battleState().aimingBallista_.lock().get() == this) stopAiming();
    AShooter::destroy(reason);
}

// --- creators ---

std::shared_ptr<ABaseShooter> ABaseShooter::addMini(int column, int row,
                                                    const std::shared_ptr<lvld::APlayer>& owner) {
    auto made = std::dynamic_pointer_cast<ABaseShooter>(SpriteFactory::make(
        rules::SpritesData::className("BaseShooterL1_Rot"),
        std::string(rules::SpritesData::UNIT_SYMBOL_PREFIX) + "BaseShooter1Mini", column, row, owner, false));
    if (!made) return nullptr;
    // Before init, which decides by this mark whether the ballista ticks, listens to the clock and
    // may fire triple shots.
    made->setMini(true);
    made->init();
    made->launch();
    return made;
}

std::shared_ptr<ABaseShooter> ABaseShooter::miniAt(int column, int row) {
    for (const auto& b : instances())
        if (b->mini() && b->cellI() == column && b->cellJ() == row) return b;
    return nullptr;
}

void ABaseShooter::placeBaseShooters(MapContainer& map, const std::vector<GridPoint>& cells,
                                     bool /*authoredPlace*/) {
    auto* clock = ALvlD::getCurrent();
    const auto player = clock ? clock->currentPlayer() : nullptr;
    // The marker must exist before the ballistas: init takes it as their target and launch turns
    // them to it. It starts mid-map, at cell (10, 8) on a 20 by 16 grid, and an existing marker is
    // kept where it is.
    if (!BaseShootTarget::getCurrent()) {
        auto marker = ASprite::make<BaseShootTarget>(BaseShootTarget::ART, 0, 0, nullptr, false);
        marker->init();
        marker->setCell(utils::Rounding::roundInt(map.gridSize().x / 2.0),
                        utils::Rounding::roundInt(map.gridSize().y / 2.0));
    }
    for (const GridPoint& c : cells) {
        auto made = std::dynamic_pointer_cast<ABaseShooter>(SpriteFactory::make(
            rules::SpritesData::className("BaseShooterL1_Rot"),
            std::string(rules::SpritesData::UNIT_SYMBOL_PREFIX) + "BaseShooter1", c.x, c.y, player, false));
        // A cell whose ballista could not be made is passed over, and the remaining cells are
        // still filled.
        if (!made) continue;
        made->init();
        made->launch();
    }
}

}  // namespace brast::lvld::sprites::ballista

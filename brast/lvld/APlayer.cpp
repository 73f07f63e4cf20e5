/*
 * Holds a player's resources, progress, skills, equipment and owned sprites, and keeps their
 * bookkeeping consistent. Costs, gains and the cheat event all run through changeResources, which
 * checks both sums, lets applyResources store them and adjust the match spending, then calls the
 * onResourcesChanged hook; resetResources stores directly and leaves the match alone. Tower prices
 * and sprite lookups walk one shared list of weak links and pass over dead entries. destroy()
 * undoes what the constructor set up and leaves skills and equipment null, so code that may run
 * later has to test for that.
 */
#include "brast/lvld/APlayer.hpp"

#include "brast/equip/EquipMgr.hpp"
#include "brast/lvld/PlayerEquipHost.hpp"
#include "brast/lvld/sprites/ABuilding.hpp"
#include "brast/lvld/sprites/ASprite.hpp"
#include "brast/rules/MatchSpending.hpp"
#include "brast/rules/MathGdrValues.hpp"
#include "brast/rules/PlayerSkills.hpp"
#include "brast/rules/SkillValues.hpp"
#include "brast/rules/SpritesData.hpp"
#include "db/ASkillsRow.hpp"
#include "i18n/I18n.hpp"
#include "tools/GlobalEventBus.hpp"
#include "tools/ListenerMgr.hpp"
#include "tools/events/CheatEvent.hpp"
#include "utils/Saturating.hpp"

#include <algorithm>
#include <limits>
#include <stdexcept>

namespace brast::lvld {

namespace {
// Adding and removing the cheat listener must name the same group, so every such call here uses
// this constant.
constexpr std::string_view kGroup = "APlayer";

}  // namespace

// addXp uses one index for this table and SPELL_UNLOCK_LEVELS, so both must keep the same order
// and length: entry 1 belongs to level 8. The entries hold text keys, which are translated when a
// popup opens.
const std::array<APlayer::SpellUnlockHint, 3>& APlayer::spellUnlockHints() {
    static const std::array<SpellUnlockHint, 3> hints{{
        {"com.quorl.brast.lvld.tutorial.parseid.PopupTutoUnlockFireball", "_POPUP_UNLOCK_FIREBALL_TEXT",
         "_POPUP_UNLOCK_FIREBALL_TITLE"},
        {"com.quorl.brast.lvld.tutorial.parseid.PopupTutoUnlockFreeze", "_POPUP_UNLOCK_FREEZE_TEXT",
         "_POPUP_UNLOCK_FREEZE_TITLE"},
        {"com.quorl.brast.lvld.tutorial.parseid.PopupTutoUnlockBerserk", "_POPUP_UNLOCK_BERSERK_TEXT",
         "_POPUP_UNLOCK_BERSERK_TITLE"},
    }};
    return hints;
}

APlayer::APlayer(std::string name, std::int64_t id) : name_(std::move(name)), id_(id) {
    // The listener lives as long as the record and is taken off in destroy() (also from the destructor),
    // so the plain pointer it holds never outlives the record.
    cheatListener_ = platform::makeListener([this](platform::Event& e) { onCheatAddResources(e); });
    tools::ListenerMgr::gI().addListenerReplace(
        tools::GlobalEventBus::gI(), tools::events::CheatEvent::ADD_RESOURCES, cheatListener_, kGroup);
    // The equipment manager is given a plain pointer to the host, so the host is made first. It is
    // also declared before the manager, which makes it the later of the two to be freed.
    equipHost_ = std::make_unique<PlayerEquipHost>(*this);
    equipment_ = std::make_unique<equip::EquipMgr>(equipHost_.get());
    try {
        skills_ = rules::PlayerSkills::make();
    } catch (...) {
        // The destructor does not run for an object whose constructor threw, so the registration
        // has to be undone here; otherwise the bus would keep a listener that captures a dead
        // record.
        tools::ListenerMgr::gI().removeListener(
            tools::GlobalEventBus::gI(), tools::events::CheatEvent::ADD_RESOURCES, cheatListener_, kGroup);
        throw;
    }
}

APlayer::~APlayer() {
    destroy();
}

// The level is worked out again from the whole total, not from the amount, so one large gain can
// cross several levels. Going from 2 to 8 gives 6 points and opens the hints for 3 and 8, but not
// 12. This base version ignores notify.
bool APlayer::addXp(std::int32_t amount, bool notify) {
    (void)notify;
    if (amount < 0) return false;
    xpTotal_ = utils::Saturating::add(xpTotal_, amount);
    const std::int32_t old = level_;
    level_ = rules::MathGdrValues::getLevelForXp(xpTotal_, level_);
    if (level_ != old) {
        if (skills_) skills_->addPoints(level_ - old, false);
        for (std::size_t i = 0; i < SPELL_UNLOCK_LEVELS.size(); ++i) {
            // Testing the old level as well keeps a hint from opening again on later level-ups:
            // from 8 to 9, the threshold 8 fails the second test.
            if (level_ >= SPELL_UNLOCK_LEVELS[i] && old < SPELL_UNLOCK_LEVELS[i] && openHintPopup) {
                const auto& h = spellUnlockHints()[i];
                openHintPopup(h.symbol, i18n::I18n::tr(h.textKey), i18n::I18n::tr(h.titleKey));
            }
        }
    }
    return true;
}

void APlayer::resetSkills(bool refund, bool save) {
    std::int64_t points = 0;
    if (skills_) {
        // The total must be read before destroy(), and the old skills must be gone before make()
        // runs, because they are a single instance.
        if (refund) points = skills_->totalPoints();
        skills_->destroy();
        skills_.reset();
    }
    skills_ = rules::PlayerSkills::make();
    skills_->initFromRow(db::ASkillsRow());
    if (points != 0) skills_->addPoints(points, save);
    // When points are refunded, addPoints receives the save flag. With nothing to refund that call
    // is skipped, so the empty skills are saved directly.
    if (save && points == 0) skills_->save();
}

int APlayer::countBuildingsForPrice(int levelIndex, const std::string& kindClass) const {
    int n = 0;
    for (const auto& link : sprites_) {
        auto sprite = link.sprite.lock();
        if (!sprite) continue;
        const auto* building = dynamic_cast<const lvld::sprites::ABuilding*>(sprite.get());
        // A higher building also counts towards lower levels: with own buildings at levels 0, 1
        // and 2, levelIndex 1 gives 2.
        if (!building || !building->countsForPrice || building->level < levelIndex) continue;
        if (sprite->isInstanceOfClass(kindClass)) ++n;
    }
    return n;
}

// Nothing is rounded here. With a base of 100, a growth of 0.1 and two matching buildings, next is
// 120 and was is 110; with none, next is 100 and was is 90.
APlayer::PriceGrowth APlayer::getTowerPrice(std::int32_t baseWood, int levelIndex,
                                            const std::string& kindClass) const {
    const double b = baseWood;
    const double n = countBuildingsForPrice(levelIndex, kindClass);
    const double g = rules::SpritesData::TOWER_PRICE_GROWTH;
    return PriceGrowth{b + (n * g) * b, b + ((n - 1) * g) * b};
}

std::shared_ptr<APlayer::ASprite> APlayer::getNthSpriteOfClass(const std::string& className, int n) const {
    if (n < 0) return nullptr;
    int k = 0;
    for (const auto& link : sprites_) {
        auto sprite = link.sprite.lock();
        if (!sprite || !sprite->isInstanceOfClass(className)) continue;
        // k counts living matches alone, so the same n can name a different sprite once an earlier
        // match has gone.
        if (k == n) return sprite;
        ++k;
    }
    return nullptr;
}

void APlayer::dropExpired() {
    std::erase_if(sprites_, [](const SpriteLink& l) { return l.sprite.expired(); });
}

void APlayer::addSprite(const std::shared_ptr<ASprite>& sprite) {
    if (!sprite) throw std::invalid_argument("APlayer::addSprite no sprite");
    // Expired links go first because a new sprite may be allocated at the address of a freed one;
    // the stale entry would then make it look already registered.
    dropExpired();
    for (const auto& l : sprites_)
        if (l.address == sprite.get()) throw std::logic_error("already registered");
    sprites_.push_back(SpriteLink{sprite.get(), sprite});
}

// The match is by address, so it also works when the weak link has already expired. For the same
// reason the entry is erased before dropExpired() runs: sweeping first could remove it and make
// the search throw.
void APlayer::removeSprite(const ASprite& sprite) {
    auto it = std::find_if(sprites_.begin(), sprites_.end(),
                           [&](const SpriteLink& l) { return l.address == &sprite; });
    if (it == sprites_.end()) throw std::logic_error("not registered");
    sprites_.erase(it);
    dropExpired();
}

std::vector<std::shared_ptr<APlayer::ASprite>> APlayer::sprites() const {
    std::vector<std::shared_ptr<ASprite>> out;
    out.reserve(sprites_.size());
    for (const auto& l : sprites_)
        if (auto s = l.sprite.lock()) out.push_back(std::move(s));
    return out;
}

void APlayer::changeResources(std::int32_t dWood, std::int32_t dIron, bool refreshPrices,
                              std::string_view reason) {
    // The sums are taken in 64 bits so that they cannot wrap before the checks. Holding 5000 wood,
    // a change of -6000 gives -1000 and throws; both parts are checked before either is stored, so
    // a shortage of iron leaves the wood untouched too.
    const std::int64_t wood = std::int64_t{wood_} + dWood;
    const std::int64_t iron = std::int64_t{iron_} + dIron;
    // A change that would leave a part below 0 is refused before anything moves.
    if (wood < 0)
        throw std::runtime_error("Error : Player::changeResources " + toString() + " wood <0 " +
                                 std::to_string(wood) + "  (" + std::to_string(dWood) + ", " +
                                 std::to_string(dIron) + ")");
    if (iron < 0)
        throw std::runtime_error("Error : Player::changeResources " + toString() + " iron <0 " +
                                 std::to_string(iron) + "  (" + std::to_string(dWood) + ", " +
                                 std::to_string(dIron) + ")");
    applyResources(wood, iron, dWood, reason);
    onResourcesChanged(refreshPrices);
}

void APlayer::applyResources(std::int64_t wood, std::int64_t iron, std::int32_t dWood,
                             std::string_view reason) {
    wood_ = utils::Saturating::clampTo<std::int32_t>(wood);
    iron_ = utils::Saturating::clampTo<std::int32_t>(iron);
    if (auto m = match_.lock()) {
        if (reason == "def")
            m->setDefenceSpent(std::int64_t{m->defenceSpent()} - dWood);
        else if (reason == "atk")
            m->setAttackSpent(std::int64_t{m->attackSpent()} - dWood);
        else
            m->updateBalanceBar();
    }
}

// A cost of 300 wood and 20 iron becomes a change of -300 and -20. Paying more than the player
// holds throws from changeResources, so callers can ask canPayCost first.
void APlayer::changeResourcesCost(const rules::Cost& cost, std::string_view reason, bool pay,
                                  bool refreshPrices) {
    if (pay) {
        // -INT32_MIN does not fit a part: paying it gives the largest gain a part can hold.
        const auto neg = [](std::int32_t v) {
            return v == std::numeric_limits<std::int32_t>::min() ? std::numeric_limits<std::int32_t>::max()
                                                                 : -v;
        };
        changeResources(neg(cost.wood()), neg(cost.iron()), refreshPrices, reason);
    } else {
        changeResources(cost.wood(), cost.iron(), refreshPrices, reason);
    }
}

void APlayer::resetResources(std::int32_t wood, std::int32_t iron, bool refreshPrices) {
    if (wood < 0 || iron < 0)
        throw std::invalid_argument("APlayer::resetResources " + toString() + " below 0 (" +
                                    std::to_string(wood) + ", " + std::to_string(iron) + ")");
    wood_ = wood;
    iron_ = iron;
    onResourcesChanged(refreshPrices);
}

void APlayer::onCheatAddResources(platform::Event& e) {
    const auto* cheat = dynamic_cast<const tools::events::CheatEvent*>(&e);
    if (!cheat) return;
    // The empty reason keeps the cheat out of the defence and attack spending; in a match it just
    // updates the balance bar.
    changeResources(cheat->value, 0, false, "");
}

std::optional<double> APlayer::skillValue(const APlayer* player, std::string_view skill, int which) {
    return rules::SkillValues::ofSkills(player ? player->skills() : nullptr, skill, which);
}

void APlayer::destroyAllASprites() {
    // Destroying a sprite clears its owner, which unregisters it; a sprite that does not unregister is
    // dropped here so that the loop always ends.
    while (!sprites_.empty()) {
        // The locked pointer is held until the end of the pass, so the sprite's address cannot be
        // reused before the comparison below. The loop takes the front each time because
        // destroying a sprite changes the list.
        auto sprite = sprites_.front().sprite.lock();
        const ASprite* address = sprites_.front().address;
        if (sprite) sprite->destroy(lvld::sprites::DestroyReason::Cleared);
        if (!sprites_.empty() && sprites_.front().address == address) sprites_.erase(sprites_.begin());
    }
}

// Each part is tested and then reset, which makes a second call do nothing. Called from the
// destructor, this runs the APlayer version even for a subclass, so a subclass must release its
// own parts itself.
void APlayer::destroy() {
    sprites_.clear();
    if (skills_) {
        skills_->destroy();
        skills_.reset();
    }
    if (equipment_) {
        equipment_->destroy();
        equipment_.reset();
    }
    if (cheatListener_) {
        tools::ListenerMgr::gI().removeListener(
            tools::GlobalEventBus::gI(), tools::events::CheatEvent::ADD_RESOURCES, cheatListener_, kGroup);
        cheatListener_.reset();
    }
}

std::string APlayer::toString() const {
    return "[APlayer " + name_ + " #" + std::to_string(id_) + "]";
}

}  // namespace brast::lvld

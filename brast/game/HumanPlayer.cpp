/*
 * Joins two records of one person: the battle's player and the save slot's. Level and experience
 * live in the battle record and are copied to the slot by syncProgress() after each gain, while
 * onSlotRowLoaded() carries them the other way when a slot is loaded. Map results, path previews
 * and monster kills are kept in JSON objects keyed by map name or monster kind and read through
 * countOf(). screenDataOf() gathers the state of a running map for the saved game.
 */
#include "brast/game/HumanPlayer.hpp"

#include "brast/equip/EquipMgr.hpp"

#include "brast/game/IngameHud.hpp"
#include "brast/game/MapsCatalog.hpp"
#include "brast/lvld/sprites/ABuilding.hpp"
#include "brast/lvld/sprites/TowerMenuLink.hpp"
#include "brast/rules/MathGdrValues.hpp"
#include "brast/rules/PlayerSkills.hpp"
#include "db/GlobalSQLData.hpp"
#include "i18n/I18n.hpp"
#include "platform/events/ErrorLog.hpp"
#include "tools/GlobalEventBus.hpp"
#include "tools/events/ChestItemEvent.hpp"
#include "utils/Saturating.hpp"

#include <algorithm>

namespace brast::game {

namespace {
// Normal and hardcore results share one object under different keys: "Map_6" and "Map_6_h".
std::string resultKey(const std::string& mapName, bool hardcore) {
    return hardcore ? mapName + HumanPlayer::HARDCORE_SUFFIX : mapName;
}
// A missing key or a value that is no integer reads as 0, so callers can add to the result without
// a check.
std::int64_t countOf(const db::SlotPlayer::Json& obj, const std::string& key) {
    auto it = obj.find(key);
    return it != obj.end() && it->is_number_integer() ? it->get<std::int64_t>() : 0;
}
}  // namespace

HumanPlayer::HumanPlayer(std::string name, std::int64_t id) : lvld::APlayer(std::move(name), id) {
    syncProgress();
}

HumanPlayer::~HumanPlayer() = default;

// Once the player has live skills, the slot works on their data; until then it uses its own copy.
// slotEquipment() follows the same rule.
db::SlotSkills& HumanPlayer::slotSkills() {
    return skills() ? skills()->slotData() : db::SlotPlayer::slotSkills();
}

db::SlotEquipment& HumanPlayer::slotEquipment() {
    return equipment() ? static_cast<db::SlotEquipment&>(*equipment()) : db::SlotPlayer::slotEquipment();
}

// The slot's 64-bit values are clamped, not cut, to the battle record's 32 bits: 3,000,000,000
// becomes 2,147,483,647. A row with no name gives the text "null".
void HumanPlayer::onSlotRowLoaded() {
    setProgress(utils::Saturating::clampTo<std::int32_t>(db::SlotPlayer::level),
                utils::Saturating::clampTo<std::int32_t>(db::SlotPlayer::xpTotal));
    setName(db::SlotPlayer::name.value_or("null"));
}

void HumanPlayer::syncProgress() {
    db::SlotPlayer::level = lvld::APlayer::level();
    db::SlotPlayer::xpTotal = lvld::APlayer::xpTotal();
}

void HumanPlayer::setLogin(const std::string& login, const std::string& password) {
    setName(login);
    db::SlotPlayer::name = login;
    pwd = password;
}

void HumanPlayer::setMapReached(std::int64_t n) {
    mapReached = std::clamp<std::int64_t>(n, 0, MapsCatalog::NB_MAPS);
}

void HumanPlayer::addXpBonus(int category, std::int64_t n) {
    if (category < 0 || category > 2) return;
    auto& q = xpBonusQty[static_cast<std::size_t>(category)];
    // A negative n takes bonuses away but stops at 0: 2 with n = -5 leaves 0.
    q = std::max<std::int64_t>(0, q + n);
}

bool HumanPlayer::hasAnyXBBonusAvailable() const {
    return std::any_of(xpBonusQty.begin(), xpBonusQty.end(), [](std::int64_t q) { return q > 0; });
}

std::int64_t HumanPlayer::useCItem(const std::string& kind) {
    useConsumable(kind);
    return getConsumableQty(kind);
}

void HumanPlayer::addCItem(const std::string& kind, std::int64_t n) {
    addConsumable(kind, n);
    // Sent after the addition, so that listeners are told of a change already made.
    tools::events::ChestItemEvent e(tools::events::ChestItemEvent::UPDATE_VALUE, kind);
    tools::GlobalEventBus::gI()->dispatchEvent(e);
}

void HumanPlayer::updateMapReached(const std::string& mapId) {
    const int p = MapsCatalog::getMapIndex(mapId);
    // Winning the map at index 4 with mapReached 4 gives 5; winning index 2 again changes nothing,
    // nor does a map with no index (-1).
    if (p != -1 && p >= mapReached) mapReached = p + 1;
}

void HumanPlayer::addMapDone(const std::string& mapName, bool hardcore) {
    const std::string key = resultKey(mapName, hardcore);
    mapsDone[key] = countOf(mapsDone, key) + 1;
}

std::int64_t HumanPlayer::mapsDoneCount(const std::string& mapName, bool hardcore) const {
    return countOf(mapsDone, resultKey(mapName, hardcore));
}

void HumanPlayer::updateFreeShowpaths(const std::string& mapName, bool hardcore, std::int64_t waves) {
    const std::string key = resultKey(mapName, hardcore);
    // Keeps the highest wave count reached. The contains check lets a first result of 0 be entered
    // too, which the comparison alone would pass over.
    if (!freeShowpaths.contains(key) || countOf(freeShowpaths, key) < waves) freeShowpaths[key] = waves;
}

std::int64_t HumanPlayer::freeShowpathsOf(const std::string& mapName) const {
    return countOf(freeShowpaths, mapName);
}

// An entry made by addMonsterKilled() also counts as seen, so this has to be called before the
// first kill is counted to return true.
bool HumanPlayer::registerMonsterSeen(const std::string& kind) {
    if (monstersKilled.contains(kind)) return false;
    monstersKilled[kind] = 0;
    return true;
}

void HumanPlayer::addMonsterKilled(const std::string& kind) {
    monstersKilled[kind] = countOf(monstersKilled, kind) + 1;
}

std::int64_t HumanPlayer::xpCap() {
    return rules::MathGdrValues::xpTotalForLeveling(rules::MathGdrValues::MAX_LEVEL_BEFORE_CAMPAIGN_END);
}

bool HumanPlayer::isXpCapped(std::int64_t xp) const {
    // Landing exactly on the cap already counts as capped. The sum is made in 64 bits so that a
    // large total cannot overflow.
    return mapReached < MapsCatalog::NB_MAPS && std::int64_t{lvld::APlayer::xpTotal()} + xp >= xpCap();
}

// Sends calls made through the base class into the capped version as well.
bool HumanPlayer::addXp(std::int32_t amount, bool notify) {
    return addXp(amount, notify, false);
}

bool HumanPlayer::addXp(std::int32_t amount, bool showPopup, bool force) {
    bool whole = true;
    if (!force && isXpCapped(amount)) {
        whole = false;
        // Stops one point short of the cap. With a cap of 1000 and a total of 950, a gain of 80 is
        // cut to 49, giving 999; the next gain is cut to 0. The max keeps a total already past the
        // cap, as after a forced gain, from being lowered.
        amount = static_cast<std::int32_t>(std::max<std::int64_t>(0, xpCap() - lvld::APlayer::xpTotal() - 1));
        if (showPopup && openInfoPopup)
            openInfoPopup(i18n::I18n::replaceFirst(
                i18n::I18n::tr(NEED_WIN_NORMAL_KEY), "$X",
                std::to_string(rules::MathGdrValues::MAX_LEVEL_BEFORE_CAMPAIGN_END)));
    }
    const bool added = lvld::APlayer::addXp(amount, showPopup);
    syncProgress();
    // True only if nothing was cut off and the base class reports the gain as added.
    return whole && added;
}

ScreenData HumanPlayer::screenDataOf(const lvld::APlayer& player, const MapState& map) {
    ScreenData d;
    d.lives = player.livesLeft;
    d.mapName = map.mapName;
    // currentWave counts from 0 and the saved number from 1: after the first wave (0) it is 2, and
    // before any launch (-1) it is 1.
    d.nextWave = map.currentWave + 2;
    d.hardcore = map.hardcore;
    d.gold = player.wood();
    d.cooldowns = map.cooldowns;
    d.moves = map.moves;
    d.time = map.time.value_or(ScreenData::nowSeconds());
    for (const auto& sprite : player.sprites()) {
        if (sprite->fake() || !dynamic_cast<const lvld::sprites::ABuilding*>(sprite.get())) continue;
        const std::string record = sprite->toScreenData();
        if (record.empty()) continue;
        std::string error;
        auto parsed = ScreenData::parseRecord(record, error);
        // A building whose record cannot be parsed is reported and skipped, so the remaining ones
        // still get into the saved game.
        if (!parsed) {
            platform::ErrorLog::report("HumanPlayer::toScreenData",
                                       "a building is left out (" + record + "): " + error);
            continue;
        }
        d.records.push_back(std::move(*parsed));
    }
    d.kills = map.kills;
    return d;
}

std::string HumanPlayer::toString() const {
    return "[HumanPlayer " + name() + " #" + std::to_string(id()) + "]";
}

void HumanPlayer::onResourcesChanged(bool refreshPrices) {
    // The HUD, the hook and the tower menu are each optional and told independently; the price
    // flag goes to the first two only.
    if (auto* hud = IngameHud::gI()) hud->updateResources(*this, refreshPrices);
    if (refreshHud) refreshHud(*this, refreshPrices);
    if (lvld::sprites::TowerMenuLink::get().refreshAffordability)
        lvld::sprites::TowerMenuLink::get().refreshAffordability();
}

}  // namespace brast::game

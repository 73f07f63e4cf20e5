/*
 * Keeps the monster kinds of a match, their unlocks and the list of the coming wave. Purchases
 * check the gold they are given and return a cost, without touching the gold themselves, so the
 * caller must deduct the result. Each kind's qty and the list of names describe the same wave and
 * have to change together, which addOne and removeOne ensure. Unit prices follow qty, while unlock
 * prices follow the kinds already unlocked.
 */
#include "brast/multiplayer/AttackData.hpp"

#include "tools/Assert.hpp"
#include "utils/ToolsFP11.hpp"

#include <algorithm>

namespace brast::multiplayer {

AttackData::AttackData() {
    types_ = {
        {"SkullRed", 15, -1, 0, false, true, 2},
        {"Skeleton1Leg", 25, 200, 80, false, false, 0},
        {"SkullVelo", 35, 310, 80, false, false, 0},
        {"SkullBlue", 35, 310, 80, false, false, 0},
        {"Skeleton", 45, 430, 100, false, false, 0},
        {"Golem", 55, 570, 120, false, false, 0},
        {"SkeletonFire", 75, 820, 160, false, false, 0},
        {"GolemOutline", 95, 1100, 200, false, false, 0},
        {"Snake", 120, 1100, 200, false, false, 0},
        {"FlyingBat", 120, 1100, 200, true, false, 0},
        {"BadBarbarian", 125, 1550, 270, false, false, 0},
        {"Minotaur", 185, 2450, 450, false, false, 0},
        {"Dragon", 540, 5000, 800, true, false, 0},
        {"BossSpider", 2000, 7700, 1000, false, false, 0},
        {"BossTroll", 2900, 10900, 1200, false, false, 0},
        {"BossSkeleton", 3500, 12800, 1400, false, false, 0},
    };
    updateUnlockPrices();
    resetNextWave();
}

AttackMonsterType& AttackData::type(const std::string& name) {
    auto it = std::find_if(types_.begin(), types_.end(), [&](const auto& t) { return t.name == name; });
    if (it == types_.end()) {
        tools::Assert::raise("AttackData::type unknown " + name, 1);
        // Gives the caller a valid reference even for an unknown name; this relies on the table
        // not being empty.
        return types_.front();
    }
    return *it;
}

void AttackData::resetNextWave() {
    // Unlocks and their prices survive the reset. The list and the quantities are cleared
    // together, then free monsters are added back first.
    sentNames_.clear();
    for (auto& t : types_) {
        t.qty = 0;
        for (int i = 0; i < t.freeCount; ++i) addOne(t);
        if (t.qty != t.freeCount)
            tools::Assert::raise("AttackData::resetNextWave free count of " + t.name, 2);
    }
}

void AttackData::addOne(AttackMonsterType& type) {
    sentNames_.push_back(type.name);
    ++type.qty;
}

void AttackData::removeOne(AttackMonsterType& type) {
    auto it = std::find(sentNames_.rbegin(), sentNames_.rend(), type.name);
    if (it == sentNames_.rend()) {
        tools::Assert::raise("AttackData::removeOne none of " + type.name, 2);
        return;
    }
    // Removes the last entry of that name, leaving the earlier ones in place. The base of a
    // reverse iterator points one element further on, hence the step before converting.
    sentNames_.erase(std::next(it).base());
    --type.qty;
}

void AttackData::unlock(AttackMonsterType& type) {
    type.unlocked = true;
    updateUnlockPrices();
}

void AttackData::updateUnlockPrices() {
    int unlockedSum = 0;
    for (const auto& t : types_)
        if (t.unlocked) unlockedSum += t.minUnlockPrice;
    // Each unlock lowers the other prices by its own minimum, down to their floor: once
    // Skeleton1Leg is unlocked, SkullVelo costs 310 - 80 = 230.
    for (auto& t : types_) t.unlockPrice = std::max(t.minUnlockPrice, t.baseUnlockPrice - unlockedSum);
}

int AttackData::buyUnlock(AttackMonsterType& type, int gold) {
    if (type.unlocked || gold < type.unlockPrice) return 0;
    // Read before unlocking, which recomputes this kind's price as well: Skeleton1Leg costs 200
    // but shows 120 afterwards.
    const int price = type.unlockPrice;
    unlock(type);
    return price;
}

int AttackData::buyOne(AttackMonsterType& type, int gold, bool flyingAllowed) {
    if (!type.unlocked || (type.flying && !flyingAllowed)) return 0;
    // Taken before addOne raises it: the first paid SkullRed costs 15, the next 15 * 1.15 = 17.25,
    // truncated to 17.
    const int price = type.currentUnitPrice();
    if (gold < price) return 0;
    addOne(type);
    return price;
}

int AttackData::giveBackOne(AttackMonsterType& type) {
    if (type.qty <= type.freeCount) return 0;
    removeOne(type);
    // With qty already lowered, the current price is again the one paid for the monster removed.
    // Free monsters never get this far.
    return -type.currentUnitPrice();
}

std::string AttackData::waveText(int bonusLevel) const {
    std::string out;
    for (const auto& n : sentNames_) {
        if (!out.empty()) out += ",";
        out += n + "$l" + std::to_string(bonusLevel) + "$d50";
    }
    return out;
}

std::string AttackData::compressedWaveText(int bonusLevel) const {
    return utils::ToolsFP11::compressStringToString64(waveText(bonusLevel));
}

}  // namespace brast::multiplayer

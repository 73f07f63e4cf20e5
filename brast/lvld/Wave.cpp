/*
 * Holds the monsters of one wave with their entry ticks and runs the wave from launch to end.
 * Monsters are made in advance, singly, from authored lists, from multi-wave text or by a default
 * fill, and preparePaths computes the paths they share. After launch, onTick brings them in as
 * their ticks come, and the destroyed event of each one is counted until the last leads to
 * endOfWave. One index walks the spawn list, so the list must be in ascending tick order before
 * launch.
 */
#include "brast/lvld/Wave.hpp"

#include "brast/lvld/Battle.hpp"

#include "brast/lvld/ALvlD.hpp"
#include "brast/lvld/APlayer.hpp"
#include "brast/lvld/MapContainer.hpp"
#include "brast/lvld/MultiWaveText.hpp"
#include "brast/lvld/WavePackageLoader.hpp"
#include "brast/lvld/sprites/ASpriteEvent.hpp"
#include "brast/lvld/sprites/SpriteFactory.hpp"
#include "brast/lvld/sprites/monsters/AMonster.hpp"
#include "brast/lvld/sprites/monsters/AMonsterFlying.hpp"
#include "brast/lvld/sprites/monsters/MonsterHost.hpp"
#include "brast/parseid/SymbolCatalogue.hpp"
#include "brast/rules/MathGdrValues.hpp"
#include "brast/rules/MonsterKindTable.hpp"
#include "utils/Rounding.hpp"

#include "tools/Assert.hpp"
#include "tools/GlobalEventBus.hpp"
#include "tools/ListenerMgr.hpp"
#include "tools/events/LvlDEvent.hpp"

#include <algorithm>
#include <cmath>
#include <stdexcept>

namespace brast::lvld {

Wave::BattleState& Wave::battleState() {
    return Battle::runningPartOrBlank<BattleState>();
}

using sprites::monsters::AMonster;

namespace {

std::string kindOfClass(const std::string& monsterClass) {
    const std::string_view prefix = Wave::MONSTER_CLASS_PREFIX;
    // Searching backwards from position 0 can only match at the very beginning, so this is a
    // starts-with test. A name without the prefix comes back unchanged.
    return monsterClass.rfind(prefix, 0) == 0 ? monsterClass.substr(prefix.size()) : monsterClass;
}

// Flyers and bosses only enter at starts that let flyers in.
bool needsFlyingStart(const std::string& kind) {
    const auto v = rules::MonsterKindTable::values(kind);
    return (v && v->flying) || kind.rfind("Boss", 0) == 0;
}

std::shared_ptr<AMonster> makeMonster(const std::string& monsterClass, int column, int row) {
    // When the replaceable factory is set, its answer is final: a null from it does not fall
    // through to the sprite factory.
    if (Wave::monsterFactory) return Wave::monsterFactory(monsterClass, column, row);
    if (!sprites::SpriteFactory::has(monsterClass)) return nullptr;
    return std::dynamic_pointer_cast<AMonster>(
        sprites::SpriteFactory::make(monsterClass, "", column, row, nullptr, false));
}

}  // namespace

const std::map<std::string, std::string>& Wave::getMonsterPackages() {
    static const std::map<std::string, std::string> table = [] {
        std::map<std::string, std::string> t;
        const std::pair<const char*, const char*> rows[] = {
            {"Skull", "mons_skull"},
            {"SkullBlue", "mons_skullblue"},
            {"SkullVelo", "mons_skullvelo"},
            {"Golem", "mons_golem"},
            {"GolemOutline", "mons_golemcontour"},
            {"Skeleton", "mons_skeleton"},
            {"Skeleton1Leg", "mons_skeleton"},
            {"SkullRed", "mons_skullred"},
            {"BadBarbarian", "mons_barbare"},
            {"SkeletonFire", "mons_skeletonfire"},
            {"Minotaur", "mons_minotaur"},
            {"FlyingBat", "mons_flyingbat"},
            {"Dragon", "mons_dragon"},
            {"BossSpider", "mons_bossspider"},
            {"BossTroll", "mons_bosstroll"},
            {"Snake", "mons_snake"},
            {"BossSkeleton", "mons_bossskeleton"},
        };
        for (const auto& [kind, package] : rows) t[std::string(MONSTER_CLASS_PREFIX) + kind] = package;
        return t;
    }();
    return table;
}

void Wave::addPackageOf(const std::string& monsterClass, std::set<std::string>& packages) {
    const auto& table = getMonsterPackages();
    if (const auto it = table.find(monsterClass); it != table.end()) packages.insert(it->second);
    // The table holds one package per class, so the second package of this class is added by hand.
    if (monsterClass == std::string(MONSTER_CLASS_PREFIX) + "BossSkeleton") packages.insert("mons_skeleton");
}

const std::vector<std::string>& Wave::sendableKinds() {
    return parseid::SymbolCatalogue::waveMarkerKinds();
}

// Every listener the wave adds carries this group tag, which lets destroy and the destructor
// remove them all together.
Wave::Wave(int waveNumber, int monsterLevel)
    : waveNumber_(waveNumber),
      monsterLevel_(monsterLevel),
      groupTag_(rules::BattleParts::groupOfRunning("Wave_" + std::to_string(waveNumber))) {}

Wave::~Wave() {
    unsubscribeTicks();
    tools::ListenerMgr::gI().destroyGroup(groupTag_);
}

MapContainer* Wave::map() const {
    return MapContainer::getCurrent();
}

// The bonus raises only the level, not the factor: monster level 20 with bonus 5 gives level 25
// and 1.0 + 20 / 100.0 = 1.2.
std::shared_ptr<AMonster> Wave::addMonster(const std::string& monsterClass, int startIndex,
                                           std::int32_t startTick, int levelBonus) {
    MapContainer* m = map();
    if (m == nullptr || m->getMonsterStartsLength() == 0) {
        tools::Assert::raise("Wave::addMonster no map with starts", 1);
        return nullptr;
    }
    if (startIndex < -1 || startIndex >= m->getMonsterStartsLength()) {
        tools::Assert::raise("Wave::addMonster no start " + std::to_string(startIndex), 1);
        return nullptr;
    }
    // 1. and 2.
    const CellStartDesc* start = &m->getMonsterStart(startIndex);
    if (needsFlyingStart(kindOfClass(monsterClass)) && !start->allowFlying) {
        // This test must come first: the loop below draws starts with -1 until one lets flyers in,
        // and would never end on a map without such a start. The spawn records the start finally
        // used, not the one asked for.
        if (!m->hasFlyingStart()) {
            tools::Assert::raise("Wave::addMonster no flying possible for this flying", 1);
            return nullptr;
        }
        while (!start->allowFlying) start = &m->getMonsterStart(-1);
    }
    // 3.
    auto monster = makeMonster(monsterClass, start->pos.x, start->pos.y);
    if (!monster) {
        tools::Assert::raise("Wave::addMonster cannot make " + monsterClass, 1);
        return nullptr;
    }
    // 4.
    monster->setUpForWave(monsterLevel_ + levelBonus, -1, -1, 1.0 + monsterLevel_ / 100.0);
    // 5.
    spawns_.push_back({monster, startTick, start->index});
    // The cached composition is derived from the spawn list, so a change of its entries drops it
    // and composition() rebuilds it.
    composition_.reset();
    return monster;
}

void Wave::addAuthored(const std::vector<AuthoredWaveSpawn>& spawns) {
    for (const auto& s : spawns) addMonster(MONSTER_CLASS_PREFIX + s.kind, s.startIndex, s.tick);
}

void Wave::sortSpawns() {
    // Launch does not sort, so entries added out of order need this call first. The stable sort
    // keeps the order of adding among equal ticks. Once spawning has begun, nextSpawn_ is a
    // position in this list and the order must not change.
    std::stable_sort(spawns_.begin(), spawns_.end(), [](const MonsterSpawn& a, const MonsterSpawn& b) {
        return a.startFrame < b.startFrame;
    });
}

// Shortens the list to its first `from` entries, which must not exceed its size. The monsters
// already exist, so they are destroyed before their entries go.
void Wave::dropSpawns(std::size_t from) {
    for (std::size_t k = from; k < spawns_.size(); ++k)
        if (spawns_[k].monster) spawns_[k].monster->destroy(sprites::DestroyReason::Cleared);
    spawns_.resize(from);
    composition_.reset();
}

// Adds the whole text or nothing: when an entry fails, the entries added before it are taken out
// again and the call throws.
std::string Wave::parseMultiWave(const std::string& text) {
    const auto entries = MultiWaveText::parse(text, sendableKinds());
    MapContainer* m = map();
    if (m == nullptr || m->getMonsterStartsLength() == 0)
        throw std::invalid_argument("Wave::parseMultiWave the map has no start");
    const std::size_t before = spawns_.size();
    std::string replay;
    std::int32_t tick = 0;
    double previousSpeed = 0;
    for (std::size_t k = 0; k < entries.size(); ++k) {
        const auto& e = entries[k];
        double distance = e.distance;
        if (k > 0) {
            // The gap is stretched behind a slow monster and shrunk behind a fast one; a speed of
            // 37 leaves it unchanged. With a distance of 10, a previous speed of 18.5 gives 2^2.2
            // = 4.59 and thus 46 ticks, while 74 gives 0.5^0.7 = 0.62 and thus 6. The cap of 25
            // takes effect below a speed of about 8.6.
            double f = 37.0 / previousSpeed;
            f = f > 1 ? std::pow(f, 2.2) : std::pow(f, 0.7);
            f = std::min(f, 25.0);
            distance = utils::Rounding::round(distance * f);
        }
        tick += static_cast<std::int32_t>(distance);
        // Entries take the starts in turn: with 3 starts, entry 4 asks for start 1.
        const int start = static_cast<int>(k % static_cast<std::size_t>(m->getMonsterStartsLength()));
        auto monster = addMonster(MONSTER_CLASS_PREFIX + e.kind, start, tick,
                                  e.levelSteps * rules::MathGdrValues::wavesPerSubLevel());
        // Refusing a speed of 0 or below also protects the division by previousSpeed for the next
        // entry.
        if (!monster || monster->baseSpeed() <= 0) {
            dropSpawns(before);
            throw std::invalid_argument("Wave::parseMultiWave entry " + std::to_string(k) + ": a " + e.kind +
                                        " cannot enter this map");
        }
        previousSpeed = monster->baseSpeed();
        replay += "$" + e.kind + " " + std::to_string(monster->id());
    }
    return replay;
}

void Wave::fillDefault(int count, const std::string& kind) {
    MapContainer* m = map();
    if (m == nullptr || m->getMonsterStartsLength() == 0) return;
    double t = 0;
    for (int k = 0; k < count; ++k) {
        const int start = k % m->getMonsterStartsLength();
        auto monster = addMonster(MONSTER_CLASS_PREFIX + kind, start, utils::Rounding::truncInt(t));
        // Unlike parseMultiWave, a failure here keeps the monsters already added.
        if (!monster) return;
        const double refSpeed = monster->speed() / AMapContainer::lengthScale;
        // A slower monster leaves a longer gap: a scaled speed of 40 puts the next one 200 ticks
        // later.
        t += utils::Rounding::round(8000.0 / refSpeed);
    }
}

// Paths are cached by wall weight and then by start cell, so monsters that agree in both share one
// search. A full run also gives the monsters their paths and loads their packages; otherwise the
// returned cache is the result and, once a goal is found, `done` is not called.
const Wave::PathCache& Wave::preparePaths(const std::function<void()>& done, bool full) {
    // 1.
    pathCache_.clear();
    MapContainer* m = map();
    if (m == nullptr || m->getGoalsLength() == 0) {
        tools::Assert::raise("Wave::preparePaths no map with a goal", 1);
        // Called on failure too, so that a caller waiting for it can go on.
        if (done) done();
        return pathCache_;
    }
    const GridPoint goal = m->getGoal(0);
    std::set<std::string> needed;
    // 2.
    for (const auto& s : spawns_) {
        AMonster& monster = *s.monster;
        // Flyers take no path: they fly straight to the goal.
        if (auto* flyer = dynamic_cast<sprites::monsters::AMonsterFlying*>(&monster)) {
            if (full) {
                flyer->setFlightGoal(goal.x, goal.y, false);
                addPackageOf(monster.className(), needed);
            }
            continue;
        }
        int key = monster.getWallWeight();
        // Outside a full run nearby weights are merged to save searches: 29 becomes 0, 30 and 68
        // become 50, 69 becomes 100. The first monster met then stands for its whole group.
        if (!full) key = key < 30 ? 0 : key < 69 ? 50 : 100;
        auto& byStart = pathCache_[key];
        const std::pair<int, int> startCell{monster.startCaseX(), monster.startCaseY()};
        const auto it = byStart.find(startCell);
        if (it == byStart.end()) {
            if (full) {
                byStart.emplace(startCell, monster.computePath(goal.x, goal.y, false));
            } else {
                // The start cell goes in first, so even an empty search result leaves a list of
                // one cell.
                std::vector<GridPoint> cells{{startCell.first, startCell.second}};
                const auto path = monster.findCellPath(goal.x, goal.y);
                cells.insert(cells.end(), path.begin(), path.end());
                byStart.emplace(startCell, std::move(cells));
            }
        } else if (full) {
            monster.setPath(it->second, false);
        }
        if (full) addPackageOf(monster.className(), needed);
    }
    // 3.
    if (full) {
        if (packageLoader) {
            packageLoader->unloadExcept(needed);
            // The loader is given an empty function when there is no `done`, so it has something
            // callable.
            packageLoader->load(
                needed, done ? done : [] {});
        } else if (done) {
            done();
        }
    }
    return pathCache_;
}

void Wave::subscribeTicks() {
    ALvlD* clock = ALvlD::getCurrent();
    if (!clock) return;
    if (!tickListener_) {
        // A weak pointer keeps the listener from holding the wave alive. The wave must be owned by
        // a shared_ptr, otherwise the lock fails and ticks do nothing.
        std::weak_ptr<Wave> self = weak_from_this();
        tickListener_ = platform::makeListener([self](platform::Event&) {
            if (auto w = self.lock()) w->onTick();
        });
    }
    tools::ListenerMgr::gI().addListenerReplace(clock, tools::events::LvlDEvent::DO_ACTION, tickListener_,
                                                groupTag_);
    tickSubscribed_ = true;
}

void Wave::unsubscribeTicks() {
    if (!tickSubscribed_) return;
    tickSubscribed_ = false;
    if (ALvlD* clock = ALvlD::getCurrent())
        tools::ListenerMgr::gI().removeListener(clock, tools::events::LvlDEvent::DO_ACTION, tickListener_,
                                                groupTag_);
}

void Wave::launch() {
    if (launched_) {
        tools::Assert::raise("Wave::launch wave " + std::to_string(waveNumber_) + " launched twice", 1);
        return;
    }
    launched_ = true;
    // 2. and 3.
    ++battleState().runningWaves;
    // The counter is raised before it is compared, so spawns at tick 0 and at tick 1 both enter on
    // the first tick.
    waveTick_ = 0;
    nextSpawn_ = 0;
    finishedMonsters_.clear();
    // 4.
    if (!destroyedListener_) {
        std::weak_ptr<Wave> self = weak_from_this();
        destroyedListener_ = platform::makeListener([self](platform::Event& e) {
            if (auto w = self.lock()) w->onMonsterDestroyed(e);
        });
    }
    // An empty wave needs no ticks: it goes straight to endOfWave below, where 0 finished monsters
    // match 0 spawns.
    if (!spawns_.empty()) subscribeTicks();
    // 5.
    tools::GlobalEventBus::gI()->dispatchEvent(platform::Event(WAVE_LAUNCHED));
    // A wave without monsters has nothing to wait for.
    if (spawns_.empty()) endOfWave();
}

void Wave::onTick() {
    // 1.
    if (nextSpawn_ >= spawns_.size()) {
        unsubscribeTicks();
        return;
    }
    // 2.
    ++waveTick_;
    // 3.
    while (nextSpawn_ < spawns_.size() && spawns_[nextSpawn_].startFrame <= waveTick_) {
        const MonsterSpawn& s = spawns_[nextSpawn_];
        // Advanced before the monster is started, so a nested onTick from its callbacks would go
        // on with the next spawn instead of starting this one twice.
        ++nextSpawn_;
        s.monster->init();
        // Attached before the monster starts moving, so that a destruction during onStartOnMove is
        // counted.
        tools::ListenerMgr::gI().addListener(s.monster, sprites::ASpriteEvent::DESTROYED, destroyedListener_,
                                             groupTag_);
        s.monster->onStartOnMove();
        checkNewMonsterSound(s.monster->kindName(), s.startFrame);
    }
    if (nextSpawn_ >= spawns_.size()) unsubscribeTicks();
}

void Wave::checkNewMonsterSound(const std::string& kind, std::int32_t tick) {
    if (AMonster::host() && AMonster::host()->forcingWaveEnd()) return;
    const auto last = lastSpawnTick_.find(kind);
    bool play = last == lastSpawnTick_.end();
    if (!play) {
        // After the first one, a kind sounds again only when its gap clearly exceeds the gap
        // before. Spawns at ticks 0, 200, 400 and 800 play at 0, at 200 (over 150, no earlier
        // gap), not at 400 (200 is not over 300), and at 800 (400 is over 300).
        const std::int32_t since = tick - last->second;
        const auto gap = lastSpawnGap_.find(kind);
        play = since > 60 && (gap == lastSpawnGap_.end() ? since > 150 : since > 1.5 * gap->second);
        lastSpawnGap_[kind] = since;
    }
    lastSpawnTick_[kind] = tick;
    if (play && hooks().playSpawnSound) hooks().playSpawnSound(kind);
}

void Wave::holdSpawning(bool stop) {
    // While spawning is held waveTick_ stands still, so the remaining spawns keep their spacing
    // after release.
    unsubscribeTicks();
    if (!stop && nextSpawn_ < spawns_.size()) subscribeTicks();
}

void Wave::spawnAllNow() {
    if (nextSpawn_ >= spawns_.size()) return;
    // With the list sorted, the last entry has the highest tick, so this one call of onTick brings
    // in all that remain.
    waveTick_ = spawns_.back().startFrame + 2;
    onTick();
}

std::vector<MonsterSpawn> Wave::getMonstersAtStartIndex(int index) const {
    std::vector<MonsterSpawn> out;
    for (const auto& s : spawns_)
        if (s.startPosIndex == index) out.push_back(s);
    return out;
}

const WaveComposition& Wave::composition() {
    if (!composition_) composition_ = WaveComposition::fromSpawns(spawns_);
    return *composition_;
}

void Wave::onMonsterDestroyed(platform::Event& event) {
    auto* target = event.target();
    auto monster = target ? std::dynamic_pointer_cast<AMonster>(target->shared_from_this()) : nullptr;
    if (!monster) return;
    // Removed at once so that a repeated event cannot count the same monster twice.
    tools::ListenerMgr::gI().removeListener(monster, sprites::ASpriteEvent::DESTROYED, destroyedListener_,
                                            groupTag_);
    finishedMonsters_.push_back(monster);
    // The comparison is with all spawns, including those still to enter, so the wave does not end
    // while monsters are pending.
    if (finishedMonsters_.size() >= spawns_.size()) endOfWave();
}

void Wave::endOfWave() {
    if (ended_) return;
    // 1.
    if (hooks().tearingDown && hooks().tearingDown()) return;
    // 2.
    if (hooks().cancelInteractions) hooks().cancelInteractions();
    // 3.
    ALvlD* clock = ALvlD::getCurrent();
    // With no lives left the wave stops here: ended_ stays false, the running count is not lowered
    // and WAVE_ENDED is not sent.
    if (clock && clock->currentPlayer() && clock->currentPlayer()->livesLeft <= 0) return;
    // 4.
    if (finishedMonsters_.size() != spawns_.size()) {
        tools::Assert::raise("Wave::endOfWave unexpected lengths", 2);
        return;
    }
    // Set before the hooks and events below, so that a nested call returns at the top.
    ended_ = true;
    // 5.
    const bool perfect = std::all_of(finishedMonsters_.begin(), finishedMonsters_.end(), [](const auto& m) {
        // Only monsters that died count towards a perfect wave; an empty wave is perfect, as
        // all_of is true for an empty range.
        return m->destroyReason == sprites::DestroyReason::Died;
    });
    if (hooks().queueBanners) hooks().queueBanners(*this, perfect);
    // 6.
    battleState().runningWaves = std::max(0, battleState().runningWaves - 1);
    // 7.
    if (clock) clock->endWave();
    // 8.
    tools::GlobalEventBus::gI()->dispatchEvent(platform::Event(WAVE_ENDED));
    // 10.
    if (hooks().multiplayer) {
        // In multiplayer this method only reports the wave, so its listeners and caches remain
        // until finishWave or destroy is called.
        if (hooks().tellMatchWaveDone) hooks().tellMatchWaveDone(*this);
    } else {
        finishWave();
    }
}

void Wave::finishWave() {
    // The hook may release the last outside owner; this pointer keeps the wave alive until destroy
    // has returned.
    const auto keep = shared_from_this();
    if (hooks().endOfWave) hooks().endOfWave(*this);
    destroy();
}

// Drops listeners and caches only: the spawn list stays and its monsters are not destroyed here.
void Wave::destroy() {
    unsubscribeTicks();
    tools::ListenerMgr::gI().destroyGroup(groupTag_);
    composition_.reset();
    pathCache_.clear();
}

}  // namespace brast::lvld

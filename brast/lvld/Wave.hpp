#pragma once

#include "brast/lvld/AuthoredMapReader.hpp"
#include "brast/lvld/GridPoint.hpp"
#include "brast/lvld/MonsterSpawn.hpp"
#include "brast/lvld/WaveComposition.hpp"

#include "platform/events/Listener.hpp"

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace brast::lvld {

class MapContainer;
class WavePackageLoader;

// The level's side of a wave; each part is optional.
class Wave;

struct WaveHooks {
    // The map is being torn down: an end of wave does nothing.
    std::function<bool()> tearingDown;
    // Ends the player's drags and closes the menus.
    std::function<void()> cancelInteractions;
    // The wave-complete banner, and the perfect-wave one when every monster was killed.
    std::function<void(Wave&, bool perfect)> queueBanners;
    // The match is told that the wave is done (multiplayer; finishWave follows later).
    std::function<void(Wave&)> tellMatchWaveDone;
    // The level manager's end of wave (interest, victory, autosave), before the wave is destroyed.
    std::function<void(Wave&)> endOfWave;
    // The spawn sound of a kind.
    std::function<void(const std::string& kind)> playSpawnSound;
    bool multiplayer = false;
};

// One wave of monsters: its spawns (monster, start, tick), built once from the map's authored layout,
// from an opponent's wave text or by the default generator; prepared (paths, art packages) before its
// launch; once launched it releases its monsters on the ticks of the level clock, and it ends when the
// last of them is gone (killed, escaped or otherwise destroyed): the clock then sends END_WAVE.
//
// A wave without monsters ends at once when it is launched.
class Wave : public std::enable_shared_from_this<Wave> {
  public:
    // Sent on the global event bus.
    static constexpr const char* WAVE_LAUNCHED = "Wave.WAVE_LAUNCHED";
    static constexpr const char* WAVE_ENDED = "Wave.WAVE_ENDED";
    // The monster class of a kind: this prefix and the kind ("...::Monster_Skeleton").
    static constexpr const char* MONSTER_CLASS_PREFIX = "com.quorl.brast.lvld.sprites::Monster_";

    // One path per wall weight and start cell.
    using PathCache = std::map<int, std::map<std::pair<int, int>, std::vector<GridPoint>>>;

    using Hooks = WaveHooks;
    // What each battle keeps of its waves: the level's side of them and how many run.
    struct BattleState {
        Hooks hooks;
        int runningWaves = 0;
    };
    static BattleState& battleState();
    // The level's side of the running battle's waves (the map being played sets it).
    static Hooks& hooks() { return battleState().hooks; }
    // Loads the monster packages; none: nothing to load.
    static inline std::shared_ptr<WavePackageLoader> packageLoader;
    // Makes a monster of a registered class at a cell (the sprite factory by default); none for a class
    // that cannot be made.
    static inline std::function<std::shared_ptr<sprites::monsters::AMonster>(const std::string& className,
                                                                             int column, int row)>
        monsterFactory;
    // Walls may be built while waves run (a developer option).
    static inline bool wallsDuringWave = false;

    static int runningWaves() { return battleState().runningWaves; }
    static bool isWaveRunning() { return battleState().runningWaves > 0; }
    static void resetRunningWaves() { battleState().runningWaves = 0; }
    static bool canBuildWalls() { return wallsDuringWave || !isWaveRunning(); }
    static const std::map<std::string, std::string>& getMonsterPackages();
    static void addPackageOf(const std::string& monsterClass, std::set<std::string>& packages);
    // The kinds an opponent's wave text may name.
    static const std::vector<std::string>& sendableKinds();

    Wave(int waveNumber, int monsterLevel);
    ~Wave();
    Wave(const Wave&) = delete;
    Wave& operator=(const Wave&) = delete;

    int waveNumber() const { return waveNumber_; }
    int monsterLevel() const { return monsterLevel_; }
    const std::string& groupTag() const { return groupTag_; }
    const std::vector<MonsterSpawn>& spawns() const { return spawns_; }
    const std::vector<std::shared_ptr<sprites::monsters::AMonster>>& finishedMonsters() const {
        return finishedMonsters_;
    }
    std::int32_t waveTick() const { return waveTick_; }
    std::size_t nextSpawn() const { return nextSpawn_; }
    bool ended() const { return ended_; }

    // One monster of a class at a start (-1: a random one) entering at a tick; none when it cannot be
    // added (a class that cannot be made, a flyer on a map without a flying start).
    std::shared_ptr<sprites::monsters::AMonster> addMonster(const std::string& monsterClass, int startIndex,
                                                            std::int32_t startTick, int levelBonus = 0);
    // The monsters of the map's authored layout for this wave.
    void addAuthored(const std::vector<AuthoredWaveSpawn>& spawns);
    void sortSpawns();
    // The spawns of an opponent's wave text. A malformed text, or one whose monsters cannot all be added,
    // is refused with std::invalid_argument and the wave is left as it was. Returns the replay ids text
    // ("$Skeleton 12$SkullRed 13").
    std::string parseMultiWave(const std::string& text);
    // count default monsters of a kind, one start after the other, spaced by their speed.
    void fillDefault(int count, const std::string& kind = "Snake");

    // The monsters' paths toward the map's first goal, one search per wall weight and start cell; in
    // full mode the monsters take their paths and the packages are loaded (done runs when they are); in
    // preview mode the weights are grouped (0, 50, 100) and only the cache is filled.
    const PathCache& preparePaths(const std::function<void()>& done = {}, bool full = true);
    void launch();
    void holdSpawning(bool stop);
    void spawnAllNow();
    std::vector<MonsterSpawn> getMonstersAtStartIndex(int index) const;
    const WaveComposition& composition();
    void finishWave();
    void destroy();

  private:
    MapContainer* map() const;
    void subscribeTicks();
    void unsubscribeTicks();
    void onTick();
    void onMonsterDestroyed(platform::Event& event);
    void checkNewMonsterSound(const std::string& kind, std::int32_t tick);
    void endOfWave();
    void dropSpawns(std::size_t from);

    int waveNumber_;
    int monsterLevel_;
    std::string groupTag_;
    std::vector<MonsterSpawn> spawns_;
    std::vector<std::shared_ptr<sprites::monsters::AMonster>> finishedMonsters_;
    std::int32_t waveTick_ = 0;
    std::size_t nextSpawn_ = 0;
    PathCache pathCache_;
    std::map<std::string, std::int32_t> lastSpawnTick_;
    std::map<std::string, std::int32_t> lastSpawnGap_;
    std::optional<WaveComposition> composition_;
    platform::Listener tickListener_;
    platform::Listener destroyedListener_;
    bool tickSubscribed_ = false;
    bool launched_ = false;
    bool ended_ = false;
};

}  // namespace brast::lvld

#pragma once
// The level manager's side of a monster battle for the tests and benchmarks of bosses: lives lost, kills
// counted, and the current wave released at once or held as a boss's death asks.
#include <memory>
#include <string>
#include <vector>

#include "brast/lvld/ALvlD.hpp"
#include "brast/lvld/APlayer.hpp"
#include "brast/lvld/Wave.hpp"
#include "brast/lvld/sprites/monsters/MonsterHost.hpp"

struct BossHost : brast::lvld::sprites::monsters::MonsterHost {
    void loseLives(std::int32_t lives) override {
        if (auto* clock = brast::lvld::ALvlD::getCurrent())
            if (const auto& p = clock->currentPlayer()) p->livesLeft -= lives;
    }
    void addMonsterKilled(const std::string& kindName) override { kills.push_back(kindName); }
    int currentWave() const override { return 0; }
    bool forcingWaveEnd() const override { return forcing; }
    void winCurrentWave() override {
        forcing = true;
        if (auto w = wave.lock()) w->spawnAllNow();
        forcing = false;
    }
    void holdSpawning(bool stop) override {
        holds.push_back(stop);
        if (auto w = wave.lock()) w->holdSpawning(stop);
    }

    std::weak_ptr<brast::lvld::Wave> wave;
    std::vector<std::string> kills;
    std::vector<bool> holds;
    bool forcing = false;
};

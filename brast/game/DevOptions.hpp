#pragma once

#include "brast/game/ADevOptions.hpp"

#include <functional>
#include <string>

namespace brast::game {

class HumanPlayer;

// Fills the developer panel in its three states (always, in the menus, during a map) and carries out
// each entry. The panel is filled only in a developer configuration (the game configuration's cheats
// on and a debug level above 1) and only when the developer tool gave a panel (ACheatPanel): in every
// other build no entry exists and every value keeps its default.
class DevOptions : public ADevOptions {
  public:
    // What the entries act on, set by the parts that own it (none set: the entry does nothing).
    struct Hooks {
        std::function<HumanPlayer*()> player;
        std::function<bool()> slotLoaded;
        std::function<bool()> waveRunning;
        std::function<void()> saveSlotPlayer;
        std::function<void()> regenerateWaves;
        std::function<void()> winCurrentWave;
        std::function<void(bool won)> endMap;
        std::function<void(int)> setLives;
        std::function<void(int)> goToWave;
        std::function<void()> saveDevMap;
        std::function<void()> loadDevMap;
        std::function<void(double)> setGameScale;
        std::function<double()> gameScale;
        std::function<void(bool)> nightDay;
        std::function<void()> toggleActionBar;
        std::function<void()> copySavesToServer;
        std::function<void()> restoreSavesFromServer;
        std::function<void()> mailSaves;
    };
    static inline Hooks hooks;

    // A panel exists and the configuration is a developer one.
    static bool panelAllowed();
    // A developer build: cheats on and a debug level above 2.
    static bool developerBuild();

    static void onCheatPanelReady();
    static void showMenuEntries();
    // The level manager's wave values (15 waves, 6 monsters, 2 more per wave, level 1, 1 more) are
    // taken first, panel or none.
    static void showGameEntries(int nbWaves = 15, int monstersW1 = 6, int monstersPerWave = 2,
                                int levelW1 = 1, int levelPerWave = 1);
    // "Current Wave" shows the next wave's number (currentWave + 2), "40" when that would be 1.
    void onWaveChanged(int currentWave) override;

    // An entered text as an integer: truncated toward zero, 0 when it is not a number.
    static int readInt(const std::string& text);

  private:
    static void addBaseEntries();
    static void addMenuEntries();
    static void addGameEntries();
};

}  // namespace brast::game

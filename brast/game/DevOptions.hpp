#pragma once

#include "brast/game/ADevOptions.hpp"

#include <functional>
#include <memory>
#include <string>

namespace brast::game {

class ACheatPanel;
class HumanPlayer;

// The run's developer options: fills the developer panel in its three states (always, in the menus,
// during a map) and carries out each entry. The panel is filled only in a developer configuration (the
// game configuration's cheats on and a debug level above 1) and only when the developer tool gave a
// panel: in every other build no entry exists and every value keeps its default.
//
// The application makes one per run and hands it to the flow, which gives it to each map it starts.
// The entries hold this object: it must outlive them, and it takes them off its panel when it goes.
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
    Hooks hooks;

    DevOptions() = default;
    ~DevOptions() override;
    DevOptions(const DevOptions&) = delete;
    DevOptions& operator=(const DevOptions&) = delete;

    // The options of the map being played (its battle's links), or the defaults outside every map.
    static const ADevOptions& ofRunningMap();

    // A developer build: cheats on and a debug level above 2.
    static bool developerBuild();
    // An entered text as an integer: truncated toward zero, 0 when it is not a number.
    static int readInt(const std::string& text);

    // The developer tool gave its panel (none: it is gone): the base entries, then the menu entries.
    void onCheatPanelReady(std::shared_ptr<ACheatPanel> panel);
    const std::shared_ptr<ACheatPanel>& panel() const { return panel_; }
    // A panel exists and the configuration is a developer one.
    bool panelAllowed() const;

    void showMenuEntries();
    // The level manager's wave values (15 waves, 6 monsters, 2 more per wave, level 1, 1 more) are
    // taken first, panel or none.
    void showGameEntries(int nbWaves = 15, int monstersW1 = 6, int monstersPerWave = 2, int levelW1 = 1,
                         int levelPerWave = 1);
    // "Current Wave" shows the next wave's number (currentWave + 2), "40" when that would be 1.
    void onWaveChanged(int currentWave) override;

  private:
    void addBaseEntries();
    void addMenuEntries();
    void addGameEntries();
    void waveEntry(const char* label, int& value);
    void flagEntry(const char* label, bool& value);

    std::shared_ptr<ACheatPanel> panel_;
};

}  // namespace brast::game

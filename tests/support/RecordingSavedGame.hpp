#pragma once
// The saved-game road of a test's map: it does what the game's does (the slot's store, the writer and
// the reader the campaign sets) and notes each store and restore in `calls` ("store <text>", "clear",
// "storeDev <text>", "restore <text>", "autoSave <next wave>"), so a test reads what the map saved.
#include <optional>
#include <string>
#include <vector>

#include "brast/game/SavedGameLink.hpp"

namespace test_support {

class RecordingSavedGame : public brast::game::SavedGameLink {
  public:
    void storeSavedGame(const std::optional<std::string>& text) override {
        calls.push_back(text ? "store " + *text : "clear");
        SavedGameLink::storeSavedGame(text);
    }
    void storeDevGame(const std::string& text) override {
        calls.push_back("storeDev " + text);
        SavedGameLink::storeDevGame(text);
    }
    void autoSavePoint(int nextWave, bool waveRuns) override {
        calls.push_back("autoSave " + std::string(waveRuns ? "skipped " : "") + std::to_string(nextWave) +
                        (waveRuns ? ": a wave runs" : ""));
    }
    void restore(const std::string& text) override {
        calls.push_back("restore " + text);
        SavedGameLink::restore(text);
    }

    std::vector<std::string> calls;
};

}  // namespace test_support

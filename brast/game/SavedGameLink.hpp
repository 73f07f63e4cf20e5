#pragma once

#include <functional>
#include <optional>
#include <string>

namespace brast::game {

// The road of the map's saved game: the text writer (the human player's saved-game text of the battle
// as it stands), the slot's store (the saved game of the slot in play and the developer copies) and the
// reader that puts a saved position back on a map being set up.
//
// The store goes to the local database when one is open with a slot in play. The writer and the reader
// are set by the saved-game text's owner; with none set, a save is skipped (nothing is stored) and a
// restore does nothing.
class SavedGameLink {
  public:
    virtual ~SavedGameLink() = default;

    // The text of the battle as it stands, or none when no writer is set.
    virtual std::optional<std::string> screenData();
    // Stores the text as the slot's saved game; none clears it.
    virtual void storeSavedGame(const std::optional<std::string>& text);
    virtual void storeDevGame(const std::string& text);
    // Puts the saved position back on the map being set up.
    virtual void restore(const std::string& text);
    // The map reached an autosave point before wave nextWave; with waveRuns none is written (a wave
    // called early still has monsters on the map). Nothing more here.
    virtual void autoSavePoint(int nextWave, bool waveRuns) { (void)nextWave, (void)waveRuns; }

    std::function<std::optional<std::string>()> writeText;
    std::function<void(const std::string&)> restoreText;
};

}  // namespace brast::game

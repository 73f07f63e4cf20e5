#pragma once

#include <cstddef>
#include <cstdint>
#include <set>
#include <string>
#include <string_view>
#include <utility>

namespace brast::lvld::replay {

// The replay text of the wave a match is running on this battle's map, written while it runs: the
// declarations of its monsters ("$Skull 12$SkullRed 13"), "£", then one record per event, each
// "<kind> <wave tick> <i> <j> <id>$":
//   c  a monster is set up on the map (or an invoked one placed), at its sub-cell
//   m  a walker reaches the centre of its next step, a flyer enters a new sub-cell
//   r  a monster reaches the end of its road and takes lives
//   d  a monster dies (after its gold is given)
//   s  the first shot of a building's cell in the wave, at the building's cell, with the shot's id
//   wd a wall falls (no hit point left), wr a fallen wall stands again, at the wall's cell
// The wave tick is the level's tick count minus the count just before the wave began, so anything
// written on the tick the wave begins has tick 1.
//
// Each battle keeps one (a part of lvld::Battle); it writes only between beginWave and clear, that is
// while a match wave is recorded, and only the game's own sprites write (replay copies are fake).
// Writing changes nothing of the battle.
class ReplayData {
  public:
    static constexpr std::string_view SECTIONS = "\xC2\xA3";  // "£"
    // The text never grows past this (what comes after is dropped), so the opponent can always read it.
    static constexpr std::size_t MAX_TEXT_BYTES = 2 * 1024 * 1024;

    // The running battle's text; none outside every battle.
    static ReplayData* ofRunningBattle();
    // The tick count of the running battle's level clock, which every record is written at (a sprite's
    // own clock link may be unset: an instant shot is never initialised); 0 without one.
    static std::int32_t runningTick();

    // A match wave begins on the level tick given: the text starts again with the wave's declarations,
    // the shot marks are cleared and recording starts.
    void beginWave(std::int32_t tickCount, std::string_view declarations);
    // The text is dropped and recording stops (the wave was sent, or a replay is shown).
    void clear();
    bool recording() const { return recording_; }

    // An invoked monster placed during the wave: its declaration goes before all the others.
    void declare(std::string_view kind, std::int32_t id);
    // A record of the kinds c, m, r, d, wd, wr.
    void write(std::string_view action, std::int32_t tickCount, int i, int j, std::int32_t id);
    // A shot of the building on (column, row): written unless that cell already shot in this wave.
    bool writeShot(std::int32_t tickCount, int column, int row, std::int32_t shotId);

    // The whole text: declarations, "£", records.
    std::string text() const;
    std::int32_t waveTick(std::int32_t tickCount) const { return tickCount - waveStartFrame_; }
    // True once something was dropped for the size cap.
    bool cut() const { return cut_; }

  private:
    bool fits(std::size_t more);

    bool recording_ = false;
    bool cut_ = false;
    std::int32_t waveStartFrame_ = 0;
    std::string declarations_;
    std::string records_;
    // The cells whose building shot in this wave.
    std::set<std::pair<int, int>> shotCells_;
};

}  // namespace brast::lvld::replay

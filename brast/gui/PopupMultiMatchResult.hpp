#pragma once
// The popup of a match's end: won, lost or draw (each its own art), the result's message and, in its
// stats panel (mcStats), both sides' waves, lives left, rankings after the match and the change. A tap
// closes it once its held frames are over; the match's XP reward comes next.
#include <memory>
#include <string>

#include "brast/gui/APopup.hpp"

namespace brast::multiplayer {
class MatchOutcome;
}

namespace brast::gui {

class PopupMultiMatchResult : public APopup {
  public:
    static constexpr const char* WON_SYMBOL = "PopupMultiWon";
    static constexpr const char* LOST_SYMBOL = "PopupMultiLost";
    static constexpr const char* DRAW_SYMBOL = "PopupMultiDraw";
    static constexpr const char* STATS = "mcStats";

    // `symbol`: one of the three arts.
    explicit PopupMultiMatchResult(const std::string& symbol);
    // Whether `kind` names one of the three arts.
    static bool isResultKind(const std::string& kind);

    // Writes both sides' figures into the stats panel.
    void fillResult(const multiplayer::MatchOutcome& outcome);
    // The text of a field of the popup ("mcStats.txtLivesValue1" ...).
    std::string field(const std::string& path) const;
    const std::string& symbol() const { return symbol_; }

  private:
    std::string symbol_;
};

}  // namespace brast::gui

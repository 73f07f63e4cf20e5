#pragma once
// The end-of-wave popup of a match: the wave's number as its title, both players' names and levels
// (with their rankings before the match), the lives each lost in the wave and the lives each has left.
// A tap closes it and the next construction phase begins.
#include <memory>
#include <string>

#include "brast/gui/APopup.hpp"
#include "brast/multiplayer/MatchScreens.hpp"

namespace brast::gui {

class PopupMultiEndWave : public APopup {
  public:
    static constexpr const char* SYMBOL = "PopupMultiEndWave";

    PopupMultiEndWave();

    // Opens the popup with the numbers of the wave; `closed` runs on the tap.
    void open(const multiplayer::MatchScreens::EndOfWave& wave, Callback closed,
              std::shared_ptr<platform::DisplayObjectContainer> container = nullptr);
    void setMatchNumbers(const multiplayer::MatchScreens::EndOfWave& wave);
    // The text of one of its fields ("mcTxtLivesLostYou" ...).
    std::string field(const std::string& name) const;
};

}  // namespace brast::gui

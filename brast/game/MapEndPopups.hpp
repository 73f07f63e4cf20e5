#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace brast::game {

class MapEndReward;

// What the level managers and the map being played ask of the popups and screens around the end of a
// map: modal popups (won, lost, yes/no, reward XP, the bonus-XP chooser, the match results), the
// notice closed by a tap, and the roads out of the map (loot wheel, main menu, multiplayer lobby).
//
// This class is the interface and, until those screens exist, their stand-in: it keeps every popup
// asked for with its answer action, and every call in `calls`, so that a map can be ended and its end
// answered without a screen. The screens derive from it.
class MapEndPopups {
  public:
    struct Popup {
        // The popup class ("PopupWonMap", "PopupLostMap", "PopupYesNo", "PopupRewardXP", ...).
        std::string kind;
        std::string text;
        std::string title;
        // Frame events during which its buttons (or its tap-to-close) are away; 0 for none.
        int heldFrames = 0;
        // Whether it has yes and no buttons (a notice or a one-button popup has none).
        bool yesNo = false;
        // Run with the answer when the popup closes.
        std::function<void(bool)> answer;
        bool answered = false;
        // The reward a reward popup counts and hands over (none for the other popups).
        std::shared_ptr<MapEndReward> reward = nullptr;
    };

    virtual ~MapEndPopups() = default;

    virtual void open(Popup popup);
    // A notice without buttons, closed by a tap ("_SOLO_INGAME_SAVED").
    virtual void showNotice(const std::string& textKey);
    // The example-defence panel over a help layout, with the layout's wave number.
    virtual void showExampleDefense(int waveNumber);
    virtual void gotoLootWheel(int mapLevel);
    virtual void gotoMainMenu();
    virtual void gotoMultiLobby();
    // Writes the slot of the player after the experience was given; true when written. Here: through
    // the application flow when there is one.
    virtual bool saveSlot();

    // Answers the newest popup not yet answered; false when none is open.
    virtual bool answerOpen(bool yes);
    const Popup* openPopup() const;

    std::vector<Popup> popups;
    std::vector<std::string> calls;
};

}  // namespace brast::game

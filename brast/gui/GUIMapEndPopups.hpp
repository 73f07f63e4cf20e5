#pragma once
// The end of a map on screen: the reward popups are their own (PopupRewardXP counting the reward's
// lines, GUIChooseBonusXP the short way), the lost map is PopupLostMap, and every other popup the level
// managers ask for (won, the experience question, the match results, notices) is a PopupYesNo with its
// text, with Yes and No when it asks something and as a tap-to-close notice otherwise, its buttons held
// back for the frames asked; the answer runs the popup's action. The roads out of the map go through
// the application flow: the loot wheel, the main menu (after the saves), the multiplayer lobby.
//
// It keeps the recording of MapEndPopups (every popup and call), so a test can read what was asked
// and answer the newest popup as a tap would.
#include <memory>
#include <string>

#include "brast/game/MapEndPopups.hpp"
#include "brast/gui/BonusXpChoice.hpp"

#include <functional>

namespace brast::gui {

class APopup;

class GUIMapEndPopups : public brast::game::MapEndPopups {
  public:
    // Texts of the popups that come without one of their own.
    static constexpr const char* CONTINUE_KEY = "_POPUP_MAPEND_CONTINUE";
    static constexpr const char* RESTART_KEY = "_POPUP_MAPEND_RESTART";
    // The kinds shown by their own popups (with a reward: the reward popup and the short chooser).
    static constexpr const char* REWARD_KIND = "PopupRewardXP ";
    static constexpr const char* SHORT_REWARD_KIND = "GUIChooseBonusXP";
    static constexpr const char* LOST_KIND = "PopupLostMap";
    static constexpr const char* MULTI_REWARD_KIND = "PopupRewardXPMulti";

    GUIMapEndPopups();
    ~GUIMapEndPopups() override;
    GUIMapEndPopups(const GUIMapEndPopups&) = delete;
    GUIMapEndPopups& operator=(const GUIMapEndPopups&) = delete;

    void open(Popup popup) override;
    void showNotice(const std::string& textKey) override;
    void showExampleDefense(int waveNumber) override;
    void gotoLootWheel(int mapLevel) override;
    void gotoMainMenu() override;
    void gotoMultiLobby() override;
    // Closes the newest popup's window and runs its answer.
    bool answerOpen(bool yes) override;

    // The popup on screen (none once it closed).
    std::shared_ptr<APopup> shown() const;
    // How a bonus item is bought on the spot (the shop's purchase outside the shop by default).
    void setBuy(BonusXpChoice::Buy buy) { buy_ = std::move(buy); }
    // Whether a match is in play (the lost popup then has no Yes); none: never.
    void setMatchInPlay(std::function<bool()> matchInPlay) { matchInPlay_ = std::move(matchInPlay); }

  private:
    void onAnswered(std::size_t index, bool yes);

    // Lets a popup's answer reach this object only while it lives.
    std::shared_ptr<GUIMapEndPopups*> self_;
    std::weak_ptr<APopup> shown_;
    BonusXpChoice::Buy buy_ = BonusXpChoice::shopPurchase();
    std::function<bool()> matchInPlay_;
    std::size_t shownIndex_ = 0;
};

}  // namespace brast::gui

/*
 * Shows the numbers of a finished wave for both players. open removes the buttons, fills the
 * fields from the wave and then hands title, text and callback to the base init.
 */
#include "brast/gui/PopupMultiEndWave.hpp"

#include "brast/gui/GUITools.hpp"
#include "i18n/I18n.hpp"
#include "platform/text/TextField.hpp"

namespace brast::gui {

using i18n::I18n;

PopupMultiEndWave::PopupMultiEndWave() : APopup(SYMBOL) {
    createSound = std::string("_popup_wood");
}

// Gives an empty string both for a missing field and for an empty one.
std::string PopupMultiEndWave::field(const std::string& name) const {
    auto tf = GUITools::txt(GUITools::child(*this, name));
    return tf ? tf->text() : "";
}

// The names, lives left and rankings come from the two sides of the match, the levels and lives
// lost from the wave itself. The level lines mirror each other: level 7 with ranking 1200 ends in
// "7 (1200)" for the player and starts with "(1200)" for the opponent.
void PopupMultiEndWave::setMatchNumbers(const multiplayer::MatchScreens::EndOfWave& wave) {
    const auto& you = wave.match.side(wave.sides.you);
    const auto& opp = wave.match.side(wave.sides.opp);
    auto set = [this](const std::string& name, const std::string& text) {
        // A field absent from the art is passed over.
        if (auto tf = GUITools::txt(GUITools::child(*this, name))) {
            tf->setText(text);
            // Keeps the text from becoming the target of a tap meant for the popup.
            tf->setMouseEnabled(false);
        }
    };
    set("mcTxtLivesLost", I18n::tr("_MULTI_ENDWAVE_LIVESLOST_"));
    set("mcTxtLivesLeft", I18n::tr("_MULTI_ENDWAVE_LIVESLEFT_"));
    set("mcTxtNameYou", you.name);
    set("mcTxtNameOpp", opp.name);
    set("mcTxtLivesLostYou", std::to_string(wave.livesLostYou));
    set("mcTxtLivesLostOpp", std::to_string(wave.livesLostOpp));
    set("mcTxtLivesLeftYou", std::to_string(you.livesLeft));
    set("mcTxtLivesLeftOpp", std::to_string(opp.livesLeft));
    set("mcTxtLevelYou",
        I18n::tr("_LEVEL") + " " + std::to_string(wave.you.level) + " (" + std::to_string(you.oldElo) + ")");
    set("mcTxtLevelOpp", "(" + std::to_string(opp.oldElo) + ") " + I18n::tr("_LEVEL") + " " +
                             std::to_string(wave.opponent.level));
}

void PopupMultiEndWave::open(const multiplayer::MatchScreens::EndOfWave& wave, Callback closed,
                             std::shared_ptr<platform::DisplayObjectContainer> container) {
    destroyYesNo();
    setMatchNumbers(wave);
    init(I18n::tr("_MULTI_ENDWAVE_DESC"), std::move(closed), std::move(container),
         I18n::tr("_WAVE") + " " + std::to_string(wave.waveNumber), false);
}

}  // namespace brast::gui

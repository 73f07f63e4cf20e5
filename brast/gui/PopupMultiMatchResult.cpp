/*
 * Fills the statistics of a match's result popup, whose art is chosen by the symbol given to the
 * constructor: won, lost or draw.
 */
#include "brast/gui/PopupMultiMatchResult.hpp"

#include "brast/gui/GUITools.hpp"
#include "brast/gui/MultiGuiTools.hpp"
#include "brast/multiplayer/MatchOutcome.hpp"
#include "platform/text/TextField.hpp"

namespace brast::gui {

PopupMultiMatchResult::PopupMultiMatchResult(const std::string& symbol) : APopup(symbol), symbol_(symbol) {
    createSound = std::string("_popup_wood");
}

bool PopupMultiMatchResult::isResultKind(const std::string& kind) {
    return kind == WON_SYMBOL || kind == LOST_SYMBOL || kind == DRAW_SYMBOL;
}

void PopupMultiMatchResult::fillResult(const multiplayer::MatchOutcome& outcome) {
    auto stats = GUITools::child(*this, STATS);
    // Art without the statistics is left as it is.
    if (!stats) return;
    // A player missing from the outcome is passed as a null pointer; the others point into
    // `outcome`, so they hold only while it lives.
    MultiGuiTools::fillMatchResult(*stats, outcome.ownTag, &outcome.match,
                                   outcome.you ? &*outcome.you : nullptr,
                                   outcome.opponent ? &*outcome.opponent : nullptr);
}

std::string PopupMultiMatchResult::field(const std::string& path) const {
    auto tf = GUITools::txt(GUITools::child(*this, path));
    return tf ? tf->text() : "";
}

}  // namespace brast::gui

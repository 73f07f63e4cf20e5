/*
 * Supplies the title, column headers and line filling for the list of past matches, while the base
 * class receives the gateway and the way back.
 */
#include "brast/gui/GUIMultiHistory.hpp"

#include "brast/gui/MultiGuiTools.hpp"
#include "brast/multiplayer/MatchRecord.hpp"
#include "i18n/I18n.hpp"

namespace brast::gui {

using i18n::I18n;

GUIMultiHistory::GUIMultiHistory(std::shared_ptr<net::AGatewayClient> gateway, std::int64_t ownId,
                                 std::function<void()> back)
    : AGUIOnlineList(SYMBOL, std::move(gateway), std::move(back)), ownId_(ownId) {}

std::string GUIMultiHistory::title() const {
    return I18n::tr("_MULTI_HISTORY_TITLE", "Your last matches");
}

std::vector<std::pair<std::string, std::string>> GUIMultiHistory::headers() const {
    // Each pair joins the name of a header's text clip to the translation key of its label.
    return {{"txtRankingText", "_MULTI_STATS_RANKING"},
            {"txtOpponentText", "_OPPONENT"},
            {"txtResultText", "_RESULT"}};
}

void GUIMultiHistory::fillLine(platform::DisplayObject& line, int, const nlohmann::json& row) {
    // The raw row is checked before a MatchRecord is built from it; a row that is no object or has
    // a range fault leaves its line unfilled.
    if (!row.is_object() || multiplayer::MatchRecord::rangeFault(row)) return;
    MultiGuiTools::fillHistoryLine(line, multiplayer::MatchRecord(row), ownId_);
}

}  // namespace brast::gui

/*
 * Fills the online list of the best players: a title, four column headers and one ranking line for
 * each row of the answer, with MultiGuiTools doing the drawing and PlayerRecord reading the row.
 */
#include "brast/gui/GUIMultiRanking.hpp"

#include "brast/gui/MultiGuiTools.hpp"
#include "brast/multiplayer/PlayerRecord.hpp"
#include "i18n/I18n.hpp"

namespace brast::gui {

using i18n::I18n;

GUIMultiRanking::GUIMultiRanking(std::shared_ptr<net::AGatewayClient> gateway, std::function<void()> back)
    : AGUIOnlineList(SYMBOL, std::move(gateway), std::move(back)) {}

std::string GUIMultiRanking::title() const {
    return I18n::tr("_MULTI_RANKING_TITLE", "Best players");
}

std::vector<std::pair<std::string, std::string>> GUIMultiRanking::headers() const {
    // Each pair joins a header's text field to the key of its text.
    return {{"txtRankingText", "_MULTI_STATS_RANKING_ANDMAX"},
            {"txtWinsText", "_MULTI_STATS_WINS"},
            {"txtDrawsText", "_MULTI_STATS_DRAWS"},
            {"txtLossesText", "_MULTI_STATS_LOSSES"}};
}

void GUIMultiRanking::fillLine(platform::DisplayObject& line, int i, const nlohmann::json& row) {
    if (!row.is_object()) return;
    // Ranks start at 1, so row 0 shows place 1; a row that is not an object leaves its line
    // untouched.
    MultiGuiTools::fillRankingLine(line, i + 1, multiplayer::PlayerRecord(row));
}

}  // namespace brast::gui

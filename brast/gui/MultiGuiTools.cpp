#include "brast/gui/MultiGuiTools.hpp"

#include <cmath>

#include "brast/gui/GUITools.hpp"
#include "i18n/I18n.hpp"
#include "platform/text/TextField.hpp"
#include "tools/Assert.hpp"
#include "tools/GameConfig.hpp"
#include "tools/TextTools.hpp"

namespace brast::gui {

using i18n::I18n;

namespace {

void setText(const platform::DisplayObject& root, const char* name, const std::string& text,
             std::optional<std::uint32_t> colour = std::nullopt) {
    auto tf = GUITools::txt(GUITools::child(root, name));
    if (!tf) return;
    tf->setText(text);
    if (colour) tf->setTextColor(*colour);
}

std::optional<double> number(const nlohmann::json& reply, const char* key) {
    if (!reply.is_object() || !reply.contains(key)) return std::nullopt;
    const auto& v = reply[key];
    double d = 0;
    if (v.is_number()) {
        d = v.get<double>();
    } else if (v.is_string()) {
        try {
            std::size_t used = 0;
            d = std::stod(v.get<std::string>(), &used);
            if (used != v.get<std::string>().size()) return std::nullopt;
        } catch (...) {
            return std::nullopt;
        }
    } else {
        return std::nullopt;
    }
    if (!std::isfinite(d)) return std::nullopt;
    return d;
}

}  // namespace

void MultiGuiTools::fillStats(platform::DisplayObject& panel, const multiplayer::PlayerRecord* p,
                              bool withHeaders) {
    if (withHeaders) {
        setText(panel, "txtRankingText", I18n::tr("_MULTI_STATS_RANKING_ANDMAX"));
        setText(panel, "txtWinsText", I18n::tr("_MULTI_STATS_WINS"));
        setText(panel, "txtDrawsText", I18n::tr("_MULTI_STATS_DRAWS"));
        setText(panel, "txtLossesText", I18n::tr("_MULTI_STATS_LOSSES"));
    }
    const std::string updating = I18n::tr("_MULTI_STATS_UPDATING");
    setText(panel, "txtRankingValue", p ? std::to_string(p->elo) : updating);
    setText(panel, "txtRankingMaxValue", "(" + (p ? std::to_string(p->eloMax) : updating) + ")");
    setText(panel, "txtWinsValue", p ? std::to_string(p->m_win) : updating);
    setText(panel, "txtDrawsValue", p ? std::to_string(p->m_draw) : updating);
    setText(panel, "txtLossesValue", p ? std::to_string(p->m_loss) : updating);
}

void MultiGuiTools::fillRankingLine(platform::DisplayObject& line, int rank,
                                    const multiplayer::PlayerRecord& p) {
    setText(line, "txtRankValue", std::to_string(rank));
    setText(line, "txtNameValue", p.name);
    fillStats(line, &p, false);
}

bool MultiGuiTools::fillHistoryLine(platform::DisplayObject& line, const multiplayer::MatchRecord& m,
                                    std::int64_t ownId) {
    std::string own, other;
    if (m.sides[0].jid == ownId) {
        own = "1", other = "2";
    } else if (m.sides[1].jid == ownId) {
        own = "2", other = "1";
    } else {
        tools::Assert::raise("MultiGuiTools::fillHistoryLine the player is on neither side", 1);
        return false;
    }
    const auto& me = m.side(own);
    const auto& opp = m.side(other);
    const std::string lang = tools::GameConfig::getString("lang", "en");
    setText(line, "txtDateValue",
            tools::TextTools::getDateStringFormat3From(static_cast<double>(m.since) * 1000.0, lang));
    setText(line, "txtOpponentValue", opp.name);
    if (auto name = GUITools::txt(GUITools::child(line, "txtOpponentValue")))
        if (auto rank = GUITools::txt(GUITools::child(line, "txtOpponentRankingValue"))) {
            rank->setText("  (" + std::to_string(opp.oldElo) + ")");
            rank->setX(name->x() + name->textWidth());
        }
    setText(line, "txtWaveValue",
            "#" + std::to_string(static_cast<std::int64_t>(std::ceil((me.waveReady + 1) / 2.0))));
    if (m.endResult == "draw")
        setText(line, "txtResultValue", I18n::tr("_DRAW", "Draw"), GREY);
    else if (m.endResult == "win" + own)
        setText(line, "txtResultValue", I18n::tr("_VICTORY", "Victory"), GREEN);
    else if (m.endResult == "win" + other)
        setText(line, "txtResultValue", I18n::tr("_DEFEAT", "Defeat"), RED);
    else
        setText(line, "txtResultValue", m.endResult);
    setText(line, "txtMyRankingValue", std::to_string(me.oldElo));
    if (m.gameType == "friend") {
        setText(line, "txtPtsChangeValue", I18n::tr("_FRIENDLY", "Friendly"));
    } else if (me.endEloChange > 0) {
        setText(line, "txtPtsChangeValue", "+" + std::to_string(me.endEloChange), GREEN);
    } else if (me.endEloChange < 0) {
        setText(line, "txtPtsChangeValue", std::to_string(me.endEloChange), RED);
    } else {
        setText(line, "txtPtsChangeValue", "0");
    }
    return true;
}

std::string MultiGuiTools::clock(std::int64_t seconds) {
    if (seconds < 0) seconds = 0;
    const std::int64_t h = (seconds / 3600) % 24, m = (seconds / 60) % 60, s = seconds % 60;
    auto two = [](std::int64_t v) { return (v < 10 ? "0" : "") + std::to_string(v); };
    return two(h) + ":" + two(m) + ":" + two(s);
}

std::optional<std::string> MultiGuiTools::searchProgress(const nlohmann::json& reply) {
    const auto elapsed = number(reply, "elapsed");
    if (!elapsed) return std::nullopt;
    const auto seconds = static_cast<std::int64_t>(*elapsed);
    std::string text = I18n::tr("_MULTI_FINDING_MATCH_SINCE") + " " + clock(seconds);
    const auto diff = number(reply, "closestDiff");
    const auto rate = number(reply, "pointsPerSec");
    // No estimate from a rate of 0 (or none): the wait would be endless or undefined.
    if (diff && *diff < 9000 && rate && *rate > 0) {
        const double wait = std::ceil(*diff / *rate) + static_cast<double>(seconds);
        if (std::isfinite(wait) && wait < 1e12) {
            text += "\n" + I18n::tr("_MULTI_FINDING_MATCH_ESTIMATED") + " " +
                    clock(static_cast<std::int64_t>(wait));
            return text;
        }
    }
    text += "\n" + I18n::tr("_MULTI_FINDING_MATCH_ESTIMATED_FAILED");
    return text;
}

}  // namespace brast::gui

/*
 * Turns player records, match records and search replies into the texts of the multiplayer panels.
 * The fill methods look up text fields by name below the given root and skip those the art lacks,
 * so one method can serve differing layouts. Absent records are shown as an "updating" text, which
 * lets a panel be filled early and again once the data has come. Nothing is kept between calls;
 * the search texts are built from a JSON reply whose fields are checked before use.
 */
#include "brast/gui/MultiGuiTools.hpp"

#include <cmath>

#include "brast/gui/GUITools.hpp"
#include "i18n/I18n.hpp"
#include "platform/text/TextField.hpp"
#include "tools/Assert.hpp"
#include "tools/GameConfig.hpp"
#include "tools/TextTools.hpp"
#include "tools/Tools.hpp"

namespace brast::gui {

using i18n::I18n;

namespace {

// A field that is not found is skipped silently; without a colour the field keeps the one it has.
void setText(const platform::DisplayObject& root, const char* name, const std::string& text,
             std::optional<std::uint32_t> colour = std::nullopt) {
    auto tf = GUITools::txt(GUITools::child(root, name));
    if (!tf) return;
    tf->setText(text);
    if (colour) tf->setTextColor(*colour);
}

// Reads a figure sent either as a JSON number or as text. The text must be numeric to its end:
// "12.5" gives 12.5, while "12s" stops after 2 of 3 characters and gives none.
std::optional<double> number(const nlohmann::json& reply, const char* key) {
    if (!reply.is_object() || !reply.contains(key)) return std::nullopt;
    const auto& v = reply[key];
    double d = 0;
    if (v.is_number()) {
        d = v.get<double>();
    } else if (v.is_string()) {
        try {
            std::size_t used = 0;
            // std::stod throws on text without a number and on values out of range; the catch
            // turns both into none.
            d = std::stod(v.get<std::string>(), &used);
            if (used != v.get<std::string>().size()) return std::nullopt;
        } catch (...) {
            return std::nullopt;
        }
    } else {
        return std::nullopt;
    }
    // std::stod also accepts "inf" and "nan", which would spoil the later arithmetic and casts.
    if (!std::isfinite(d)) return std::nullopt;
    return d;
}

// Every text of the panel made small enough for its field.
void shrinkTexts(platform::DisplayObject& root) {
    if (auto* tf = dynamic_cast<platform::TextField*>(&root)) return tools::Tools::shrinkToFit(tf, false);
    if (auto* box = dynamic_cast<platform::DisplayObjectContainer*>(&root))
        for (int i = 0; i < box->numChildren(); ++i) shrinkTexts(*box->getChildAt(i));
}

}  // namespace

// The pointer is tested per value, so a null record still fills the whole panel. The maximum keeps
// its brackets either way, as in "(1500)".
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

// Finds the player's side first and writes nothing before that, so a failed call leaves the line
// untouched. The tags "1" and "2" stand for sides[0] and sides[1] and also form the result names
// compared below.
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
            // The opponent's rating before the match is placed right behind the drawn name. The
            // name must already be set, since textWidth measures the current text.
            rank->setText("  (" + std::to_string(opp.oldElo) + ")");
            rank->setX(name->x() + name->textWidth());
        }
    // Dividing by 2.0 keeps the half for ceil to round up: waveReady 4 gives 2.5 and shows "#3",
    // and 5 gives 3 and shows "#3" too.
    setText(line, "txtWaveValue",
            "#" + std::to_string(static_cast<std::int64_t>(std::ceil((me.waveReady + 1) / 2.0))));
    // The result names the winner's tag: for a player on side 2, "win2" is a victory and "win1" a
    // defeat. Another value is written as it came, in the field's own colour.
    if (m.endResult == "draw")
        setText(line, "txtResultValue", I18n::tr("_DRAW", "Draw"), GREY);
    else if (m.endResult == "win" + own)
        setText(line, "txtResultValue", I18n::tr("_VICTORY", "Victory"), GREEN);
    else if (m.endResult == "win" + other)
        setText(line, "txtResultValue", I18n::tr("_DEFEAT", "Defeat"), RED);
    else
        setText(line, "txtResultValue", m.endResult);
    setText(line, "txtMyRankingValue", std::to_string(me.oldElo));
    // A friendly match shows its label whatever rating change the record holds.
    if (m.gameType == "friend") {
        setText(line, "txtPtsChangeValue", I18n::tr("_FRIENDLY", "Friendly"));
    } else if (me.endEloChange > 0) {
        // std::to_string writes no plus sign, so a gain gets one here; a loss brings its own
        // minus.
        setText(line, "txtPtsChangeValue", "+" + std::to_string(me.endEloChange), GREEN);
    } else if (me.endEloChange < 0) {
        setText(line, "txtPtsChangeValue", std::to_string(me.endEloChange), RED);
    } else {
        setText(line, "txtPtsChangeValue", "0");
    }
    return true;
}

// Field names end in the column number, not in the side's tag: with ownTag "2", side 2 fills the
// fields ending in "1". The match and the two player records may each be null, and each value
// falls back on its own.
void MultiGuiTools::fillMatchResult(platform::DisplayObject& panel, const std::string& ownTag,
                                    const multiplayer::MatchRecord* match,
                                    const multiplayer::PlayerRecord* you,
                                    const multiplayer::PlayerRecord* opponent, bool withHeaders) {
    if (withHeaders) {
        setText(panel, "txtWaveText", I18n::tr("_WAVE"));
        setText(panel, "txtResultText", I18n::tr("_RESULT"));
        setText(panel, "txtRankingText", I18n::tr("_MULTI_STATS_RANKING"));
        setText(panel, "txtLivesText", I18n::tr("_LIVES"));
    }
    const std::string updating = I18n::tr("_MULTI_STATS_UPDATING");
    const std::string otherTag = ownTag == "1" ? "2" : "1";
    const std::pair<std::string, const multiplayer::PlayerRecord*> columns[] = {{ownTag, you},
                                                                                {otherTag, opponent}};
    for (int c = 0; c < 2; ++c) {
        const std::string n = std::to_string(c + 1);
        const auto* side = match ? &match->side(columns[c].first) : nullptr;
        const auto* player = columns[c].second;
        auto field = [&](const std::string& name) { return GUITools::txt(GUITools::child(panel, name + n)); };
        auto put = [&](const std::string& name, const std::string& text) {
            if (auto tf = field(name)) tf->setText(text);
        };
        // Half waves round up: waveReady 5 gives 2.5 and shows "3", while 4 shows "2".
        put("txtWaveValue",
            side ? std::to_string(static_cast<std::int64_t>(std::ceil(side->waveReady / 2.0))) : updating);
        put("txtLivesValue", side ? std::to_string(side->livesLeft) : updating);
        if (auto tf = field("mcTxtPtsChangeValue")) {
            // The 0 for a missing side is a mere filler: both the text and the tint test side
            // again, so the field says "updating" in the art's colour.
            const auto change = side ? side->endEloChange : 0;
            tf->setText(side ? (change > 0 ? "+" : "") + std::to_string(change) : updating);
            // Pure red for no gain; a gain keeps the art's colour.
            if (auto holder = GUITools::child(panel, "mcTxtPtsChangeValue" + n))
                holder->setColorTransform(side && change <= 0
                                              ? platform::ColorTransform(0, 0, 0, 1, 255, 0, 0, 0)
                                              : platform::ColorTransform());
        }
        put("txtNewRankingValue", player ? std::to_string(player->elo) : updating);
        // The name comes from the player record, else from the match's side, so it can show before
        // the player record is there.
        put("txtName", player ? player->name : side ? side->name : updating);
    }
    // Comes last because the fitting depends on the texts just written.
    shrinkTexts(panel);
}

// Negative input counts as 0 and whole days drop out: 90061 seconds are 25 hours, 1 minute and 1
// second, shown as "01:01:01".
std::string MultiGuiTools::clock(std::int64_t seconds) {
    if (seconds < 0) seconds = 0;
    const std::int64_t h = (seconds / 3600) % 24, m = (seconds / 60) % 60, s = seconds % 60;
    auto two = [](std::int64_t v) { return (v < 10 ? "0" : "") + std::to_string(v); };
    return two(h) + ":" + two(m) + ":" + two(s);
}

std::optional<std::string> MultiGuiTools::searchProgress(const nlohmann::json& reply) {
    const auto elapsed = number(reply, "elapsed");
    if (!elapsed) return std::nullopt;
    // The cast drops fractions, so 12.9 seconds count as 12.
    const auto seconds = static_cast<std::int64_t>(*elapsed);
    std::string text = I18n::tr("_MULTI_FINDING_MATCH_SINCE") + " " + clock(seconds);
    const auto diff = number(reply, "closestDiff");
    const auto rate = number(reply, "pointsPerSec");
    // No estimate from a rate of 0 (or none): the wait would be endless or undefined.
    if (diff && *diff < 9000 && rate && *rate > 0) {
        // The estimate is the total wait since the search began, not the time left: a difference
        // of 100 at 8 points per second gives 13 seconds, and with 20 already elapsed the text
        // shows "00:00:33".
        const double wait = std::ceil(*diff / *rate) + static_cast<double>(seconds);
        // A tiny rate can make the quotient huge or infinite; the bound keeps the cast to a 64-bit
        // integer within range. Beyond it the text falls through to the failed estimate.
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

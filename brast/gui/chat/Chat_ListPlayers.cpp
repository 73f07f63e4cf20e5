/*
 * Turns each polled batch of online players into rows, stacked at a fixed spacing from the first
 * line's position. A batch is parsed and its lag flags are worked out first, then compared with
 * the previous batch, so that unchanged rows are left alone when the count is the same. The batch
 * is kept for the next comparison, and the scroll range is refreshed only when the bottom of the
 * content moved.
 */
#include "brast/gui/chat/Chat_ListPlayers.hpp"

#include <cmath>

#include "brast/gui/chat/ChatPlayerLine.hpp"
#include "brast/multiplayer/RowFields.hpp"

namespace brast::gui::chat {

using nlohmann::json;

Chat_ListPlayers::Chat_ListPlayers(int pingMs)
    : AChatLines(SYMBOL, false), lagThreshold_(lagThresholdFor(pingMs)) {}

Chat_ListPlayers::~Chat_ListPlayers() = default;

int Chat_ListPlayers::lagThresholdFor(int pingMs) {
    // Dividing by 1000.0 keeps the fraction: 2500 ms gives 3.75 + 2 = 5.75, rounded up to 6.
    return static_cast<int>(std::ceil(pingMs / 1000.0 * 1.5 + 2));
}

double Chat_ListPlayers::contentBottom() const {
    if (lines_.empty()) return firstLineY();
    return lines_.back()->y() + spacing();
}

void Chat_ListPlayers::updatePlayers(std::int64_t serverTime, const json& players) {
    removePlaceholder();
    std::vector<Player> now;
    if (players.is_array())
        for (const auto& row : players) {
            if (!row.is_object() || !row.contains("name") || !row["name"].is_string()) continue;
            Player p;
            p.name = row["name"].get<std::string>();
            if (row.contains("lastPing"))
                p.lastPing = multiplayer::RowFields::integer(row["lastPing"]).value_or(0);
            if (row.contains("gameLocation") && row["gameLocation"].is_string())
                p.gameLocation = row["gameLocation"].get<std::string>();
            now.push_back(std::move(p));
            if (now.size() >= MAX_PLAYERS) break;
        }
    std::vector<bool> lag;
    // Strictly older: with a threshold of 7 and a server time of 1000, a last ping of 993 is in
    // time and 992 lags. A missing ping counts as 0.
    for (const auto& p : now) lag.push_back(serverTime - p.lastPing > lagThreshold_);
    const double oldBottom = contentBottom();
    const auto inMatch = [](const Player& p) { return p.gameLocation.rfind("game", 0) == 0; };
    // The other branch reads previous_, previousLag_ and lines_ by the same index, so it needs the
    // equal lengths that this branch sets up.
    if (!hasPrevious_ || previous_.size() != now.size()) {
        while (lines_.size() > now.size()) {
            lines_.back()->destroy();
            lines_.pop_back();
        }
        for (std::size_t i = 0; i < now.size(); ++i) {
            if (i >= lines_.size()) {
                auto line = std::make_shared<ChatPlayerLine>();
                line->setY(firstLineY() + static_cast<double>(i) * spacing());
                if (lines()) lines()->addChild(line);
                lines_.push_back(line);
            }
            lines_[i]->setName(now[i].name);
            lines_[i]->setState(inMatch(now[i]), lag[i]);
        }
    } else {
        for (std::size_t i = 0; i < now.size(); ++i) {
            if (previous_[i].name != now[i].name) lines_[i]->setName(now[i].name);
            if (previousLag_[i] != lag[i] || inMatch(previous_[i]) != inMatch(now[i]))
                lines_[i]->setState(inMatch(now[i]), lag[i]);
        }
    }
    // now and lag are moved away here, so nothing below may read them.
    previous_ = std::move(now);
    previousLag_ = std::move(lag);
    hasPrevious_ = true;
    if (contentBottom() != oldBottom) refreshRange(false);
}

void Chat_ListPlayers::destroy() {
    for (auto& l : lines_) l->destroy();
    lines_.clear();
    AChatLines::destroy();
}

}  // namespace brast::gui::chat

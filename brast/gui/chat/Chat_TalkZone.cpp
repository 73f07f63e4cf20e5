/*
 * Turns polled chat rows into stacked text lines. addChats reads the rows into entries, leaves out
 * those already seen and passes the rest through fill, which picks the line's form from the own
 * player and the opponent, and append, which places it under the last line. Both ways of adding
 * note the scroll position and the bottom of the content before they change anything, because
 * afterChange needs them once old lines are trimmed. The own player and the opponent have to be
 * set before a batch comes, as lines already filled are not formatted again.
 */
#include "brast/gui/chat/Chat_TalkZone.hpp"

#include <algorithm>

#include "brast/gui/chat/ChatTalkLine.hpp"
#include "brast/gui/chat/ChatText.hpp"
#include "brast/multiplayer/RowFields.hpp"
#include "brast/multiplayer/WhisperPeers.hpp"
#include "tools/system/ScreenInfo.hpp"

#include <cmath>

namespace brast::gui::chat {

using nlohmann::json;

namespace {

std::string textOf(const json& row, const char* key) {
    if (!row.contains(key) || !row[key].is_string()) return {};
    return row[key].get<std::string>();
}

}  // namespace

std::optional<Chat_TalkZone::Entry> Chat_TalkZone::Entry::read(const json& row) {
    if (!row.is_object() || !row.contains("id")) return std::nullopt;
    auto id = multiplayer::RowFields::integer(row["id"]);
    if (!id) return std::nullopt;
    Entry e;
    e.id = *id;
    e.msg = textOf(row, "msg");
    if (e.msg.size() > MAX_MESSAGE_BYTES) e.msg.resize(MAX_MESSAGE_BYTES);
    e.fromName = textOf(row, "fromName");
    e.toName = textOf(row, "toName");
    // JSON null and the text "null" both mean no recipient, which leaves the entry a public line.
    if (row.contains("tojid") && !row["tojid"].is_null() && row["tojid"] != "null")
        if (auto to = multiplayer::RowFields::integer(row["tojid"])) e.tojid = *to;
    return e;
}

Chat_TalkZone::Chat_TalkZone(const std::string& symbol, multiplayer::WhisperPeers& peers,
                             std::string fromLabel, std::string toLabel)
    : AChatLines(symbol, true),
      peers_(peers),
      fromLabel_(std::move(fromLabel)),
      toLabel_(std::move(toLabel)) {
    // 16 units at a design width of 2048, scaled and rounded up: a width of 1000 gives 7.81, so 8.
    bottomMargin = static_cast<int>(std::ceil(16.0 * tools::system::ScreenInfo::designWidth / 2048.0));
}

Chat_TalkZone::~Chat_TalkZone() = default;

double Chat_TalkZone::contentBottom() const {
    if (lines_.empty()) return firstLineY();
    const auto& last = lines_.back();
    return last->y() + last->lineHeight();
}

std::shared_ptr<ChatTalkLine> Chat_TalkZone::fill(const Entry& e) {
    const std::string text = ChatText::unescape(e.msg);
    auto line = std::make_shared<ChatTalkLine>();
    if (e.isWhisper()) {
        // The id must be above 0, so that an own player not yet set (id 0) does not match a
        // recipient of 0. The sender is matched by name because an entry carries no sender id.
        const bool toMe = *e.tojid == own_.id && own_.id > 0;
        const bool fromMe = !own_.name.empty() && e.fromName == own_.name;
        if (opponent_ && ((toMe && e.fromName == opponent_->name) || (fromMe && *e.tojid == opponent_->id))) {
            peers_.remember(toMe ? e.fromName : e.toName);
            line->setPublic(e.fromName, text);
        } else if (toMe) {
            peers_.remember(e.fromName);
            line->setWhisper(e.fromName, text, false, fromLabel_);
        } else if (fromMe) {
            peers_.remember(e.toName);
            line->setWhisper(e.toName, text, true, toLabel_);
        } else {
            // Between two other players: never shown.
            return nullptr;
        }
    } else if (e.id <= 0) {
        line->setSystem(text);
    } else {
        line->setPublic(e.fromName, text);
    }
    if (onLineFilled) onLineFilled(e.msg);
    return line;
}

void Chat_TalkZone::append(const std::shared_ptr<ChatTalkLine>& line) {
    if (!line || !lines()) return;
    line->setY(lines_.empty() ? firstLineY() : lines_.back()->y() + lines_.back()->lineHeight());
    lines()->addChild(line);
    lines_.push_back(line);
}

void Chat_TalkZone::dropOldest() {
    while (lines_.size() > MAX_LINES) {
        lines_.front()->destroy();
        lines_.erase(lines_.begin());
    }
    if (lines_.empty()) return;
    // Closes the gap at the top: after two lines of height 20 are dropped, the first one left
    // stands 40 too low, so each line goes up by 40.
    const double shift = lines_.front()->y() - firstLineY();
    if (shift != 0)
        for (auto& l : lines_) l->setY(l->y() - shift);
}

void Chat_TalkZone::afterChange(bool wasAtEnd, double oldBottom) {
    dropOldest();
    if (contentBottom() != oldBottom || wasAtEnd) refreshRange(wasAtEnd);
}

void Chat_TalkZone::addChats(const json& chats) {
    if (hasPlaceholder()) {
        // Done before the rows are read, so even an empty first batch runs onFirstBatch.
        removePlaceholder();
        if (onFirstBatch) onFirstBatch();
    }
    std::vector<Entry> entries;
    if (chats.is_array())
        for (const auto& row : chats)
            if (auto e = Entry::read(row)) entries.push_back(std::move(*e));
    if (shown_ && entries.empty()) return;
    // The zone starts at its end.
    const bool wasAtEnd = !shown_ || atEnd();
    const double oldBottom = contentBottom();
    if (!shown_) {
        // Lines that addSystemLine put in before the first batch go away here.
        for (auto& l : lines_) l->destroy();
        lines_.clear();
    }
    // Only new ids are added after the first batch, and each of the server's system lines once.
    const std::int64_t maxId = maxId_;
    for (const auto& e : entries) {
        if (e.id <= 0) {
            // The key joins id and text, so an id that comes back with another text is shown as a
            // new line.
            if (!systemSeen_.insert(std::to_string(e.id) + "|" + e.msg).second) continue;
        } else if (shown_ && e.id <= maxId) {
            continue;
        }
        // Raised even for a whisper that fill hides, so later batches skip it. The check above
        // uses the value from before the batch: after a maximum of 10, ids 12 and then 11 are both
        // added.
        maxId_ = std::max(maxId_, e.id);
        append(fill(e));
    }
    shown_ = true;
    afterChange(wasAtEnd, oldBottom);
}

// The text is not recorded in systemSeen_, so the same refusal can be shown again and again.
void Chat_TalkZone::addSystemLine(const std::string& text) {
    const bool wasAtEnd = atEnd();
    const double oldBottom = contentBottom();
    auto line = std::make_shared<ChatTalkLine>();
    line->setSystem(text);
    append(line);
    afterChange(wasAtEnd, oldBottom);
}

std::vector<std::string> Chat_TalkZone::lineTexts() const {
    std::vector<std::string> out;
    for (const auto& l : lines_) out.push_back(l->text());
    return out;
}

void Chat_TalkZone::destroy() {
    for (auto& l : lines_) l->destroy();
    lines_.clear();
    AChatLines::destroy();
}

}  // namespace brast::gui::chat

/*
 * Holds the parts of a chat together and hands each ping reply to the ones that exist. A subclass
 * creates the parts and sets them in with placePart; a part left null is skipped everywhere. init
 * must wait until the panel is on the stage, because the input looks for the stage only once.
 */
#include "brast/gui/chat/AChatPanel.hpp"

#include "brast/gui/GUITools.hpp"
#include "brast/gui/chat/ChatInput.hpp"
#include "brast/gui/chat/Chat_ListPlayers.hpp"
#include "brast/gui/chat/Chat_TalkZone.hpp"
#include "brast/multiplayer/OnlineSession.hpp"
#include "brast/multiplayer/RowFields.hpp"

namespace brast::gui::chat {

AChatPanel::AChatPanel(const std::string& symbol, multiplayer::OnlineSession& session) : session_(session) {
    GUITools::populate(*this, symbol);
    setMouseEnabled(false);
}

AChatPanel::~AChatPanel() = default;

void AChatPanel::placePart(const std::shared_ptr<platform::DisplayObject>& part, const std::string& placeName,
                           const std::string& name) {
    if (!part) return;
    // The place is destroyed before the part takes its name, as both may be called the same
    // ("mcTalk"). Without a place the part keeps its own position and is still added.
    if (auto place = GUITools::child(*this, placeName)) {
        part->setX(place->x());
        part->setY(place->y());
        GUITools::destroyChild(place);
    }
    part->setName(name);
    addChild(part);
}

void AChatPanel::refreshOwn() {
    if (!talk_) return;
    // Without a player in the session the zone gets id 0 and an empty name.
    const auto& me = session_.player();
    talk_->setOwn({me ? me->id : 0, me ? me->name : std::string()});
}

void AChatPanel::init() {
    refreshOwn();
    if (talk_) talk_->setupScroll();
    if (players_) players_->setupScroll();
    if (input_) input_->start();
}

void AChatPanel::onPingReply(const nlohmann::json& reply) {
    if (destroyed_ || !reply.is_object()) return;
    if (players_ && reply.contains("onlinePlayers")) {
        // A time that is absent or does not read as an integer counts as 0.
        const auto time =
            reply.contains("time") ? multiplayer::RowFields::integer(reply["time"]).value_or(0) : 0;
        players_->updatePlayers(time, reply["onlinePlayers"]);
    }
    if (talk_ && reply.contains("chats")) {
        // The zone learns the current player before the new lines are added.
        refreshOwn();
        talk_->addChats(reply["chats"]);
    }
}

void AChatPanel::destroy() {
    if (destroyed_) return;
    // Set first, so that a second call returns at once and a late ping reply is ignored.
    destroyed_ = true;
    if (input_) input_->destroy();
    if (talk_) talk_->destroy();
    if (players_) players_->destroy();
    input_.reset();
    talk_.reset();
    players_.reset();
    if (auto* p = parent()) p->removeChild(this);
}

}  // namespace brast::gui::chat

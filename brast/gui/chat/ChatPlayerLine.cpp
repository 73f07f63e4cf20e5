/*
 * Fills one row of the player list from its art, writing the name into a text field and switching
 * the state icon by a name built from two flags; a missing field or icon is skipped.
 */
#include "brast/gui/chat/ChatPlayerLine.hpp"

#include "brast/gui/GUITools.hpp"
#include "platform/text/TextField.hpp"
#include "tools/Tools.hpp"
#include "tools/state/StateSwitcher.hpp"

namespace brast::gui::chat {

ChatPlayerLine::ChatPlayerLine() {
    GUITools::populate(*this, SYMBOL);
    tools::Tools::disableMouseTree(*this);
    if (auto icon = GUITools::childAs<platform::DisplayObjectContainer>(*this, "mcState"))
        icons_ = std::make_unique<tools::state::StateSwitcher>(icon, 0);
}

// Defined here, where StateSwitcher is a complete type, as the unique_ptr needs that to delete it.
ChatPlayerLine::~ChatPlayerLine() = default;

std::string ChatPlayerLine::stateName(bool inMatch, bool lagging) {
    return std::string(inMatch ? "fight" : "online") + (lagging ? "Red" : "Green");
}

void ChatPlayerLine::setName(const std::string& name) {
    if (auto tf = GUITools::txt(GUITools::child(*this, "mcName"))) tf->setText(name);
}

std::string ChatPlayerLine::name() const {
    auto tf = GUITools::txt(GUITools::child(*this, "mcName"));
    return tf ? tf->text() : std::string();
}

void ChatPlayerLine::setState(bool inMatch, bool lagging) {
    state_ = stateName(inMatch, lagging);
    // state_ changes even when the art has no such state; the icon then stays as it was.
    if (icons_ && icons_->contains(state_)) icons_->setState(state_);
}

void ChatPlayerLine::destroy() {
    icons_.reset();
    if (auto* p = parent()) p->removeChild(this);
}

}  // namespace brast::gui::chat

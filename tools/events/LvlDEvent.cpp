/*
 * Builds the level's event and collects answers in it: the constructor opens a list only when a
 * class is given, and offer then adds the sprites that match.
 */
#include "tools/events/LvlDEvent.hpp"

namespace tools::events {

LvlDEvent::LvlDEvent(std::string type, bool flag_, std::optional<ListClass> listClass_)
    : platform::Event(std::move(type)), flag(flag_), listClass(std::move(listClass_)) {
    // Tests the member, since the parameter has been moved from.
    if (listClass) list.emplace();
}

bool LvlDEvent::offer(const std::shared_ptr<platform::EventDispatcher>& sprite) {
    if (!sprite || !listClass || !list || !listClass->isInstance) return false;
    if (!listClass->isInstance(*sprite)) return false;
    list->push_back(sprite);
    return true;
}

std::string LvlDEvent::toString() const {
    return "[LvlDEvent type=\"" + type() + "\" flag=" + (flag ? "true" : "false") + "]";
}

}  // namespace tools::events

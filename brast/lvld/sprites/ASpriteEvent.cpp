/*
 * Turns a destroy reason into its text and builds the event that carries both the enum and that
 * text, so a listener can compare either.
 */
#include "brast/lvld/sprites/ASpriteEvent.hpp"

namespace brast::lvld::sprites {

const char* ASpriteEvent::reasonText(DestroyReason reason) {
    switch (reason) {
        case DestroyReason::Died:
            return REASON_DIED;
        case DestroyReason::Escaped:
            return REASON_ESCAPED;
        case DestroyReason::Upgraded:
            return REASON_UPGRADED;
        case DestroyReason::Sold:
            return REASON_SOLD;
        case DestroyReason::Cleared:
            return REASON_CLEARED;
    }
    // Reached only by a value that matches no enumerator, such as one cast from an integer; it
    // reads as "cleared".
    return REASON_CLEARED;
}

ASpriteEvent::ASpriteEvent(std::string type, DestroyReason reason_)
    : platform::Event(std::move(type)), reason(reason_), destroyReason(reasonText(reason_)) {}

std::string ASpriteEvent::toString() const {
    return "[ASpriteEvent type=\"" + type() + "\" destroyReason=\"" + destroyReason + "\"]";
}

}  // namespace brast::lvld::sprites

#pragma once

#include "platform/events/Event.hpp"

#include <string>

namespace platform {

// A failure reported as an event (loading, network, storage), with a message and a code.
class ErrorEvent : public Event {
  public:
    static constexpr const char* ERROR = "error";
    static constexpr const char* IO_ERROR = "ioError";
    static constexpr const char* SECURITY_ERROR = "securityError";

    explicit ErrorEvent(std::string type, std::string text = {}, int errorID = 0, bool bubbles = false,
                        bool cancelable = false)
        : Event(std::move(type), bubbles, cancelable), text(std::move(text)), errorID(errorID) {}

    std::shared_ptr<Event> clone() const override { return cloneOf(*this); }

    std::string text;
    int errorID = 0;
};

}  // namespace platform

#pragma once

#include "platform/events/Event.hpp"

#include <memory>
#include <string>

namespace tools::events {

// A loader could not read a file; sent by the loader on itself with the platform's error text.
class LoaderIOErrorEvent : public platform::Event {
  public:
    static constexpr const char* IO_ERROR = "LoaderIOErrorEvent.IO_ERROR";

    explicit LoaderIOErrorEvent(std::string type, bool bubbles = false, bool cancelable = false,
                                std::string errorText = {}, int id = 0)
        : platform::Event(std::move(type), bubbles, cancelable), text(std::move(errorText)), errorID(id) {}

    std::string text;
    int errorID;

    std::shared_ptr<platform::Event> clone() const override { return cloneOf(*this); }
};

}  // namespace tools::events

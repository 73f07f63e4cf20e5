#pragma once

#include "platform/events/Event.hpp"

#include <memory>
#include <string>

namespace tools::events {

// The overall progress of a file loader's batch, sent by the loader on itself.
class ProgressValueEvent : public platform::Event {
  public:
    static constexpr const char* PROGRESS = "ProgressValueEvent.PROGRESS";

    ProgressValueEvent(std::string type, double fraction)
        : platform::Event(std::move(type)), progress(fraction) {}

    // From 0 to 1.
    double progress;

    std::shared_ptr<platform::Event> clone() const override { return cloneOf(*this); }
};

}  // namespace tools::events

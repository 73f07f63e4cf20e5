#pragma once

#include "platform/events/Event.hpp"

#include <memory>
#include <string>

namespace tools::events {

// One file of a loader's batch has been stored; sent by the loader on itself.
class FileLoaderEvent : public platform::Event {
  public:
    static constexpr const char* ONEFILELOADED = "FileLoaderEvent_ONEFILELOADED";

    FileLoaderEvent(std::string type, std::string name)
        : platform::Event(std::move(type)), fileName(std::move(name)) {}

    // The name of the file just stored, as the loader knows it.
    std::string fileName;

    std::shared_ptr<platform::Event> clone() const override { return cloneOf(*this); }
};

}  // namespace tools::events

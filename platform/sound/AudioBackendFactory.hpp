#pragma once
#include <memory>

#include "platform/sound/AudioBackend.hpp"

namespace platform {

// The backend of a run: with a window, SDL2's device (the null backend, with the reason reported to the
// error log, when no device opens); headless, the null backend on the given clock, never a device.
class AudioBackendFactory {
  public:
    AudioBackendFactory() = delete;
    static std::shared_ptr<AudioBackend> make(bool withWindow, std::shared_ptr<const Clock> clock);
};

}  // namespace platform

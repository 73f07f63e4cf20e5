/*
 * Tries the real device when there is a window and otherwise falls through to the silent backend;
 * only an AudioError leads to that fallback.
 */
#include "platform/sound/AudioBackendFactory.hpp"

#include "platform/events/ErrorLog.hpp"
#include "platform/sound/AudioError.hpp"
#include "platform/sound/NullAudioBackend.hpp"
#include "platform/sound/SdlAudioBackend.hpp"

namespace platform {

std::shared_ptr<AudioBackend> AudioBackendFactory::make(bool withWindow, std::shared_ptr<const Clock> clock) {
    if (withWindow) {
        try {
            // The clock is copied, not moved, because the fallback below still needs it after a
            // failed open.
            return std::make_shared<SdlAudioBackend>(clock);
        } catch (const AudioError& e) {
            ErrorLog::report("AudioBackendFactory::make",
                             std::string(e.what()) + "; the game goes on silent");
        }
    }
    return std::make_shared<NullAudioBackend>(std::move(clock));
}

}  // namespace platform

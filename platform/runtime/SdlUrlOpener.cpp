/*
 * Passes an address to SDL only once isWebAddress() accepts it; a refusal or an SDL failure is
 * logged and returns false.
 */
#include "platform/runtime/SdlUrlOpener.hpp"

#include <SDL.h>

#include "platform/events/ErrorLog.hpp"

namespace platform {

bool SdlUrlOpener::open(const std::string& url) {
    if (!isWebAddress(url)) {
        ErrorLog::report("SdlUrlOpener", "not a web address, not opened");
        return false;
    }
    // Zero means the request was launched, not that the page loaded.
    if (SDL_OpenURL(url.c_str()) != 0) {
        ErrorLog::report("SdlUrlOpener", std::string("the browser could not be started: ") + SDL_GetError());
        return false;
    }
    return true;
}

}  // namespace platform

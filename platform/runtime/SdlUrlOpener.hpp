#pragma once
// The system's browser through SDL (SDL_OpenURL): what the game's window hands its screens.
#include "platform/runtime/UrlOpener.hpp"

namespace platform {

class SdlUrlOpener : public UrlOpener {
  public:
    bool open(const std::string& url) override;
};

}  // namespace platform

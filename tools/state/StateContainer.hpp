#pragma once

#include "platform/display/MovieClip.hpp"

namespace tools::state {

/// The base of the art's state containers; any display container serves the switcher as well.
class StateContainer : public platform::MovieClip {
  public:
    using platform::MovieClip::MovieClip;
};

}  // namespace tools::state

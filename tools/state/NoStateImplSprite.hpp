#pragma once

#include "platform/display/Sprite.hpp"
#include "tools/state/IStateIgnored.hpp"

namespace tools::state {

/// A part of a state container that survives every switch (a click area, a frame).
class NoStateImplSprite : public platform::Sprite, public IStateIgnored {};

}  // namespace tools::state

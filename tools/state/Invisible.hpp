#pragma once

#include "platform/display/Sprite.hpp"
#include "tools/state/IStateIgnored.hpp"

namespace tools::state {

/// A placeholder that is never a state and hides itself when built, so that a container holding only
/// such placeholders still takes its states from the layout description's table.
class Invisible : public platform::Sprite, public IStateIgnored {
  public:
    Invisible() { setVisible(false); }
};

}  // namespace tools::state

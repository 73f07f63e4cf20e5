#pragma once

namespace tools::state {

/// Marks a child of a state container that is never a state (a placeholder, a click area that must
/// survive every switch).
class IStateIgnored {
  public:
    virtual ~IStateIgnored() = default;
};

}  // namespace tools::state

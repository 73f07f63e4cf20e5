#pragma once

#include <memory>

namespace platform {

class InteractiveObject;
class Stage;

// Moves the keyboard focus of a stage (Stage::focus): FOCUS_OUT goes to the object that loses it, then
// FOCUS_IN to the one that gains it. Focus on an object that has left the stage reads as none.
class FocusManager {
  public:
    explicit FocusManager(const std::shared_ptr<Stage>& stage) : stage_(stage) {}

    std::shared_ptr<InteractiveObject> focus() const;
    // None clears the focus. Setting the object that has it already does nothing.
    void setFocus(const std::shared_ptr<InteractiveObject>& object);

  private:
    std::weak_ptr<Stage> stage_;
};

}  // namespace platform

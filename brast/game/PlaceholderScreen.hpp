#pragma once
// The stand-in of a screen that is not built yet: a full-stage panel that shows the screen's name (and
// an optional message) with one Back button. The flow opens it through the same screen operation the
// real screen will use, so the roads between screens already run; the Back button runs the back action
// the flow gives (for instance the step back to the slot choice). It also serves as the plain notice
// the flow shows before the popups exist (the text of a key and an OK button).
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/display/Sprite.hpp"
#include "platform/events/Listener.hpp"

namespace platform {
class SimpleButton;
class TextField;
}  // namespace platform

namespace brast::game {

class PlaceholderScreen : public platform::Sprite {
  public:
    static constexpr const char* BACK_BUTTON = "btnBack";
    static constexpr const char* TITLE_FIELD = "txtTitle";
    static constexpr const char* MESSAGE_FIELD = "txtMessage";

    struct Button {
        std::string label;
        std::function<void()> action;
    };

    // `width` x `height`: the area it covers (the layout size of the root). One Back button.
    static std::shared_ptr<PlaceholderScreen> make(const std::string& screenName, int width, int height,
                                                   std::function<void()> back,
                                                   const std::string& message = {});
    // With the buttons given, side by side (the first is named BACK_BUTTON, the others "btn1", "btn2" ...).
    static std::shared_ptr<PlaceholderScreen> make(const std::string& screenName, int width, int height,
                                                   std::vector<Button> buttons, const std::string& message);

    PlaceholderScreen() = default;
    ~PlaceholderScreen() override;

    const std::string& screenName() const { return screenName_; }
    const std::string& message() const { return message_; }
    // What a press of a button does (tests press them this way too); nothing for an index out of range.
    void pressBack() { press(0); }
    void press(std::size_t index);
    std::size_t buttonCount() const { return buttons_.size(); }
    const std::string& buttonLabel(std::size_t index) const { return buttons_.at(index).label; }
    // Drops the button's subscription and takes the screen out of the tree.
    void destroy();

  private:
    void build(int width, int height);

    std::string screenName_;
    std::string message_;
    std::vector<Button> buttons_;
    std::vector<std::shared_ptr<platform::SimpleButton>> shown_;
    std::vector<platform::Listener> clickListeners_;
};

}  // namespace brast::game

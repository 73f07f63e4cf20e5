#pragma once
// The base of every full-screen menu screen. One is shown at a time: the application flow keeps the
// screen it shows and destroys it before it builds the next. A screen announces itself with a click;
// the first two screens of a run of a debug build that carry a version clip show the program's version
// (their maker counts them, labelVersion).
#include <memory>
#include <string>

#include "platform/display/DisplayObjectContainer.hpp"
#include "platform/display/Sprite.hpp"

namespace brast::gui {

class AGUIScreen : public platform::Sprite {
  public:
    explicit AGUIScreen(const std::string& symbol);
    ~AGUIScreen() override;

    // The version clip, hidden until its maker labels it: a screen that carries one counts in
    // `shownSoFar` (the screens of the run so far that carried one) and shows the version when it is
    // among the first two of a debug build; otherwise the clip goes.
    void labelVersion(int& shownSoFar);

    // Adds the screen on top of `container` (the application root when none).
    void open(std::shared_ptr<platform::DisplayObjectContainer> container = nullptr);
    virtual void destroy();
    bool isDestroyed() const { return destroyed_; }

  private:
    bool destroyed_ = false;
};

}  // namespace brast::gui

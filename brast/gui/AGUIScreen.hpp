#pragma once
// The base of every full-screen menu screen. One exists at a time: the flow destroys the current
// screen before it builds the next (destroyCurrent), and a second construction throws "singleton".
// A screen announces itself with a click; the first two screens of a debug build that carry a version
// clip show the program's version.
#include <memory>
#include <string>

#include "platform/display/DisplayObjectContainer.hpp"
#include "platform/display/Sprite.hpp"

namespace brast::gui {

class AGUIScreen : public platform::Sprite {
  public:
    explicit AGUIScreen(const std::string& symbol);
    ~AGUIScreen() override;

    static AGUIScreen* getInstance() { return current_; }
    // Tears the current screen down, if there is one.
    static void destroyCurrent();
    static int versionShownCount() { return versionShownCount_; }
    static void resetForTests();

    // Adds the screen on top of `container` (the application root when none).
    void open(std::shared_ptr<platform::DisplayObjectContainer> container = nullptr);
    virtual void destroy();
    bool isDestroyed() const { return destroyed_; }

  private:
    bool destroyed_ = false;
    static inline AGUIScreen* current_ = nullptr;
    static inline int versionShownCount_ = 0;
};

}  // namespace brast::gui

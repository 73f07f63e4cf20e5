#pragma once

#include "platform/display/Sprite.hpp"
#include "platform/events/Listener.hpp"

#include <memory>
#include <string>

namespace platform {
class MovieClip;
}

namespace brast::game {

// The notice that the coming wave starts a new monster level: three lines, the last naming the level.
// Its art runs one frame per frame event; at its last frame it leaves the display.
class GUIMonsterLevelUp : public platform::Sprite {
  public:
    static constexpr const char* SYMBOL = "com.quorl.brast.parseid.GUIMonsterLevelUp";
    static constexpr const char* LISTENER_GROUP = "GUIMonsterLevelUp";

    GUIMonsterLevelUp();
    ~GUIMonsterLevelUp() override;

    void init(int levelNumber);
    int levelNumber() const { return level_; }
    // The three lines shown.
    const std::string& line(int k) const { return lines_[k]; }
    void remove();

  private:
    void onFrame();

    std::shared_ptr<platform::MovieClip> art_;
    std::string lines_[3];
    int level_ = 0;
    int frame_ = 0;
    bool removed_ = false;
    platform::Listener frameListener_;
};

}  // namespace brast::game

#pragma once
// A developer road to the opponent's wave replay in the real window: given a wave record file (what a
// side sends with its wave: the Base64 text of "saved game µ replay"), the first map played shows that
// replay over it once it is ready, with the replay bar, as a match shows it between two waves.
#include <memory>
#include <string>

namespace brast::gui {
class GUIReplayScreen;
}
namespace brast::multiplayer {
class MultiReplayMgr;
}

namespace app {

class ReplayDemo {
  public:
    static constexpr std::size_t MAX_FILE_BYTES = 8 * 1024 * 1024;

    explicit ReplayDemo(std::string file) : file_(std::move(file)) {}
    // Once a frame: starts the replay on the first map that is ready.
    void onFrame();
    bool started() const { return started_; }

  private:
    std::string file_;
    bool started_ = false;
    std::shared_ptr<brast::gui::GUIReplayScreen> screen_;
    std::shared_ptr<brast::multiplayer::MultiReplayMgr> replay_;
};

}  // namespace app

#pragma once
#include <memory>

#include "sound/MusicPlayer.hpp"

namespace sound {

// The one music player of the game, on the group "musics".
class MusicMgr : public MusicPlayer {
  public:
    // Throws std::logic_error("singleton") when one exists already.
    MusicMgr();
    ~MusicMgr() override;
    // Made on first use.
    static MusicMgr& gI();
    static MusicMgr* instance() { return current_; }
    static void resetForTests();

  private:
    static inline MusicMgr* current_ = nullptr;
    static inline std::unique_ptr<MusicMgr> owned_;
};

}  // namespace sound

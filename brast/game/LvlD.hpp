#pragma once

#include "brast/lvld/ALvlD.hpp"

#include <deque>
#include <functional>
#include <memory>

namespace brast::game {
class GUIIngameBanner;
class GUIMonsterLevelUp;
}  // namespace brast::game

namespace brast::game {

// The game's tick clock: the level clock with the end-of-wave banners ("Wave 3 complete !", "Perfect
// Wave !") that a solo wave's end queues, shown one after the other on the HUD, and the notice that the
// coming wave starts a new monster level, shown after the last banner.
class LvlD : public lvld::ALvlD {
  public:
    static constexpr const char* MUSIC_DUCK_GROUP = "LvlD.MUSIC_DUCK_GROUP";
    static constexpr double DUCK_VOLUME = 0.3;
    static constexpr double DUCK_STEP = 0.2;
    static constexpr int DUCK_MS = 1600;

    using ALvlD::ALvlD;
    ~LvlD() override;

    static LvlD* getCurrentLvlD();

    void queueWaveCompleteBanner(int waveNumber);
    void queuePerfectWaveBanner(int killed);
    void showNextBanner(bool winSound = false);
    void showMonsterLevelUp(bool force = false);
    // Drops the waiting banners and ends the shown ones (the map is torn down).
    void clearBanners();

    const std::deque<std::shared_ptr<game::GUIIngameBanner>>& bannerQueue() const { return bannerQueue_; }
    // The notice shown last, if any.
    const std::shared_ptr<game::GUIMonsterLevelUp>& lastLevelUp() const { return lastLevelUp_; }
    // Texts of the banners shown so far, oldest first.
    const std::deque<std::string>& bannersShown() const { return bannersShown_; }
    // The level numbers of the notices shown so far, oldest first.
    const std::deque<int>& levelUpsShown() const { return levelUpsShown_; }

  private:
    void queueBanner(const std::string& text);
    void onLastBannerDone();

    std::deque<std::shared_ptr<game::GUIIngameBanner>> bannerQueue_;
    std::deque<std::weak_ptr<game::GUIIngameBanner>> shown_;
    std::deque<std::string> bannersShown_;
    std::deque<int> levelUpsShown_;
    std::shared_ptr<game::GUIMonsterLevelUp> lastLevelUp_;
};

}  // namespace brast::game

#pragma once
// The notice shown over the advertising banner: it plays its clip once and then goes. The advertising
// manager creates it over the banner.
#include <memory>

#include "platform/display/MovieClip.hpp"
#include "templates/Destroyable.hpp"
#include "templates/PlayOnceClip.hpp"

namespace brast::gui {

class GUIAdBannerInfo : public platform::MovieClip, public templates::Destroyable {
  public:
    static constexpr const char* SYMBOL = "GUIAdBannerInfo";

    // A second one raises a developer assertion (level 1, "singleton"); when that does not stop it, it
    // replaces the first as current.
    GUIAdBannerInfo();
    ~GUIAdBannerInfo() override;
    // A new notice that destroys itself once its clip has played.
    static std::shared_ptr<GUIAdBannerInfo> create();
    static GUIAdBannerInfo* getInstance() { return current_; }
    static void resetForTests() { current_ = nullptr; }

    void destroy() override;
    const std::shared_ptr<templates::PlayOnceClip>& player() const { return player_; }

  private:
    std::shared_ptr<templates::PlayOnceClip> player_;
    bool destroyed_ = false;
    static inline GUIAdBannerInfo* current_ = nullptr;
};

}  // namespace brast::gui

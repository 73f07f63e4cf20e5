#pragma once
// The notice shown over the advertising banner: it plays its clip once and then goes. The advertising
// manager creates it over the banner and keeps it (one at a time is its concern).
#include <memory>

#include "platform/display/MovieClip.hpp"
#include "templates/Destroyable.hpp"
#include "templates/PlayOnceClip.hpp"

namespace brast::gui {

class GUIAdBannerInfo : public platform::MovieClip, public templates::Destroyable {
  public:
    static constexpr const char* SYMBOL = "GUIAdBannerInfo";

    GUIAdBannerInfo();
    ~GUIAdBannerInfo() override;
    // A new notice that destroys itself once its clip has played.
    static std::shared_ptr<GUIAdBannerInfo> create();

    void destroy() override;
    const std::shared_ptr<templates::PlayOnceClip>& player() const { return player_; }

  private:
    std::shared_ptr<templates::PlayOnceClip> player_;
    bool destroyed_ = false;
};

}  // namespace brast::gui

#pragma once
// What the rewarded-video adverts need of a video-advertising SDK. No SDK ships with the game: on a
// computer there is none, and tests give a fake. The manager listens through the three callbacks.
#include <functional>
#include <string>
#include <vector>

namespace launcher {

class VideoAdSdk {
  public:
    virtual ~VideoAdSdk() = default;

    // Whether the SDK works on this device at all.
    virtual bool isSupported() const = 0;
    // Set-up with the application identifiers, in landscape.
    virtual void start(const std::vector<std::string>& appIds) = 0;
    virtual bool isAdAvailable() const = 0;
    // Shows an incentivised advert (the option argument of the SDK: false).
    virtual void showAd(bool option) = 0;

    std::function<void()> onAdStarted;
    std::function<void()> onAdFinished;
    // Seconds watched, length of the advert in seconds.
    std::function<void(double watched, double length)> onAdViewed;
};

}  // namespace launcher

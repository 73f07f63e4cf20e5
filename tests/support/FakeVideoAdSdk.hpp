#pragma once
// A video-advertising SDK for tests: it says whether it is supported and has an advert, counts the
// adverts it was asked to show, and lets the test report an advert viewed.
#include <string>
#include <vector>

#include "launcher/VideoAdSdk.hpp"

namespace test_support {

class FakeVideoAdSdk : public launcher::VideoAdSdk {
  public:
    bool supported = true;
    bool available = true;
    std::vector<std::string> startedWith;
    int shown = 0;

    bool isSupported() const override { return supported; }
    void start(const std::vector<std::string>& appIds) override { startedWith = appIds; }
    bool isAdAvailable() const override { return available; }
    void showAd(bool option) override {
        (void)option;
        ++shown;
    }
    // What the SDK reports when the player has watched `watched` seconds of an advert of `length`.
    void viewed(double watched, double length) {
        if (onAdViewed) onAdViewed(watched, length);
    }
};

}  // namespace test_support

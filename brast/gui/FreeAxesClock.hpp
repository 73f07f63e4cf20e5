#pragma once
// When an advert item of each kind was last clicked (ms of the program clock; -1: never), so that its
// wait outlives the shop screen that showed it, and the busy overlay the advert waits show in (shared
// with the game's other waits). The screen factory keeps one for the program's run; tests make their
// own.
#include <map>
#include <memory>
#include <string>

#include "brast/gui/PopupWait.hpp"

namespace brast::gui {

class FreeAxesClock {
  public:
    // waits: the overlay shared with the game's other waits (none: one of its own).
    explicit FreeAxesClock(std::shared_ptr<PopupWait::Shared> waits = nullptr)
        : waits_(waits ? std::move(waits) : std::make_shared<PopupWait::Shared>()) {}

    PopupWait::Shared& waits() const { return *waits_; }
    double lastClick(const std::string& adType) const {
        auto it = lastClick_.find(adType);
        return it == lastClick_.end() ? -1 : it->second;
    }
    void setLastClick(const std::string& adType, double ms) { lastClick_[adType] = ms; }

  private:
    std::shared_ptr<PopupWait::Shared> waits_;
    std::map<std::string, double> lastClick_;
};

}  // namespace brast::gui

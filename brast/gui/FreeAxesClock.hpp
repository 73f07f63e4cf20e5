#pragma once
// When an advert item of each kind was last clicked (ms of the program clock; -1: never), so that its
// wait outlives the shop screen that showed it. The screen factory keeps one for the program's run;
// tests make their own.
#include <map>
#include <string>

namespace brast::gui {

class FreeAxesClock {
  public:
    double lastClick(const std::string& adType) const {
        auto it = lastClick_.find(adType);
        return it == lastClick_.end() ? -1 : it->second;
    }
    void setLastClick(const std::string& adType, double ms) { lastClick_[adType] = ms; }

  private:
    std::map<std::string, double> lastClick_;
};

}  // namespace brast::gui

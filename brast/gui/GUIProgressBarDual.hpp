#pragma once
// A progress bar with a signed counter at each end: a negative value shows its absolute value in pure
// red, any other value in the art's own colours.
#include <memory>

#include "brast/gui/GUIProgressBar.hpp"

namespace brast::gui {

class GUIProgressBarDual : public GUIProgressBar {
  public:
    static constexpr const char* SYMBOL = "GUIProgressBarDual";
    static constexpr const char* CLASS_NAME = "com.quorl.brast.gui::GUIProgressBarDual";
    static constexpr int NOT_SHOWN = -9999;

    GUIProgressBarDual();
    ~GUIProgressBarDual() override;

    void setLeftCount(int value);
    void setRightCount(int value);
    void destroy() override;

    const std::shared_ptr<tools::CachedTextClip>& leftCounter() const { return left_; }
    const std::shared_ptr<tools::CachedTextClip>& rightCounter() const { return right_; }

  private:
    void show(std::shared_ptr<tools::CachedTextClip>& counter, const char* clipName, int& last, int value);
    std::shared_ptr<tools::CachedTextClip> left_, right_;
    int lastLeft_ = NOT_SHOWN, lastRight_ = NOT_SHOWN;
};

}  // namespace brast::gui

#pragma once
// A bar that fills from the left: mcFill is clipped to the share given, mcPercent (optional) shows it
// as a whole percentage.
#include <memory>

#include "platform/display/Sprite.hpp"
#include "tools/CachedTextClip.hpp"

namespace brast::gui {

class GUIProgressBar : public platform::Sprite {
  public:
    static constexpr const char* SYMBOL = "GUIProgressBar";
    explicit GUIProgressBar(const char* symbol = SYMBOL);
    // The class name under which the art's placed bars are made by this code.
    static constexpr const char* CLASS_NAME = "com.quorl.brast.gui::GUIProgressBar";
    ~GUIProgressBar() override;

    // The fraction is not clamped.
    void update(double fraction);
    virtual void destroy();

    double fullWidth() const { return fullWidth_; }
    double fullHeight() const { return fullHeight_; }
    // The percentage drawn as a bitmap (none before the first update or without mcPercent).
    const std::shared_ptr<tools::CachedTextClip>& percent() const { return percent_; }

  protected:
    static std::shared_ptr<tools::CachedTextClip> cacheText(
        const std::shared_ptr<platform::DisplayObject>& clip);

  private:
    double fullWidth_ = 0, fullHeight_ = 0;
    std::shared_ptr<tools::CachedTextClip> percent_;
};

}  // namespace brast::gui

#pragma once
// A frequently updated text shown as a bitmap: the authored clip with its styled text and glow is drawn
// once into a bitmap that takes its place, and drawn again only when the text changes.
#include <memory>
#include <string>

#include "platform/display/Bitmap.hpp"
#include "platform/display/DisplayObject.hpp"
#include "platform/events/Listener.hpp"
#include "platform/text/TextField.hpp"

namespace tools {

class CachedTextClip : public std::enable_shared_from_this<CachedTextClip> {
  public:
    static constexpr std::string_view TAG = "CachedTextClip";

    // Draws the clip at once; with strengthenGlow every glow on the clip gets twice its strength and
    // 0.7 times its blur first.
    CachedTextClip(std::shared_ptr<platform::DisplayObject> clip, std::shared_ptr<platform::TextField> tf,
                   bool strengthenGlow = true, bool watchField = false);
    ~CachedTextClip();
    CachedTextClip(const CachedTextClip&) = delete;
    CachedTextClip& operator=(const CachedTextClip&) = delete;

    // While watching, every change event of the field redraws.
    void watch(bool on);
    void setText(const std::string& text);
    void redraw();
    void destroy();

    const std::shared_ptr<platform::DisplayObject>& clip() const { return clip_; }
    const std::shared_ptr<platform::TextField>& tf() const { return tf_; }
    const std::shared_ptr<platform::Bitmap>& bmp() const { return bmp_; }
    // How many times the clip was drawn (for tests and the frame meter).
    int drawCount() const { return drawCount_; }

  private:
    std::shared_ptr<platform::DisplayObject> clip_;
    std::shared_ptr<platform::TextField> tf_;
    std::shared_ptr<platform::Bitmap> bmp_;
    platform::Listener onChange_;
    bool watching_ = false;
    int drawCount_ = 0;
};

}  // namespace tools

#pragma once
// A thumbnail of the almanach's towers or monsters pages: a framed picture in its holder, masked by the
// thumb's mcMask, that only its click area answers to.
#include <memory>
#include <string>

#include "platform/display/DisplayObjectContainer.hpp"

namespace brast::gui::almanach {

class AAlmanachThumb {
  public:
    // Puts the picture into the thumb's holder: the centre of its own mcMask (its frame) on the holder's
    // origin, that marker removed; the thumb ignores the mouse but for its click area.
    AAlmanachThumb(std::shared_ptr<platform::DisplayObjectContainer> thumb, std::string id,
                   std::shared_ptr<platform::DisplayObject> picture);
    virtual ~AAlmanachThumb();

    const std::string& id() const { return id_; }
    const std::shared_ptr<platform::DisplayObjectContainer>& thumb() const { return thumb_; }
    const std::shared_ptr<platform::DisplayObject>& content() const { return content_; }
    std::shared_ptr<platform::DisplayObject> clickArea() const;

    // A picture's frame marker taken out, the picture moved so that the frame's centre is at the origin.
    static void centreOnFrame(platform::DisplayObject& picture);

  private:
    std::shared_ptr<platform::DisplayObjectContainer> thumb_;
    std::string id_;
    std::shared_ptr<platform::DisplayObject> content_;
};

}  // namespace brast::gui::almanach

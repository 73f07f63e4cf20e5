/*
 * Puts a picture into a thumbnail clip and narrows the mouse to its mcClick child. The constructor
 * does all of this once, and centreOnFrame is static so that the tower and monster pages can place
 * their large pictures the same way.
 */
#include "brast/gui/almanach/AAlmanachThumb.hpp"

#include "brast/gui/GUITools.hpp"
#include "platform/display/Sprite.hpp"
#include "tools/Tools.hpp"

namespace brast::gui::almanach {

AAlmanachThumb::AAlmanachThumb(std::shared_ptr<platform::DisplayObjectContainer> thumb, std::string id,
                               std::shared_ptr<platform::DisplayObject> picture)
    : thumb_(std::move(thumb)), id_(std::move(id)), content_(std::move(picture)) {
    if (!thumb_) return;
    // Switches the whole tree off first; the lines after it reopen the path down to the click
    // area, so the order matters.
    tools::Tools::disableMouseTree(*thumb_);
    thumb_->setMouseEnabled(true);
    thumb_->setMouseChildren(true);
    if (auto click = clickArea()) {
        if (auto* io = dynamic_cast<platform::InteractiveObject*>(click.get())) io->setMouseEnabled(true);
        if (auto* s = dynamic_cast<platform::Sprite*>(click.get())) s->setButtonMode(true);
    }
    auto holder = GUITools::childAs<platform::DisplayObjectContainer>(*thumb_, "mcPicture");
    // With no picture, the holder keeps what it already had.
    if (!holder || !content_) return;
    tools::Tools::stopTree(*holder);
    while (holder->numChildren() > 0) holder->removeChildAt(0);
    centreOnFrame(*content_);
    holder->addChild(content_);
    if (auto mask = GUITools::child(*thumb_, "mcMask")) holder->setMask(mask);
}

AAlmanachThumb::~AAlmanachThumb() = default;

std::shared_ptr<platform::DisplayObject> AAlmanachThumb::clickArea() const {
    return thumb_ ? GUITools::child(*thumb_, "mcClick") : nullptr;
}

void AAlmanachThumb::centreOnFrame(platform::DisplayObject& picture) {
    auto* c = dynamic_cast<platform::DisplayObjectContainer*>(&picture);
    auto frame = c ? c->getChildByName("mcMask") : nullptr;
    if (!frame) {
        picture.setX(0);
        picture.setY(0);
        return;
    }
    // The bounds are in the picture's unscaled coordinates, so its scale must be set before the
    // call: a frame from 10 to 90 has its centre at 50, and at scale 2 the picture moves to x =
    // -100.
    const auto r = frame->getBounds(c);
    picture.setX(-(r.x + r.width / 2) * picture.scaleX());
    picture.setY(-(r.y + r.height / 2) * picture.scaleY());
    c->removeChild(frame.get());
}

}  // namespace brast::gui::almanach

/*
 * Plays a text banner by counting frame events and stepping its art from that count. The order of
 * calls is init(), which fills the art and takes the callbacks, then start(), which subscribes
 * onFrame(); remove() ends the run, from onFrame() or from outside. A shared_ptr must own the
 * object, since start() takes a weak pointer to it and remove() a shared one.
 */
#include "brast/game/GUIIngameBanner.hpp"

#include "platform/assets/AssetLibrary.hpp"
#include "platform/display/DisplayObjectContainer.hpp"
#include "platform/display/MovieClip.hpp"
#include "platform/text/TextField.hpp"
#include "tools/ListenerMgr.hpp"

#include <algorithm>

namespace brast::game {

GUIIngameBanner::GUIIngameBanner() {
    setName("GUIIngameBanner");
}

GUIIngameBanner::~GUIIngameBanner() = default;

void GUIIngameBanner::init(const std::string& text, std::function<void()> next, std::function<void()> end,
                           bool hold, int holdLength) {
    text_ = text;
    next_ = std::move(next);
    end_ = std::move(end);
    // A negative length means half the text's size in bytes: "Wave 3 complete !" has 17, so it
    // holds for 8 frames.
    holdFrames_ = !hold ? 0 : holdLength >= 0 ? holdLength : static_cast<int>(text.size() / 2);
    auto& lib = platform::AssetLibrary::gI();
    if (lib.hasSymbol(SYMBOL)) {
        art_ = std::dynamic_pointer_cast<platform::MovieClip>(lib.create(SYMBOL));
        if (art_) {
            art_->gotoAndStop(1);
            addChild(art_);
            if (auto banner = std::dynamic_pointer_cast<platform::DisplayObjectContainer>(
                    art_->getChildByName("mcBanner")))
                if (auto field =
                        std::dynamic_pointer_cast<platform::TextField>(banner->getChildByName("txt")))
                    field->setText(text);
        }
    }
    setMouseEnabled(false);
}

int GUIIngameBanner::lastFrame() const {
    if (SHORT_BANNERS) return SHORT_END_FRAME;
    // Art shorter than NEXT_FRAME is still counted up to it, so the next callback is reached; with
    // no art the run ends at 53 + 7 = 60.
    return art_ ? std::max(art_->totalFrames(), NEXT_FRAME) : NEXT_FRAME + 7;
}

void GUIIngameBanner::start() {
    if (started_ || removed_) return;
    started_ = true;
    std::weak_ptr<platform::EventDispatcher> self = weak_from_this();
    frameListener_ = platform::makeListener([self](platform::Event&) {
        if (auto me = std::static_pointer_cast<GUIIngameBanner>(self.lock())) me->onFrame();
    });
    tools::ListenerMgr::gI().addListener(this, platform::Event::ENTER_FRAME, frameListener_, LISTENER_GROUP);
    frame_ = 1;
}

void GUIIngameBanner::onFrame() {
    if (removed_) return;
    if (!SHORT_BANNERS && frame_ == HOLD_FRAME && held_ < holdFrames_) {
        ++held_;
        return;
    }
    ++frame_;
    if (art_) art_->gotoAndStop(std::min(frame_, art_->totalFrames()));
    if (frame_ == (SHORT_BANNERS ? SHORT_NEXT_FRAME : NEXT_FRAME)) {
        // The callback is moved out before it runs, and it may itself call remove(): the check
        // below then finds the banner removed and does nothing more.
        auto next = std::move(next_);
        next_ = {};
        if (next) next();
    }
    if (frame_ >= lastFrame()) remove();
}

void GUIIngameBanner::remove() {
    if (removed_) return;
    removed_ = true;
    if (started_)
        tools::ListenerMgr::gI().removeListener(this, platform::Event::ENTER_FRAME, frameListener_,
                                                LISTENER_GROUP);
    // Leaving the parent may drop the last reference, so this one keeps the banner alive until the
    // end callback has run.
    const auto keep = shared_from_this();
    if (auto* p = parent()) p->removeChild(this);
    auto end = std::move(end_);
    end_ = {};
    if (end) end();
}

}  // namespace brast::game

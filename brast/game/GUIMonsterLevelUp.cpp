/*
 * Shows a three-line notice that runs by itself from init() on: there is no separate start, as
 * init() fills the art and subscribes to frame events at once. onFrame() steps the art up to its
 * last frame and then calls remove(), which unsubscribes and leaves the parent. A shared_ptr must
 * own the object before init(), or the weak pointer taken there is empty and no frame is counted.
 */
#include "brast/game/GUIMonsterLevelUp.hpp"

#include "i18n/I18n.hpp"
#include "platform/assets/AssetLibrary.hpp"
#include "platform/display/DisplayObjectContainer.hpp"
#include "platform/display/MovieClip.hpp"
#include "platform/text/TextField.hpp"
#include "tools/ListenerMgr.hpp"

#include <algorithm>

namespace brast::game {

GUIMonsterLevelUp::GUIMonsterLevelUp() {
    setName("GUIMonsterLevelUp");
    setMouseEnabled(false);
}

GUIMonsterLevelUp::~GUIMonsterLevelUp() = default;

void GUIMonsterLevelUp::init(int levelNumber) {
    level_ = levelNumber;
    // The English texts stand in while no language file is loaded.
    lines_[0] = i18n::I18n::tr("_MONSTERLVLUP_1OUTOF3", "Be careful!");
    lines_[1] = i18n::I18n::tr("_MONSTERLVLUP_2OUTOF3", "The monsters grow stronger:");
    // With the English text, level 4 gives "Monster level 4".
    lines_[2] = i18n::I18n::replaceFirst(i18n::I18n::tr("_MONSTERLVLUP_3OUTOF3", "Monster level $X"), "$X",
                                         std::to_string(levelNumber));
    auto& lib = platform::AssetLibrary::gI();
    if (lib.hasSymbol(SYMBOL)) {
        art_ = std::dynamic_pointer_cast<platform::MovieClip>(lib.create(SYMBOL));
        if (art_) {
            art_->gotoAndStop(1);
            addChild(art_);
            if (auto notice = std::dynamic_pointer_cast<platform::DisplayObjectContainer>(
                    art_->getChildByName("mcNotice")))
                for (int k = 0; k < 3; ++k)
                    if (auto field = std::dynamic_pointer_cast<platform::TextField>(
                            notice->getChildByName("txt" + std::to_string(k + 1))))
                        field->setText(lines_[k]);
        }
    }
    // The listener holds only a weak pointer, so the subscription does not keep the notice alive.
    std::weak_ptr<platform::EventDispatcher> self = weak_from_this();
    frameListener_ = platform::makeListener([self](platform::Event&) {
        if (auto me = std::static_pointer_cast<GUIMonsterLevelUp>(self.lock())) me->onFrame();
    });
    tools::ListenerMgr::gI().addListener(this, platform::Event::ENTER_FRAME, frameListener_, LISTENER_GROUP);
    frame_ = 1;
}

void GUIMonsterLevelUp::onFrame() {
    ++frame_;
    // With no art the notice counts to 90, which from 1 takes 89 frame events.
    const int last = art_ ? art_->totalFrames() : 90;
    if (art_) art_->gotoAndStop(std::min(frame_, last));
    if (frame_ >= last) remove();
}

void GUIMonsterLevelUp::remove() {
    if (removed_) return;
    removed_ = true;
    tools::ListenerMgr::gI().removeListener(this, platform::Event::ENTER_FRAME, frameListener_,
                                            LISTENER_GROUP);
    // Keeps the object alive while its parent, which may be the last owner, lets go of it.
    const auto keep = shared_from_this();
    if (auto* p = parent()) p->removeChild(this);
}

}  // namespace brast::game

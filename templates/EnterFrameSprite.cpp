/*
 * Swaps a sprite's single frame handler through the listener registry, taking the old one out
 * before onEF_ is overwritten, because removal needs that same listener; destroy() takes the same
 * path with no handler.
 */
#include "templates/EnterFrameSprite.hpp"

#include "platform/events/Event.hpp"
#include "tools/ListenerMgr.hpp"
#include "tools/Tools.hpp"

namespace templates {

EnterFrameSprite::~EnterFrameSprite() = default;

void EnterFrameSprite::setOnEF(const platform::Listener& handler) {
    auto& lm = tools::ListenerMgr::gI();
    if (onEF_) lm.removeListener(this, platform::Event::ENTER_FRAME, onEF_, TAG);
    onEF_ = handler;
    if (onEF_) lm.addListener(this, platform::Event::ENTER_FRAME, onEF_, TAG);
}

void EnterFrameSprite::destroy() {
    auto keep = sharedFromThis();
    setOnEF(nullptr);
    tools::Tools::destroyDO(keep);
}

}  // namespace templates

/*
 * Builds the volume group tree from configuration elements and sends volume changes and stops down
 * it. A child group listens to its parent's events and answers by sending the same event itself,
 * so one call at a node runs through the whole subtree by nested dispatch. Each group stores only
 * its own volume; nothing is multiplied here.
 */
#include "sound/SoundGroup.hpp"

#include <algorithm>

#include "sound/QuorlSound.hpp"
#include "sound/SoundGroupEvent.hpp"
#include "sound/SoundMgrGetTimer.hpp"
#include "tools/Assert.hpp"
#include "tools/ListenerMgr.hpp"
#include "utils/Rounding.hpp"

namespace sound {

std::shared_ptr<SoundGroup> SoundGroup::make(const pugi::xml_node& element,
                                             const std::shared_ptr<SoundGroup>& parent) {
    auto g = std::shared_ptr<SoundGroup>(new SoundGroup());
    g->id_ = element.name();
    // The configuration gives percent: 80 becomes 0.8. A missing attribute gives 0, a silent
    // group.
    g->initVolume_ = g->volume_ = element.attribute("volume").as_double(0) / 100.0;
    g->parent_ = parent;
    if (parent) {
        g->stopListener_ = platform::bindListener(g, &SoundGroup::onGroupStop);
        g->volumeListener_ = platform::bindListener(g, &SoundGroup::onGroupVolume);
        auto& lm = tools::ListenerMgr::gI();
        lm.addListener(parent, SoundGroupEvent::STOP, g->stopListener_, TAG);
        lm.addListener(parent, SoundGroupEvent::VOLUME_CHANGED, g->volumeListener_, TAG);
    }
    for (pugi::xml_node child = element.first_child(); child; child = child.next_sibling())
        if (child.type() == pugi::node_element) g->subGroups_.push_back(make(child, g));
    // Sub-groups were entered during the loop above, so if a name repeats, the outer group takes
    // the table entry last.
    if (auto* mgr = SoundMgrGetTimer::gI()) mgr->registerGroup(g->id_, g);
    return g;
}

void SoundGroup::addSound(const std::shared_ptr<QuorlSound>& member) {
    if (std::find(sounds_.begin(), sounds_.end(), member) != sounds_.end()) {
        tools::Assert::raise("SoundGroup::addSound sound already added", 2);
        return;
    }
    sounds_.push_back(member);
}

void SoundGroup::setVolume(double v) {
    volume_ = v;
    SoundGroupEvent e(SoundGroupEvent::VOLUME_CHANGED);
    dispatchEvent(e);
}

int SoundGroup::getVolume100() const {
    return utils::Rounding::roundInt(volume_ * 100);
}

void SoundGroup::stop() {
    SoundGroupEvent e(SoundGroupEvent::STOP);
    dispatchEvent(e);
}

void SoundGroup::onGroupStop() {
    stop();
}

void SoundGroup::onGroupVolume() {
    // The group's own volume stays as it was; setting it again serves to send VOLUME_CHANGED one
    // level further down.
    setVolume(volume_);
}

}  // namespace sound

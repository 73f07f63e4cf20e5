#pragma once

#include "platform/DisplayObject.hpp"
#include "platform/DisplayObjectContainer.hpp"
#include "platform/MovieClip.hpp"

#include <functional>

namespace templates {

// Takes an object out of the display tree: every clip of its tree is stopped and the object is
// removed from its parent (its own children stay under it).
class DisplayRemoval {
public:
    DisplayRemoval() = delete;

    static void removeFromTree(platform::DisplayObject& object) {
        stopTree(object);
        if (auto* p = object.parent()) p->removeChild(&object);
    }

    static void stopTree(platform::DisplayObject& object) {
        if (auto* clip = dynamic_cast<platform::MovieClip*>(&object)) clip->stop();
        object.forEachChild([](platform::DisplayObject& c) { stopTree(c); });
    }
};

}  // namespace templates

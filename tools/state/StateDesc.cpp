/*
 * Builds a display object from a state's description; an absent matrix or colour transform leaves
 * the one the class gave the instance.
 */
#include "tools/state/StateDesc.hpp"

#include "platform/display/ClassRegistry.hpp"

namespace tools::state {

std::shared_ptr<platform::DisplayObject> StateDesc::gen() const {
    auto instance = platform::ClassRegistry::instance().createDisplayObject(className);
    if (matrix) instance->setMatrix(*matrix);
    if (colorTransform) instance->setColorTransform(*colorTransform);
    instance->setFilters(filters);
    instance->setName(name);
    return instance;
}

}  // namespace tools::state

/*
 * Defines the defaulted constructor and destructor of the input settings base.
 */
#include "platform/display/InteractiveObject.hpp"

namespace platform {

InteractiveObject::InteractiveObject() = default;
InteractiveObject::~InteractiveObject() = default;

}  // namespace platform

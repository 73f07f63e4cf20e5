/*
 * Gives InteractiveObject its default constructor and destructor out of line.
 */
#include "platform/InteractiveObject.hpp"

namespace platform {

InteractiveObject::InteractiveObject() = default;
InteractiveObject::~InteractiveObject() = default;

}  // namespace platform

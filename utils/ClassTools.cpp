/*
 * Forwards name conversions to platform::ClassName and finds the class of an object by looking up
 * its qualified name in the shared class registry; it keeps no state.
 */
#include "utils/ClassTools.hpp"

#include "platform/display/ClassName.hpp"

namespace utils {

std::string ClassTools::getClassNameFromId(const std::string& dottedName) {
    return platform::ClassName::toRuntime(dottedName);
}

const platform::ClassRegistry::ClassInfo* ClassTools::classOf(const platform::EventDispatcher& object) {
    return platform::ClassRegistry::instance().find(platform::getQualifiedClassName(object));
}

std::string ClassTools::getClassIdFromName(const std::string& qualifiedName) {
    return platform::ClassName::toDotted(qualifiedName);
}

}  // namespace utils

#include "utils/ClassTools.hpp"

namespace utils {

std::string ClassTools::getClassNameFromId(const std::string& dottedName) {
    if (dottedName.find("::") != std::string::npos) return dottedName;
    const auto pos = dottedName.rfind('.');
    if (pos == std::string::npos) return dottedName;
    return dottedName.substr(0, pos) + "::" + dottedName.substr(pos + 1);
}

const platform::ClassRegistry::ClassInfo* ClassTools::classOf(const platform::EventDispatcher& object) {
    return platform::ClassRegistry::instance().find(platform::getQualifiedClassName(object));
}

std::string ClassTools::getClassIdFromName(const std::string& qualifiedName) {
    const auto pos = qualifiedName.rfind("::");
    if (pos == std::string::npos) return qualifiedName;
    return qualifiedName.substr(0, pos) + "." + qualifiedName.substr(pos + 2);
}

}  // namespace utils

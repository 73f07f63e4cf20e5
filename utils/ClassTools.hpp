#pragma once

#include <string>

#include "platform/display/ClassRegistry.hpp"
#include "platform/events/EventDispatcher.hpp"

namespace utils {

/// The two forms of a qualified class name: "a.b::C" (package, double colon, class) and "a.b.C" (dotted).
class ClassTools {
  public:
    ClassTools() = delete;

    /// The dotted name with its last point replaced by "::"; unchanged when it already holds "::".
    static std::string getClassNameFromId(const std::string& dottedName);
    /// The qualified name with its last "::" replaced by a point; unchanged when it holds none.
    static std::string getClassIdFromName(const std::string& qualifiedName);
    /// The class of an object, looked up by its qualified name (none when the program does not know it).
    static const platform::ClassRegistry::ClassInfo* classOf(const platform::EventDispatcher& object);
};

}  // namespace utils

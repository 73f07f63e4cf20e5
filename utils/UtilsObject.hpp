#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "platform/events/EventDispatcher.hpp"
#include "utils/PlainObject.hpp"

namespace utils {

/// Operations on plain objects (tables of named members, in the order they were added) and on class names.
class UtilsObject {
  public:
    UtilsObject() = delete;

    using Compare = std::function<bool(const PlainObject&, const PlainObject&)>;
    using KeyCompare = std::function<bool(const std::string&, const std::string&)>;
    /// The class domain: the qualified name of a class's superclass ("Object" at the root), or none for a
    /// class it does not know.
    using SuperclassOf = std::function<std::optional<std::string>(const std::string&)>;

    static bool isEmpty(const PlainObject& object);
    static std::string toString(const PlainObject& object);
    static std::string toStringRecursive(const PlainObject& object, const std::string& indent = "");
    static std::vector<std::string> keyList(const PlainObject& object, const KeyCompare& compare = nullptr);
    static std::vector<PlainObject> valueList(const PlainObject& object, const Compare& compare = nullptr);
    static std::size_t size(const PlainObject& object);
    /// The value of the first member, or null when there is none.
    static PlainObject first(const PlainObject& object);
    static PlainObject deepCopy(const PlainObject& object);
    /// A new object with the same members. Plain values are copied; there is no sharing of values.
    static PlainObject cloneObject(const PlainObject& object);
    /// A copy of lists and tables at every depth; other values as they are (null gives null).
    static PlainObject cloneObjectRecursive(const PlainObject& value);

    /// The part of a qualified name after "::" (the whole name when it has none).
    static std::string getClassName(const std::string& qualifiedName);
    /// The part before "::" (empty when it has none).
    static std::string getPackageName(const std::string& qualifiedName);
    /// Whether `cls` is `base` or derives from it, walking the superclass chain of `domain`. The root
    /// "Object" is no class's base; a class the domain does not know ends the walk with false.
    static bool isSubclassOf(const std::string& cls, const std::string& base, const SuperclassOf& domain);
    static std::optional<std::string> firstBaseOf(const std::string& cls,
                                                  const std::vector<std::string>& bases,
                                                  const SuperclassOf& domain);
    /// The program's class domain: the superclasses known to the class registry.
    static SuperclassOf programDomain();
    static bool isSubclassOf(const std::string& cls, const std::string& base) {
        return isSubclassOf(cls, base, programDomain());
    }
    /// The qualified name of the class that made an object.
    static std::string getClass(const platform::EventDispatcher& object);

    /// The prefix followed by a counter shared by the program, which then grows by 1.
    static std::string uniqueId(const std::string& prefix);

  private:
    static std::string valueText(const PlainObject& value);
    static bool isFlagGrid(const PlainObject& value);
    static std::string flagGridText(const PlainObject& grid);
    static inline long long counter_ = 0;
};

}  // namespace utils

/*
 * Turns plain objects into text, lists and copies, and answers questions about class names and
 * ancestry. The text methods share valueText for the text of one value, and toStringRecursive adds
 * the nested members beneath it. Ancestry is found by asking a lookup function for one superclass
 * after another, and programDomain supplies the lookup backed by the class registry. The only
 * state kept here is the counter behind uniqueId.
 */
#include "utils/UtilsObject.hpp"

#include <algorithm>
#include <cmath>
#include <unordered_set>

#include "platform/display/ClassName.hpp"
#include "platform/display/ClassRegistry.hpp"

namespace utils {

// Lists are flattened by recursion without brackets, and a null is empty inside a list but "null"
// on its own: [1,[2,3],null] gives "1,2,3,".
std::string UtilsObject::valueText(const PlainObject& value) {
    if (value.is_string()) return value.get<std::string>();
    if (value.is_null()) return "null";
    if (value.is_object()) return "[object Object]";
    if (value.is_array()) {
        std::string out;
        for (std::size_t i = 0; i < value.size(); ++i) {
            if (i) out += ",";
            out += value[i].is_null() ? "" : valueText(value[i]);
        }
        return out;
    }
    if (value.is_number_float()) {
        const double d = value.get<double>();
        // Whole numbers lose their decimal part, so 3.0 gives "3", while 2.5 goes on to dump. NaN
        // and the infinities fail the range test and never reach the cast.
        if (d > -1e15 && d < 1e15 && d == std::trunc(d))  // in range before any conversion
            return std::to_string(static_cast<long long>(d));
    }
    return value.dump();
}

bool UtilsObject::isEmpty(const PlainObject& object) {
    return size(object) == 0;
}

// Strings, numbers, booleans and null count as 0, so isEmpty holds for them and toString writes
// "empty".
std::size_t UtilsObject::size(const PlainObject& object) {
    return object.is_object() || object.is_array() ? object.size() : 0;
}

std::string UtilsObject::toString(const PlainObject& object) {
    if (isEmpty(object)) return "empty";
    std::string out;
    bool firstLine = true;
    for (const auto& [name, value] : object.items()) {
        if (!firstLine) out += "\n";
        firstLine = false;
        out += name + " : " + valueText(value);
    }
    return out;
}

// Accepts a non-empty list of lists whose cells are all booleans. Empty columns pass too, so [[]]
// is a grid with no rows.
bool UtilsObject::isFlagGrid(const PlainObject& value) {
    if (!value.is_array() || value.empty()) return false;
    for (const auto& column : value) {
        if (!column.is_array()) return false;
        for (const auto& cell : column)
            if (!cell.is_boolean()) return false;
    }
    return true;
}

// One line per row index of the first column, each preceded by a line feed: "X" for a set cell, a space
// otherwise, column by column.
std::string UtilsObject::flagGridText(const PlainObject& grid) {
    std::string out;
    // Relies on isFlagGrid having passed: grid[0] must exist and the cells must be booleans.
    // Longer columns are cut to the first one's height and shorter ones padded with spaces.
    // [[true,false],[false,true]] gives the rows "X " and " X".
    const std::size_t rows = grid[0].size();
    for (std::size_t r = 0; r < rows; ++r) {
        out += "\n";
        for (const auto& column : grid) out += (r < column.size() && column[r].get<bool>()) ? "X" : " ";
    }
    return out;
}

std::string UtilsObject::toStringRecursive(const PlainObject& object, const std::string& indent) {
    std::string out;
    if (!object.is_object() && !object.is_array()) return out;
    for (const auto& [name, value] : object.items()) {
        out += indent + name + " : ";
        if (isFlagGrid(value)) {
            out += "\n" + flagGridText(value) + "\n";
        } else {
            out += valueText(value) + "\n";
            // Called for plain values as well, where it returns an empty text. A nested table thus
            // shows its summary first and its members one tab deeper: {a:{b:1}} gives "a : [object
            // Object]", then "b : 1" indented.
            out += toStringRecursive(value, indent + "\t");
        }
    }
    return out;
}

// For a list the keys are the indexes as text, so a comparison by text puts "10" before "2".
// Without a comparison the object's own order is kept.
std::vector<std::string> UtilsObject::keyList(const PlainObject& object, const KeyCompare& compare) {
    std::vector<std::string> out;
    if (object.is_object() || object.is_array())
        for (const auto& item : object.items()) out.push_back(item.key());
    if (compare) std::sort(out.begin(), out.end(), compare);
    return out;
}

std::vector<PlainObject> UtilsObject::valueList(const PlainObject& object, const Compare& compare) {
    std::vector<PlainObject> out;
    if (object.is_object() || object.is_array())
        for (const auto& item : object.items()) out.push_back(item.value());
    // compare must be a strict ordering, false for equal values, as std::sort requires; values
    // that compare equal may end up in either order.
    if (compare) std::sort(out.begin(), out.end(), compare);
    return out;
}

PlainObject UtilsObject::first(const PlainObject& object) {
    if ((object.is_object() || object.is_array()) && !object.empty()) return object.begin().value();
    // A first member that is itself null gives the same answer as an empty object.
    return nullptr;
}

PlainObject UtilsObject::deepCopy(const PlainObject& object) {
    // Written out and read back, as a serialised copy shares nothing with its source.
    return PlainObject::from_cbor(PlainObject::to_cbor(object));
}

PlainObject UtilsObject::cloneObject(const PlainObject& object) {
    // Anything but a table, lists included, gives an empty table; cloneObjectRecursive keeps lists
    // as lists.
    if (!object.is_object()) return PlainObject::object();
    PlainObject out = PlainObject::object();
    for (const auto& [name, value] : object.items()) out[name] = value;
    return out;
}

PlainObject UtilsObject::cloneObjectRecursive(const PlainObject& value) {
    if (value.is_array()) {
        PlainObject out = PlainObject::array();
        for (const auto& element : value) out.push_back(cloneObjectRecursive(element));
        return out;
    }
    if (value.is_object()) {
        PlainObject out = PlainObject::object();
        for (const auto& [name, member] : value.items()) out[name] = cloneObjectRecursive(member);
        return out;
    }
    return value;
}

std::string UtilsObject::getClassName(const std::string& qualifiedName) {
    return std::string(platform::ClassName::shortName(qualifiedName));
}

std::string UtilsObject::getPackageName(const std::string& qualifiedName) {
    return std::string(platform::ClassName::packageName(qualifiedName));
}

bool UtilsObject::isSubclassOf(const std::string& cls, const std::string& base, const SuperclassOf& domain) {
    std::string current = cls;
    std::unordered_set<std::string> seen;  // a broken domain with a cycle must not hang the walk
    while (true) {
        // Tested before the domain is asked, so a class matches itself even when the domain is
        // empty or does not know it.
        if (current == base) return true;
        if (!seen.insert(current).second || !domain) return false;
        const auto super = domain(current);
        // Ends the walk before "Object" can become current, so a base of "Object" matches only
        // when cls is "Object" itself.
        if (!super || *super == "Object" || super->empty()) return false;
        current = *super;
    }
}

// The order of bases decides, not the distance: if C derives from B and B from A, the list {A, B}
// gives A for C.
std::optional<std::string> UtilsObject::firstBaseOf(const std::string& cls,
                                                    const std::vector<std::string>& bases,
                                                    const SuperclassOf& domain) {
    for (const auto& base : bases)
        if (isSubclassOf(cls, base, domain)) return base;
    return std::nullopt;
}

UtilsObject::SuperclassOf UtilsObject::programDomain() {
    return [](const std::string& cls) -> std::optional<std::string> {
        const auto* info = platform::ClassRegistry::instance().find(cls);
        if (!info) return std::nullopt;
        // A registered class without a superclass answers "Object", which keeps it distinct from
        // an unknown class, which answers none.
        return info->superName.empty() ? std::string("Object") : info->superName;
    };
}

std::string UtilsObject::getClass(const platform::EventDispatcher& object) {
    return platform::getQualifiedClassName(object);
}

std::string UtilsObject::uniqueId(const std::string& prefix) {
    // The number is taken before the increment, and all prefixes draw on the same counter: "a"
    // then "b" give "a0" and "b1" at the start of a run.
    return prefix + std::to_string(counter_++);
}

}  // namespace utils

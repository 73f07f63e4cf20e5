/*
 * Keeps a table from canonical class names to factories and superclass names, creates objects by
 * name and answers which class an object belongs to. Names are brought to the "::" form on the way
 * in, so both spellings reach the same entry. Superclasses are stored as names and followed
 * through the table at query time, so registration order does not matter. Creation stamps the
 * object with its registered name, and the type queries trust that stamp before they look at the
 * C++ type.
 */
#include "platform/display/ClassRegistry.hpp"

#include "platform/display/ClassName.hpp"

#include "platform/display/DisplayObject.hpp"
#include "platform/display/DisplayObjectContainer.hpp"
#include "platform/display/InteractiveObject.hpp"
#include "platform/display/MovieClip.hpp"
#include "platform/display/Shape.hpp"
#include "platform/display/SimpleButton.hpp"
#include "platform/display/Sprite.hpp"
#include "platform/display/Stage.hpp"
#include "platform/events/EventDispatcher.hpp"
#include "platform/runtime/Timer.hpp"

#include <algorithm>
#include <mutex>
#include <unordered_set>

namespace platform {

ClassRegistry& ClassRegistry::instance() {
    // Never destroyed: objects keep pointers to its class names until the very end.
    static auto* registry = new ClassRegistry();
    return *registry;
}

// Entries given without a factory (DisplayObject, Stage, Timer and the like) take part in chains
// and type checks, but create() refuses them.
ClassRegistry::ClassRegistry() {
    registerType<EventDispatcher>("platform::EventDispatcher", "",
                                  [] { return std::make_shared<EventDispatcher>(); });
    registerType<DisplayObject>("platform::DisplayObject", "platform::EventDispatcher");
    registerType<InteractiveObject>("platform::InteractiveObject", "platform::DisplayObject");
    registerType<DisplayObjectContainer>("platform::DisplayObjectContainer", "platform::InteractiveObject");
    registerDefault<Sprite>("platform::Sprite", "platform::DisplayObjectContainer");
    registerDefault<MovieClip>("platform::MovieClip", "platform::Sprite");
    registerDefault<Shape>("platform::Shape", "platform::DisplayObject");
    registerDefault<SimpleButton>("platform::SimpleButton", "platform::InteractiveObject");
    registerType<Stage>("platform::Stage", "platform::DisplayObjectContainer");
    registerType<Timer>("platform::Timer", "platform::EventDispatcher");
}

ClassRegistry::~ClassRegistry() = default;

std::string ClassRegistry::canonicalName(std::string_view name) {
    return ClassName::toRuntime(name);
}

namespace {

// The class names objects report, kept for the life of the program: an object may outlive the registry
// that made it (a registry of a test, or the program's own at exit), and must still know its class.
const std::string* internClassName(const std::string& name) {
    static auto* pool = new std::unordered_set<std::string>();  // never destroyed, never shrinks
    static auto* guard = new std::mutex();
    const std::lock_guard<std::mutex> lock(*guard);
    // A duplicate insert yields the element already there, so equal names share one pointer. Set
    // elements keep their address when the table grows, which keeps pointers handed out earlier
    // valid.
    return &*pool->insert(name).first;
}

}  // namespace

void ClassRegistry::registerClass(std::string_view name, std::string_view superName, Factory factory,
                                  PoolFactory inPool) {
    std::string canonical = canonicalName(name);
    if (canonical.empty()) throw std::invalid_argument("registerClass: empty class name");
    auto info = std::make_unique<ClassInfo>();
    info->name = canonical;
    info->superName = canonicalName(superName);
    info->factory = std::move(factory);
    info->inPool = std::move(inPool);
    info->reported = internClassName(canonical);
    // Replacing a name destroys its previous ClassInfo, so a pointer from find() must not be held
    // across a registration of the same name. Adding other names leaves it valid, because each
    // entry has its own allocation.
    classes_[canonical] = std::move(info);
}

// Removes only the entry in classes_; what registerType stored in typeNames_ and kinds_ stays.
bool ClassRegistry::unregisterClass(std::string_view name) {
    return classes_.erase(canonicalName(name)) > 0;
}

bool ClassRegistry::has(std::string_view name) const {
    return find(name) != nullptr;
}

const ClassRegistry::ClassInfo* ClassRegistry::find(std::string_view name) const {
    // A name with "::", or without a point, is its own canonical name.
    const bool canonical =
        name.find("::") != std::string_view::npos || name.find('.') == std::string_view::npos;
    // The hash accepts a view, so a canonical name is looked up without allocating. Only a
    // spelling such as "a.b.C" pays for a new string, "a.b::C".
    auto it = canonical ? classes_.find(name) : classes_.find(canonicalName(name));
    return it == classes_.end() ? nullptr : it->second.get();
}

std::shared_ptr<EventDispatcher> ClassRegistry::create(std::string_view name,
                                                       const std::shared_ptr<ObjectPool>& pool) const {
    const ClassInfo* info = find(name);
    if (!info) throw UnknownClassError(std::string(name));
    // Checked before the pool is considered, so a class needs a plain factory even if it also has
    // a pool factory.
    if (!info->factory) throw std::invalid_argument("class \"" + info->name + "\" cannot be created");
    std::shared_ptr<EventDispatcher> obj = pool && info->inPool ? info->inPool(pool) : info->factory();
    if (!obj) throw std::invalid_argument("the factory of \"" + info->name + "\" made nothing");
    // The object is named after the class it was created as (a package symbol shares its C++
    // type with many others).
    obj->className_ = info->reported;
    return obj;
}

std::shared_ptr<DisplayObject> ClassRegistry::createDisplayObject(
    std::string_view name, const std::shared_ptr<ObjectPool>& pool) const {
    auto obj = std::dynamic_pointer_cast<DisplayObject>(create(name, pool));
    if (!obj) throw std::invalid_argument("class \"" + std::string(name) + "\" is not a display object");
    return obj;
}

std::vector<std::string> ClassRegistry::superclassChain(std::string_view name) const {
    std::vector<std::string> chain;
    const ClassInfo* info = find(name);
    while (info) {
        // With A extending B and B extending A, the walk stops on meeting A again and returns A,
        // B.
        if (std::find(chain.begin(), chain.end(), info->name) != chain.end()) break;  // a loop
        chain.push_back(info->name);
        if (info->superName.empty()) break;
        const ClassInfo* next = find(info->superName);
        if (!next) {
            // An unregistered superclass still closes the chain by name, so isSubclassOf() can
            // match it.
            chain.push_back(info->superName);
            break;
        }
        info = next;
    }
    return chain;
}

std::string ClassRegistry::superclassName(std::string_view name) const {
    const ClassInfo* info = find(name);
    return info ? info->superName : std::string();
}

// An unknown name has an empty chain, so it is not even a subclass of itself.
bool ClassRegistry::isSubclassOf(std::string_view name, std::string_view base) const {
    std::string b = canonicalName(base);
    for (const std::string& n : superclassChain(name)) {
        if (n == b) return true;
    }
    return false;
}

std::string ClassRegistry::qualifiedClassName(const EventDispatcher& object) const {
    if (object.className_) return *object.className_;
    // This matches the exact dynamic type only; objects of derived C++ types go on to the search
    // below.
    auto it = typeNames_.find(std::type_index(typeid(object)));
    if (it != typeNames_.end()) return it->second;
    // The most derived registered type the object is an instance of.
    std::string best;
    std::size_t bestDepth = 0;
    for (const Kind& k : kinds_) {
        if (!k.matches(object)) continue;
        std::size_t depth = superclassChain(k.name).size();
        // The longest chain marks the most derived match. For an unregistered C++ subclass of
        // Sprite, "platform::Sprite" has depth 5 and beats "platform::DisplayObjectContainer" at
        // 4. A tie keeps the type registered first.
        if (depth > bestDepth) {
            best = k.name;
            bestDepth = depth;
        }
    }
    return best;
}

bool ClassRegistry::isInstanceOf(const EventDispatcher& object, std::string_view className) const {
    std::string wanted = canonicalName(className);
    if (isSubclassOf(qualifiedClassName(object), wanted)) return true;
    // The name chain may not mention a C++ base the object really has, for instance when a symbol
    // was registered with an empty superclass, so the registered C++ types are tried as well.
    for (const Kind& k : kinds_) {
        if (k.name == wanted && k.matches(object)) return true;
    }
    return false;
}

std::vector<std::string> ClassRegistry::names() const {
    std::vector<std::string> out;
    out.reserve(classes_.size());
    for (const auto& [n, info] : classes_) out.push_back(n);
    // The hash map has no useful order; sorting makes the result repeatable.
    std::sort(out.begin(), out.end());
    return out;
}

std::string getQualifiedClassName(const EventDispatcher& object) {
    return ClassRegistry::instance().qualifiedClassName(object);
}

bool isInstanceOf(const EventDispatcher& object, std::string_view className) {
    return ClassRegistry::instance().isInstanceOf(object, className);
}

}  // namespace platform

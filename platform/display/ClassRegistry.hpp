#pragma once

#include "platform/events/EventDispatcher.hpp"
#include "platform/runtime/ObjectPool.hpp"

#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeindex>
#include <typeinfo>
#include <unordered_map>
#include <vector>

namespace platform {

class DisplayObject;

// Thrown for a class name that was never registered.
class UnknownClassError : public std::invalid_argument {
  public:
    explicit UnknownClassError(const std::string& name)
        : std::invalid_argument("unknown class \"" + name + "\""), name_(name) {}
    const std::string& className() const { return name_; }

  private:
    std::string name_;
};

// Qualified class names mapped to factories and superclass chains, for code classes and for the
// symbols of loaded packages. Both spellings of a name are accepted: "pkg.sub::Name" and
// "pkg.sub.Name" (the canonical form uses "::"). Only registered names can be created: a name read
// from outside never makes an arbitrary object.
class ClassRegistry {
  public:
    using Factory = std::function<std::shared_ptr<EventDispatcher>()>;
    // Makes the object in the pool given (see create).
    using PoolFactory = std::function<std::shared_ptr<EventDispatcher>(const std::shared_ptr<ObjectPool>&)>;

    struct ClassInfo {
        std::string name;       // canonical
        std::string superName;  // canonical, "" at the top
        Factory factory;        // may be empty (abstract classes)
        PoolFactory inPool;     // may be empty: the object is then made by factory, outside the pool
        // The name as the objects made report it (kept for the life of the program).
        const std::string* reported = nullptr;
    };

    // The registry of the program; it knows the runtime's own classes from the start
    // ("platform::Sprite", "platform::MovieClip" ...).
    static ClassRegistry& instance();

    ClassRegistry();
    ~ClassRegistry();
    ClassRegistry(const ClassRegistry&) = delete;
    ClassRegistry& operator=(const ClassRegistry&) = delete;

    // "a.b.C" and "a.b::C" -> "a.b::C"; a name without a dot stays as it is.
    static std::string canonicalName(std::string_view name);

    // Registers (or replaces) a class. superName may be "" or a class registered later.
    void registerClass(std::string_view name, std::string_view superName, Factory factory,
                       PoolFactory inPool = {});
    // Also maps the C++ type to the name, for qualifiedClassName and isInstanceOf of objects
    // made without the registry.
    template <class T>
    void registerType(std::string_view name, std::string_view superName, Factory factory = {},
                      PoolFactory inPool = {}) {
        registerClass(name, superName, std::move(factory), std::move(inPool));
        std::string canonical = canonicalName(name);
        typeNames_[std::type_index(typeid(T))] = canonical;
        kinds_.push_back(Kind{canonical, [](const EventDispatcher& o) {
                                  if constexpr (std::is_base_of_v<T, EventDispatcher>) {
                                      (void)o;
                                      return true;
                                  } else {
                                      return dynamic_cast<const T*>(&o) != nullptr;
                                  }
                              }});
    }
    // Registers a default-constructible class with a make_shared factory (and one that makes it in a
    // pool).
    template <class T>
    void registerDefault(std::string_view name, std::string_view superName) {
        registerType<T>(
            name, superName, [] { return std::static_pointer_cast<EventDispatcher>(std::make_shared<T>()); },
            [](const std::shared_ptr<ObjectPool>& pool) {
                return std::static_pointer_cast<EventDispatcher>(makePooled<T>(pool));
            });
    }
    bool unregisterClass(std::string_view name);

    bool has(std::string_view name) const;
    // nullptr when unknown.
    const ClassInfo* find(std::string_view name) const;
    // Throws UnknownClassError when the name is unknown, std::invalid_argument when it has no
    // factory. With a pool, the object is made in it when its class can be (registered with a pool
    // factory); its children and parts are not.
    std::shared_ptr<EventDispatcher> create(std::string_view name,
                                            const std::shared_ptr<ObjectPool>& pool = nullptr) const;
    // As create(), and also throws std::invalid_argument when the object is not a DisplayObject.
    std::shared_ptr<DisplayObject> createDisplayObject(
        std::string_view name, const std::shared_ptr<ObjectPool>& pool = nullptr) const;
    template <class T>
    std::shared_ptr<T> createAs(std::string_view name) const {
        auto obj = std::dynamic_pointer_cast<T>(create(name));
        if (!obj)
            throw std::invalid_argument("class \"" + std::string(name) + "\" is not of the requested kind");
        return obj;
    }

    // The name followed by its superclasses, nearest first (ends at an unregistered name or a
    // loop). Empty when the name is unknown.
    std::vector<std::string> superclassChain(std::string_view name) const;
    std::string superclassName(std::string_view name) const;
    // True when `name` is `base` or inherits from it.
    bool isSubclassOf(std::string_view name, std::string_view base) const;

    // "pkg::Name" of an object: the registered name it was created under, else the name of its
    // C++ type when registered, else its nearest registered runtime class.
    std::string qualifiedClassName(const EventDispatcher& object) const;
    bool isInstanceOf(const EventDispatcher& object, std::string_view className) const;

    std::vector<std::string> names() const;

  private:
    struct Kind {
        std::string name;
        std::function<bool(const EventDispatcher&)> matches;
    };
    // Looked up by a view of the name, without making a string of it.
    struct NameHash {
        using is_transparent = void;
        std::size_t operator()(std::string_view name) const { return std::hash<std::string_view>{}(name); }
    };
    std::unordered_map<std::string, std::unique_ptr<ClassInfo>, NameHash, std::equal_to<>> classes_;
    std::unordered_map<std::type_index, std::string> typeNames_;
    std::vector<Kind> kinds_;
};

// Shorthands on the program's registry.
std::string getQualifiedClassName(const EventDispatcher& object);
bool isInstanceOf(const EventDispatcher& object, std::string_view className);

}  // namespace platform

#pragma once

#include "platform/events/EventDispatcher.hpp"
#include "platform/events/Listener.hpp"

#include <cstddef>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>
#include <unordered_map>
#include <unordered_set>
#include <utility>

namespace tools {

// The one place through which the game subscribes listeners to events and takes them off again.
// Every subscription is recorded under a group tag (by convention the subscribing class's name), so
// that its owner can drop all of them with one destroyGroup() call.
//
// Targets and listener handles are held strongly while registered. A target given as a shared_ptr
// (or as a raw pointer/reference to an object owned by a shared_ptr) is kept alive through that
// owner; an object that has no shared owner is recorded by address only and must outlive its
// subscriptions.
//
//   auto& lm = tools::ListenerMgr::gI();
//   lm.addListener(stage, platform::Event::ENTER_FRAME, onFrame_, "GUIMainMenu");
//   ...
//   lm.destroyGroup("GUIMainMenu");
class ListenerMgr {
  public:
    // Any event dispatcher: a shared_ptr to it, or a raw pointer/reference (its shared owner, if
    // any, is found through enable_shared_from_this).
    class Target {
      public:
        template <class T>
        requires std::is_base_of_v<platform::EventDispatcher, T> Target(const std::shared_ptr<T>& p)
            : ptr_(p) {  // NOLINT(google-explicit-constructor)
            check();
        }
        Target(platform::EventDispatcher* p);                 // NOLINT(google-explicit-constructor)
        Target(platform::EventDispatcher& r) : Target(&r) {}  // NOLINT(google-explicit-constructor)

        platform::EventDispatcher* get() const noexcept { return ptr_.get(); }
        const std::shared_ptr<platform::EventDispatcher>& shared() const noexcept { return ptr_; }

      private:
        void check() const;
        std::shared_ptr<platform::EventDispatcher> ptr_;
    };

    // The tag used when a caller gives none (an empty tag means the same).
    static constexpr std::string_view DEFAULT_GROUP = "ListenerMgr::DEFAULT_GROUP";

    // The registry is made on first use and never destroyed. A second construction throws
    // std::logic_error("singleton").
    static ListenerMgr& gI();
    ListenerMgr();
    ListenerMgr(const ListenerMgr&) = delete;
    ListenerMgr& operator=(const ListenerMgr&) = delete;

    // True when added; false when (target, type, listener) was already registered under any tag
    // (the first tag and priority stay, the platform is not called).
    bool addListener(const Target& target, std::string_view type, const platform::Listener& listener,
                     std::string_view tag = {}, int priority = 0);
    // removeListener with the same tag, then addListener: one subscription with the new priority.
    bool addListenerReplace(const Target& target, std::string_view type, const platform::Listener& listener,
                            std::string_view tag = {}, int priority = 0);
    // Always takes the non-capture subscription off the target on the platform, even one that was
    // made there directly; true when the registry held the triple. Removing a triple with another tag
    // than the one it was added with throws std::logic_error ("... inconsistency detected !").
    bool removeListener(const Target& target, std::string_view type, const platform::Listener& listener,
                        std::string_view tag = {});

    // Unsubscribes and forgets everything of the group; false for a tag without a group. With
    // deleteGroup false the (now empty) group stays.
    bool destroyGroup(std::string_view tag, bool deleteGroup = true);
    void destroyGroupsStartingBy(std::string_view prefix, bool deleteGroup = true);
    // Removes every group that holds no target (the default group too); returns the groups kept.
    std::size_t deleteEmptyGroups();
    void createGroup(std::string_view tag);

    void removeAllListenersOfType(std::string_view type);
    bool removeAllListenersOf(const Target& target);

    bool hasListener(const Target& target, std::string_view type, const platform::Listener& listener) const;
    bool hasListenersOfType(const Target& target, std::string_view type) const;
    bool hasListeners(const Target& target) const;
    bool hasGroup(std::string_view tag) const;

    // Distinct (target, type) pairs in the group (0 for a tag without a group), and over all groups.
    std::size_t countInGroup(std::string_view tag) const;
    std::size_t countAll() const;

    // The teardown report, ending with "ListernerMgr::toString total of N listeners left.\n".
    std::string toString(bool detailed = false) const;

    // Unsubscribes everything and forgets every group (then makes the default group again).
    void clearAll();

    // Class-level forms of the common operations; they forward to gI().
    static bool sAddListener(const Target& target, std::string_view type, const platform::Listener& listener,
                             std::string_view tag = {}, int priority = 0) {
        return gI().addListener(target, type, listener, tag, priority);
    }
    static bool sAddListenerReplace(const Target& target, std::string_view type,
                                    const platform::Listener& listener, std::string_view tag = {},
                                    int priority = 0) {
        return gI().addListenerReplace(target, type, listener, tag, priority);
    }
    static bool sRemoveListener(const Target& target, std::string_view type,
                                const platform::Listener& listener, std::string_view tag = {}) {
        return gI().removeListener(target, type, listener, tag);
    }
    static bool sDestroyGroup(std::string_view tag, bool deleteGroup = true) {
        return gI().destroyGroup(tag, deleteGroup);
    }
    static std::size_t sDeleteEmptyGroups() { return gI().deleteEmptyGroups(); }

    // The text form of a target used by the detailed report: "[object <Class>]".
    static std::string targetText(const platform::EventDispatcher& target);
    // What the detailed report shows between the parentheses: "name <name>" for a display object.
    static std::string describeTarget(const platform::EventDispatcher& target);

  private:
    struct StringHash {
        using is_transparent = void;
        std::size_t operator()(std::string_view s) const noexcept { return std::hash<std::string_view>{}(s); }
    };
    struct Rec;
    struct Group;
    struct TargetIdx;
    // One subscription: (target, interned type, listener).
    struct Key {
        const platform::EventDispatcher* target;
        const std::string* type;
        const platform::ListenerFn* listener;
        bool operator==(const Key&) const = default;
    };
    struct KeyHash {
        std::size_t operator()(const Key& k) const noexcept {
            std::size_t h = std::hash<const void*>{}(k.target);
            h ^= std::hash<const void*>{}(k.type) + 0x9e3779b97f4a7c15ULL + (h << 6) + (h >> 2);
            h ^= std::hash<const void*>{}(k.listener) + 0x9e3779b97f4a7c15ULL + (h << 6) + (h >> 2);
            return h;
        }
    };
    using Node = std::pair<const Key, Rec>;
    struct Rec {
        platform::Listener listener;
        Group* group = nullptr;
        TargetIdx* owner = nullptr;
        Node* gPrev = nullptr;  // the group's list, in order of adding
        Node* gNext = nullptr;
        Node* tPrev = nullptr;  // the target's list
        Node* tNext = nullptr;
    };
    struct Group {
        const std::string* tag = nullptr;
        Node* head = nullptr;
        Node* tail = nullptr;
        std::size_t size = 0;
    };
    struct TargetIdx {
        std::shared_ptr<platform::EventDispatcher> target;  // the strong reference
        Node* head = nullptr;
        std::size_t size = 0;
    };
    using Entries = std::unordered_map<Key, Rec, KeyHash>;
    struct PairHash {
        std::size_t operator()(const std::pair<const void*, const void*>& p) const noexcept {
            std::size_t h = std::hash<const void*>{}(p.first);
            return h ^ (std::hash<const void*>{}(p.second) + 0x9e3779b97f4a7c15ULL + (h << 6) + (h >> 2));
        }
    };

    static std::string_view tagOf(std::string_view tag) { return tag.empty() ? DEFAULT_GROUP : tag; }
    static void checkListener(const platform::Listener& listener);
    const std::string* internType(std::string_view type);
    const std::string* findType(std::string_view type) const;
    Node* find(const platform::EventDispatcher* t, std::string_view type,
               const platform::ListenerFn* l) const;
    Group& groupFor(std::string_view tag);
    void clearListenerInGroups(Node* node, std::string_view tag);
    void unlinkGroup(Node* node);
    // Drops the record (the group link must already be gone); returns the references it held so that
    // the caller releases them once the tables are consistent.
    std::pair<std::shared_ptr<platform::EventDispatcher>, platform::Listener> clearListener(Node* node);
    static std::size_t pairCount(const Group& g);

    std::unordered_set<std::string, StringHash, std::equal_to<>> types_;
    Entries entries_;
    std::unordered_map<const platform::EventDispatcher*, TargetIdx> targets_;
    std::unordered_map<std::string, Group, StringHash, std::equal_to<>> groups_;
};

}  // namespace tools

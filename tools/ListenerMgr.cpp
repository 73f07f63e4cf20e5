/*
 * Records each subscription made through it and passes it on to the target's own dispatcher. A
 * subscription is one node in entries_, linked into two lists at once: that of its group, walked
 * by destroyGroup, and that of its target, walked by the per-target calls. Adding links the node
 * and then subscribes on the platform; removing unsubscribes first and then unlinks through
 * clearListener. The maps and lists must agree before the references they held are let go, because
 * a destructor may call back into the registry.
 */
#include "tools/ListenerMgr.hpp"

#include "platform/display/ClassName.hpp"
#include "platform/display/DisplayObject.hpp"

#include <cxxabi.h>

#include <cstdlib>
#include <typeinfo>
#include <utility>
#include <vector>

namespace tools {

namespace {
ListenerMgr* g_instance = nullptr;

std::string shortClassName(const std::type_info& ti) {
    int status = 0;
    char* dem = abi::__cxa_demangle(ti.name(), nullptr, nullptr, &status);
    std::string name = (status == 0 && dem) ? dem : ti.name();
    std::free(dem);
    return std::string(platform::ClassName::shortName(name));
}
}  // namespace

// ---- Target ----

ListenerMgr::Target::Target(platform::EventDispatcher* p) {
    if (p) {
        // lock() yields nothing for an object without a shared owner, and also for one still
        // inside its constructor, since the weak reference is set only afterwards.
        ptr_ = p->weak_from_this().lock();
        // No shared owner: record it by address only (an empty owner block aliasing the object).
        if (!ptr_) ptr_ = std::shared_ptr<platform::EventDispatcher>(std::shared_ptr<void>(), p);
    }
    check();
}

void ListenerMgr::Target::check() const {
    // An aliasing pointer without an owner still passes, as the test looks at the stored address.
    // The registry relies on this check and uses get() without a null test.
    if (!ptr_) throw std::invalid_argument("ListenerMgr: the target is null");
}

// ---- instance ----

ListenerMgr& ListenerMgr::gI() {
    // Made on first use and intentionally never destroyed: registered targets may outlive main.
    static ListenerMgr* instance = new ListenerMgr();
    return *instance;
}

ListenerMgr::ListenerMgr() {
    if (g_instance) throw std::logic_error("singleton");
    g_instance = this;
    createGroup(DEFAULT_GROUP);
}

void ListenerMgr::checkListener(const platform::Listener& listener) {
    // Both the handle and the function inside it must be set. The address of that function object
    // becomes part of the key, so two handles made separately from the same lambda count as two
    // listeners.
    if (!listener || !*listener) throw std::invalid_argument("ListenerMgr: the listener is empty");
}

// Event types are few and live for the whole run: each is stored once and keyed by its address.
const std::string* ListenerMgr::internType(std::string_view type) {
    auto it = types_.find(type);
    // Elements of an unordered_set keep their address when the table grows, so the pointer can
    // serve as the type's identity in keys.
    if (it == types_.end()) it = types_.emplace(type).first;
    return &*it;
}

const std::string* ListenerMgr::findType(std::string_view type) const {
    auto it = types_.find(type);
    return it == types_.end() ? nullptr : &*it;
}

ListenerMgr::Node* ListenerMgr::find(const platform::EventDispatcher* t, std::string_view type,
                                     const platform::ListenerFn* l) const {
    const std::string* ty = findType(type);
    if (!ty) return nullptr;
    auto it = entries_.find(Key{t, ty, l});
    return it == entries_.end() ? nullptr : const_cast<Node*>(&*it);
}

ListenerMgr::Group& ListenerMgr::groupFor(std::string_view tag) {
    auto gi = groups_.find(tag);
    if (gi == groups_.end()) {
        gi = groups_.emplace(std::string(tag), Group{}).first;
        // The tag points at the map's own key, which stays put until the group is erased; records
        // point at the Group in the same way.
        gi->second.tag = &gi->first;
    }
    return gi->second;
}

bool ListenerMgr::addListener(const Target& target, std::string_view type, const platform::Listener& listener,
                              std::string_view tag, int priority) {
    checkListener(listener);
    tag = tagOf(tag);
    platform::EventDispatcher* t = target.get();
    auto [it, added] = entries_.try_emplace(Key{t, internType(type), listener.get()});
    if (!added) return false;  // the first tag and priority stay
    // Rehashing moves no nodes, so this address stays valid for the list links until clearListener
    // erases the entry.
    Node* node = &*it;
    Rec& rec = node->second;
    // Holding the listener keeps its address from being reused by another function while the key
    // still refers to it.
    rec.listener = listener;

    // The target's list (the target's strong reference lives in its index entry).
    auto [ti, newTarget] = targets_.try_emplace(t);
    TargetIdx& idx = ti->second;
    if (newTarget) idx.target = target.shared();
    rec.owner = &idx;
    // New nodes go to the front here, so a target's list runs from newest to oldest.
    rec.tNext = idx.head;
    if (idx.head) idx.head->second.tPrev = node;
    idx.head = node;
    ++idx.size;

    // The group's list, in order of adding.
    Group& g = groupFor(tag);
    rec.group = &g;
    rec.gPrev = g.tail;
    if (g.tail)
        g.tail->second.gNext = node;
    else
        g.head = node;
    g.tail = node;
    ++g.size;

    t->addEventListener(type, listener, false, priority);
    return true;
}

bool ListenerMgr::addListenerReplace(const Target& target, std::string_view type,
                                     const platform::Listener& listener, std::string_view tag, int priority) {
    // Without this removal addListener would find the triple, return false and keep the old
    // priority. A triple that is not registered yet is fine, as the result is ignored.
    removeListener(target, type, listener, tag);
    return addListener(target, type, listener, tag, priority);
}

bool ListenerMgr::removeListener(const Target& target, std::string_view type,
                                 const platform::Listener& listener, std::string_view tag) {
    checkListener(listener);
    tag = tagOf(tag);
    platform::EventDispatcher* t = target.get();
    t->removeEventListener(type, listener, false);
    Node* node = find(t, type, listener.get());
    if (!node) return false;
    clearListenerInGroups(node, tag);
    auto released = clearListener(node);
    return true;  // `released` goes here, with the tables consistent
}

void ListenerMgr::unlinkGroup(Node* node) {
    Rec& rec = node->second;
    Group* g = rec.group;
    // Makes a second call harmless: removeListener unlinks through clearListenerInGroups, and
    // clearListener then comes here again.
    if (!g) return;
    if (rec.gPrev)
        rec.gPrev->second.gNext = rec.gNext;
    else
        g->head = rec.gNext;
    if (rec.gNext)
        rec.gNext->second.gPrev = rec.gPrev;
    else
        g->tail = rec.gPrev;
    --g->size;
    rec.group = nullptr;
    rec.gPrev = rec.gNext = nullptr;
}

void ListenerMgr::clearListenerInGroups(Node* node, std::string_view tag) {
    Group* g = node->second.group;
    std::string_view recorded = g ? std::string_view(*g->tag) : std::string_view();
    // Compared before anything is unlinked, so a throw leaves the record in both its lists.
    if (recorded != tag) {
        throw std::logic_error(
            "ListenerMgr::clearListenerInGroups inconsistency detected ! the listener of \"" +
            *node->first.type + "\" was added under the tag \"" + std::string(recorded) +
            "\" and is removed under \"" + std::string(tag) + "\"");
    }
    unlinkGroup(node);
}

std::pair<std::shared_ptr<platform::EventDispatcher>, platform::Listener> ListenerMgr::clearListener(
    Node* node) {
    unlinkGroup(node);
    Rec& rec = node->second;
    std::pair<std::shared_ptr<platform::EventDispatcher>, platform::Listener> released;
    // Moved out so that erasing the entry below does not run the listener's destructor while the
    // maps are half updated.
    released.second = std::move(rec.listener);
    TargetIdx* idx = rec.owner;
    if (rec.tPrev)
        rec.tPrev->second.tNext = rec.tNext;
    else
        idx->head = rec.tNext;
    if (rec.tNext) rec.tNext->second.tPrev = rec.tPrev;
    --idx->size;
    // Read now, because the erase frees the node.
    const platform::EventDispatcher* t = node->first.target;
    entries_.erase(node->first);
    // An index entry lives only as long as it has records; hasListeners relies on this.
    if (idx->size == 0) {
        released.first = std::move(idx->target);
        targets_.erase(t);
    }
    return released;
}

bool ListenerMgr::destroyGroup(std::string_view tag, bool deleteGroup) {
    auto gi = groups_.find(tag);
    if (gi == groups_.end()) return false;
    Group& g = gi->second;
    // References are released at the end, once the tables are consistent, so that destructors of
    // the released objects may use the registry.
    std::vector<std::pair<std::shared_ptr<platform::EventDispatcher>, platform::Listener>> released;
    released.reserve(g.size);
    // clearListener advances g.head each time, so the loop ends with an empty group. The platform
    // call has to come first, since clearListener frees the node it reads from.
    while (Node* node = g.head) {
        node->second.owner->target->removeEventListener(*node->first.type, node->second.listener, false);
        released.push_back(clearListener(node));
    }
    // Done before the release below, since a destructor that calls the registry could erase this
    // group and leave gi dangling.
    if (deleteGroup) groups_.erase(gi);
    released.clear();
    return true;
}

void ListenerMgr::destroyGroupsStartingBy(std::string_view prefix, bool deleteGroup) {
    // Tags are copied first because destroyGroup erases from the map being walked. An empty prefix
    // matches every group.
    std::vector<std::string> tags;
    for (const auto& [tag, g] : groups_)
        if (std::string_view(tag).starts_with(prefix)) tags.push_back(tag);
    for (const auto& tag : tags) destroyGroup(tag, deleteGroup);
}

std::size_t ListenerMgr::deleteEmptyGroups() {
    for (auto it = groups_.begin(); it != groups_.end();) {
        // An empty group has no record pointing to it, so erasing leaves nothing dangling, and
        // groupFor makes the group again when it is next needed.
        if (it->second.size == 0)
            it = groups_.erase(it);
        else
            ++it;
    }
    return groups_.size();
}

void ListenerMgr::createGroup(std::string_view tag) {
    groupFor(tag);
}

void ListenerMgr::removeAllListenersOfType(std::string_view type) {
    const std::string* ty = findType(type);
    if (!ty) return;
    struct Item {
        std::shared_ptr<platform::EventDispatcher> target;
        platform::Listener listener;
        std::string tag;
    };
    // Copies are taken first, as removeListener unlinks the very nodes walked here. Each item
    // carries its recorded tag, without which the tag check would throw.
    std::vector<Item> items;
    for (const auto& [t, idx] : targets_)
        for (Node* n = idx.head; n; n = n->second.tNext)
            if (n->first.type == ty)
                items.push_back(
                    {idx.target, n->second.listener, n->second.group ? *n->second.group->tag : ""});
    for (const auto& it : items) removeListener(it.target, type, it.listener, it.tag);
}

bool ListenerMgr::removeAllListenersOf(const Target& target) {
    auto ti = targets_.find(target.get());
    if (ti == targets_.end()) return false;
    std::vector<std::pair<std::shared_ptr<platform::EventDispatcher>, platform::Listener>> released;
    released.reserve(ti->second.size);
    TargetIdx& idx = ti->second;
    std::shared_ptr<platform::EventDispatcher> keep = idx.target;
    while (Node* node = idx.head) {
        // Read before clearListener, which erases idx along with the last record. With two
        // records, the first pass sees size 2 and goes on; the second sees 1 and leaves without
        // touching idx again.
        bool last = idx.size == 1;
        keep->removeEventListener(*node->first.type, node->second.listener, false);
        released.push_back(clearListener(node));
        if (last) break;  // the index entry is gone with its last record
    }
    released.clear();
    return true;
}

bool ListenerMgr::hasListener(const Target& target, std::string_view type,
                              const platform::Listener& listener) const {
    return listener && find(target.get(), type, listener.get()) != nullptr;
}

bool ListenerMgr::hasListenersOfType(const Target& target, std::string_view type) const {
    const std::string* ty = findType(type);
    if (!ty) return false;
    auto ti = targets_.find(target.get());
    if (ti == targets_.end()) return false;
    for (Node* n = ti->second.head; n; n = n->second.tNext)
        if (n->first.type == ty) return true;
    return false;
}

bool ListenerMgr::hasListeners(const Target& target) const {
    return targets_.find(target.get()) != targets_.end();
}

bool ListenerMgr::hasGroup(std::string_view tag) const {
    return groups_.find(tag) != groups_.end();
}

std::size_t ListenerMgr::pairCount(const Group& g) {
    // Counts pairs, not records: two listeners for one type and one for another on the same target
    // give 2, while g.size is 3.
    std::unordered_set<std::pair<const void*, const void*>, PairHash> seen;
    for (Node* n = g.head; n; n = n->second.gNext) seen.emplace(n->first.target, n->first.type);
    return seen.size();
}

std::size_t ListenerMgr::countInGroup(std::string_view tag) const {
    auto gi = groups_.find(tag);
    return gi == groups_.end() ? 0 : pairCount(gi->second);
}

std::size_t ListenerMgr::countAll() const {
    std::size_t n = 0;
    // A pair with listeners in two groups counts once in each, so it adds 2 here.
    for (const auto& [tag, g] : groups_) n += pairCount(g);
    return n;
}

std::string ListenerMgr::targetText(const platform::EventDispatcher& target) {
    return "[object " + shortClassName(typeid(target)) + "]";
}

std::string ListenerMgr::describeTarget(const platform::EventDispatcher& target) {
    // Display objects have a name; no dispatcher of the runtime carries an id.
    if (auto* d = dynamic_cast<const platform::DisplayObject*>(&target)) return "name " + d->name();
    return {};
}

std::string ListenerMgr::toString(bool detailed) const {
    std::string out;
    std::size_t total = 0;
    for (const auto& [tag, g] : groups_) {
        std::unordered_set<std::pair<const void*, const void*>, PairHash> seen;
        for (Node* n = g.head; n; n = n->second.gNext) {
            // Skips further listeners of a pair already seen, which keeps the total equal to
            // countAll().
            if (!seen.emplace(n->first.target, n->first.type).second) continue;
            if (detailed) {
                const platform::EventDispatcher& t = *n->second.owner->target;
                out += '\t';
                out += tag;
                out += " - ";
                out += targetText(t);
                out += " (";
                out += describeTarget(t);
                out += ") - ";
                out += *n->first.type;
                out += '\n';
            }
        }
        out += tag + " has " + std::to_string(seen.size()) + " listeners left.\n";
        total += seen.size();
    }
    out += "ListernerMgr::toString total of " + std::to_string(total) + " listeners left.\n";
    return out;
}

void ListenerMgr::clearAll() {
    std::vector<std::string> tags;
    for (const auto& [tag, g] : groups_) tags.push_back(tag);
    // Every record belongs to a group (a removal under the wrong tag throws before touching it), so
    // this empties the records and the target index too.
    for (const auto& tag : tags) destroyGroup(tag, true);
    createGroup(DEFAULT_GROUP);
}

}  // namespace tools

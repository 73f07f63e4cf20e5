/*
 * Parses the state-containers description into one static table and passes it on, first to
 * StateSwitcher and then to the sink if one is set. setDescriptions drives this and parses only
 * while parsed_ is false, so later calls reuse the table until a reset. Its callback waits in a
 * single static slot until callStoredCallback finds a current manager whose flag allows the call.
 * A manager object carries nothing but that flag, and the newest one counts.
 */
#include "launcher/StateContainersMgr.hpp"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <stdexcept>

#include <pugixml.hpp>

#include "tools/GameConfig.hpp"
#include "tools/state/StateSwitcher.hpp"
#include "utils/Strings.hpp"

namespace launcher {

namespace {

std::size_t countChildren(const pugi::xml_node& node, const char* name) {
    std::size_t n = 0;
    for (pugi::xml_node c = node.child(name); c; c = c.next_sibling(name)) ++n;
    return n;
}

// Does not return, so the checks in parse need no exit of their own after calling it.
[[noreturn]] void refuse(const std::string& source, const std::string& container, const std::string& state,
                         const std::string& what) {
    throw std::runtime_error("StateContainersMgr::parse " + source + ": state \"" + state + "\" of \"" +
                             container + "\": " + what);
}

}  // namespace

StateContainersMgr::StateContainersMgr(bool callBack) : callBack_(callBack) {
    instance_ = this;
}

// Clears the pointer only if it still names this manager. When load replaces owned_, the new
// manager has registered itself before the old one is destroyed, and must stay registered.
StateContainersMgr::~StateContainersMgr() {
    if (instance_ == this) instance_ = nullptr;
}

// Reads one piece per turn up to the next bar and trims it. "1|0|0|1|120|40" yields six pieces. An
// empty piece fails at once, so "1||2", a trailing bar and an empty text are refused whatever the
// count.
bool StateContainersMgr::isNumberList(const std::string& text, std::size_t count) {
    std::size_t n = 0;
    std::string_view rest = text;
    while (true) {
        auto bar = rest.find('|');
        std::string_view piece = utils::trimView(rest.substr(0, bar));
        if (piece.empty()) return false;
        double v = 0;
        const char* begin = piece.data();
        // from_chars does not accept a leading plus sign, so it is stepped over here.
        if (*begin == '+') ++begin;
        auto [p, ec] = std::from_chars(begin, piece.data() + piece.size(), v);
        // Comparing p with the end of the piece catches leftovers such as "12px", where the number
        // itself was read without error.
        if (ec != std::errc() || p != piece.data() + piece.size() || !std::isfinite(v)) return false;
        ++n;
        if (bar == std::string_view::npos) break;
        rest = rest.substr(bar + 1);
    }
    return n == count;
}

// Spaces around the number are allowed, but a plus sign is not, unlike in isNumberList. The
// highest index accepted is 100000.
bool StateContainersMgr::isIndex(const std::string& text) {
    std::string_view t = utils::trimView(text);
    if (t.empty()) return false;
    long v = 0;
    auto [p, ec] = std::from_chars(t.data(), t.data() + t.size(), v);
    return ec == std::errc() && p == t.data() + t.size() && v >= 0 && v <= 100000;
}

StateContainersMgr::Table StateContainersMgr::parse(const pugi::xml_node& root, const std::string& source) {
    Table table;
    for (pugi::xml_node container = root.child("stateContainer"); container;
         container = container.next_sibling("stateContainer")) {
        const std::string cls = container.attribute("class").value();
        ContainerStates states;
        for (pugi::xml_node state = container.child("state"); state; state = state.next_sibling("state")) {
            const std::string name = state.attribute("name").value();
            // This comes before the number checks, so an ignored state may hold malformed numbers
            // without the description being refused.
            if (countChildren(state, "ignore") > 0) continue;
            StateEntry entry;
            entry.myclass = state.attribute("class").value();
            entry.index = state.attribute("index").value();
            // Testing the attribute itself tells a missing index from an empty one: without the
            // attribute the entry keeps "", while index="" is refused. The text is stored
            // untrimmed.
            if (state.attribute("index") && !isIndex(entry.index))
                refuse(source, cls, name, "index \"" + entry.index + "\" is not a whole number from 0");
            const std::size_t matrices = countChildren(state, "transform.matrix");
            // The index has been checked by now, so a bad index is refused even in a state that is
            // left out for its two matrices.
            if (matrices > 1) continue;
            if (matrices == 1) {
                std::string m = state.child("transform.matrix").text().get();
                if (!isNumberList(m, 6))
                    refuse(source, cls, name,
                           "transform.matrix \"" + m + "\" is not six numbers joined by |");
                entry.transform_matrix = m;
            }
            const std::size_t colours = countChildren(state, "transform.colorTransform");
            if (colours > 1) continue;
            if (colours == 1) {
                std::string c = state.child("transform.colorTransform").text().get();
                if (!isNumberList(c, 8))
                    refuse(source, cls, name,
                           "transform.colorTransform \"" + c + "\" is not eight numbers joined by |");
                entry.transform_colorTransform = c;
            }
            // When a name occurs twice in one container, the later state replaces the earlier one.
            // A later one that was left out above never gets here, so the earlier one stays.
            states[name] = std::move(entry);
        }
        // A later container of the same class replaces the earlier one; one with no state left adds nothing.
        if (!states.empty()) table[cls] = std::move(states);
    }
    return table;
}

// Without a manager, or with its flag off, the callback stays in its slot for a later attempt.
// Making a manager does not trigger one by itself.
void StateContainersMgr::callStoredCallback() {
    if (!instance_ || !instance_->callBack_ || !callback_) return;
    // Function and argument are moved out and the slot emptied before the call, so a callback that
    // calls setDescriptions can store a new one without it being wiped afterwards.
    Callback cb = std::move(callback_);
    std::any arg = std::move(argument_);
    callback_ = nullptr;
    argument_.reset();
    cb(arg);
}

void StateContainersMgr::parseDescription() {
    parsed_ = true;
    auto doc = AXMLDescription::getXML();
    table_ = parse(doc->document_element(), AXMLDescription::sourceName);
    // The state switchers' table, in place of any earlier one.
    tools::state::StateSwitcher::Table forSwitchers;
    for (const auto& [cls, states] : table_) {
        auto& out = forSwitchers[cls];
        for (const auto& [name, e] : states)
            out[name] = tools::state::StateSwitcher::TableEntry{e.myclass, e.index, e.transform_matrix,
                                                                e.transform_colorTransform};
    }
    // The switchers and the sink get the table before the waiting callback runs, so the callback
    // can count on both having it.
    tools::state::StateSwitcher::setStateTable(std::move(forSwitchers));
    if (sink_) sink_(table_);
    callStoredCallback();
}

void StateContainersMgr::setDescriptions(DescriptionClass bitmapClips, DescriptionClass stateContainers,
                                         Callback callback, std::any argument) {
    bitmapClipsClass_ = bitmapClips;
    stateContainersClass_ = stateContainers;
    // The object is dropped at once; what counts is the description that making it sets. The
    // state-containers class is made after it, directly before the parse, so that its description
    // is the current one by then.
    if (bitmapClips) (void)bitmapClips();
    if (stateContainers) {
        if (parsed_) {
            // Gives a callback still waiting from an earlier call its turn before the new one
            // takes the slot below. parseDescription does the same at its end.
            callStoredCallback();
        } else {
            (void)stateContainers();
            parseDescription();
        }
    }
    callback_ = std::move(callback);
    argument_ = std::move(argument);
    callStoredCallback();
}

void StateContainersMgr::addLoadingException(const std::string& name) {
    if (std::find(swfLoadingExceptionList.begin(), swfLoadingExceptionList.end(), name) ==
        swfLoadingExceptionList.end())
        swfLoadingExceptionList.push_back(name);
}

void StateContainersMgr::load(const std::string& name, const std::string& path, const std::string& panel) {
    addLoadingException(name);
    if (tools::GameConfig::layoutPanel == 1)
        std::fprintf(
            stderr, "StateContainersMgr::load the layout panel %s%s is a developer tool and is not shipped\n",
            path.c_str(), panel.c_str());
    // The new manager allows callbacks, but one already waiting is not called here; that happens
    // at the next attempt.
    owned_ = std::make_unique<StateContainersMgr>(true);
}

void StateContainersMgr::setTableSink(TableSink sink) {
    sink_ = std::move(sink);
    // A sink set after the parse gets the existing table now, since no further parse would bring
    // it one.
    if (sink_ && parsed_) sink_(table_);
}

void StateContainersMgr::resetForTests() {
    // Destroying the owned manager clears instance_ only if it was the current one; the next line
    // also covers a manager owned elsewhere.
    owned_.reset();
    instance_ = nullptr;
    bitmapClipsClass_ = nullptr;
    stateContainersClass_ = nullptr;
    callback_ = nullptr;
    argument_.reset();
    parsed_ = false;
    table_.clear();
    sink_ = nullptr;
    // Repeats the initial list from the class definition, so the two must be changed together.
    swfLoadingExceptionList = {"", "BMCPanel", "CheatPanel", "preload", "root", "installer"};
    assetFolder.clear();
    AXMLDescription::resetForTests();
}

}  // namespace launcher

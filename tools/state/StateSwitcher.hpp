#pragma once

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <variant>
#include <vector>

#include "platform/display/DisplayObjectContainer.hpp"
#include "platform/events/EventDispatcher.hpp"
#include "platform/events/Listener.hpp"
#include "tools/state/StateDesc.hpp"

namespace tools::state {

/// A class given as a selector: its qualified name ("package::Class"; the dotted form is accepted).
struct StateClass {
    std::string name;
};

/// What picks a state: a whole number (an index; −1 picks one at random), a text (a state name) or a
/// class. Any other kind (a fractional number, for instance) is refused with a type error.
class StateSelector {
  public:
    StateSelector(int index) : value_(index) {}                     // NOLINT(google-explicit-constructor)
    StateSelector(double number);                                   // NOLINT(google-explicit-constructor)
    StateSelector(const char* name) : value_(std::string(name)) {}  // NOLINT(google-explicit-constructor)
    StateSelector(std::string name) : value_(std::move(name)) {}    // NOLINT(google-explicit-constructor)
    StateSelector(StateClass cls) : value_(std::move(cls)) {}       // NOLINT(google-explicit-constructor)

    struct Unsupported {
        std::string text;
    };
    static StateSelector unsupported(std::string text);

    const std::variant<int, std::string, StateClass, Unsupported>& value() const { return value_; }
    std::string toString() const;

  private:
    explicit StateSelector(Unsupported u) : value_(std::move(u)) {}
    std::variant<int, std::string, StateClass, Unsupported> value_;
};

/// Turns an authored container into a set of alternative looks, exactly one shown at a time. The
/// container's candidate children (sprites of a class of their own, not marked IStateIgnored) are taken
/// out and remembered; each switch destroys the shown instance and builds a fresh one of the new state.
/// The layout description of the current width can give the states of a container class (stateTable).
class StateSwitcher : public platform::EventDispatcher {
  public:
    struct TableEntry {
        std::string myclass;
        std::string index;
        std::optional<std::string> transform_matrix;
        std::optional<std::string> transform_colorTransform;
    };
    using ContainerStates = std::map<std::string, TableEntry>;  // state name -> entry
    using Table = std::map<std::string, ContainerStates>;       // container class -> states

    /// The table shared by all switchers, set from the layout description (none: authored children only).
    static void setStateTable(std::optional<Table> table);
    static const std::optional<Table>& stateTable() { return table_; }

    /// The source of uniform numbers in [0, 1) for random picks (default: the runtime's "view" stream).
    static void setRandom(std::function<double()> random);

    StateSwitcher(std::shared_ptr<platform::DisplayObjectContainer> container, StateSelector initial = 0,
                  platform::Listener changeListener = nullptr, bool defer = false);

    bool setState(const StateSelector& selector);
    bool contains(const StateSelector& selector) const;
    std::shared_ptr<platform::DisplayObject> createStateInstance(const StateSelector& selector) const;
    void clearState();
    std::shared_ptr<platform::DisplayObject> state() const { return state_; }
    // The state shown, without taking a reference to it (for identity checks).
    const platform::DisplayObject* stateObject() const { return state_.get(); }
    /// The current state's index; -1 while none is current.
    int index() const { return current_ ? current_->i : -1; }
    int length() const { return static_cast<int>(byIndex_.size()); }
    /// (name, class) per index; an empty slot gives two empty texts.
    std::vector<std::pair<std::string, std::string>> stateList() const;
    void addChangeListener(const platform::Listener& listener);
    void removeChangeListener(const platform::Listener& listener);
    std::string exportStates(double tolerance = 0.008, bool roundTranslation = true) const;
    void destroy();

    /// How a class the art tool made for a symbol without a class of its own is recognised.
    static bool isVirtualClass(const std::string& qualifiedName);

  private:
    void loadFromTable(const ContainerStates& entry);
    void parse(bool hasTable);
    std::shared_ptr<StateDesc> find(const StateSelector& selector) const;
    void show(const std::shared_ptr<StateDesc>& desc);
    static platform::Matrix snapMatrix(platform::Matrix m, double tolerance);

    std::shared_ptr<platform::DisplayObjectContainer> container_;
    std::vector<std::shared_ptr<StateDesc>> byIndex_;
    std::map<std::string, std::shared_ptr<StateDesc>> byName_;
    std::map<std::string, std::shared_ptr<StateDesc>> byClass_;
    std::shared_ptr<StateDesc> current_;
    std::shared_ptr<platform::DisplayObject> state_;

    static inline std::optional<Table> table_;
    static inline std::function<double()> random_;
};

}  // namespace tools::state

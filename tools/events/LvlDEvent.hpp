#pragma once

#include "platform/events/Event.hpp"
#include "platform/events/EventDispatcher.hpp"

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <typeinfo>
#include <vector>

namespace tools::events {

// The event of the level being played. DO_ACTION is the game's tick: the level's tick clock sends
// it on itself, ticksPerFrame times per frame event while the level runs.
class LvlDEvent : public platform::Event {
  public:
    static constexpr const char* DO_ACTION = "LvlDEvent.doAction";
    static constexpr const char* GAME_START = "LvlDEvent.GAME_START";
    static constexpr const char* END_WAVE = "LvlDEvent.END_WAVE";
    static constexpr const char* SWITCH_PAUSE = "LvlDEvent.switchPause";
    static constexpr const char* DESTROY_ASPRITES = "LvlDEvent.DESTROY_ASPRITES";
    static constexpr const char* DESTROY = "LvlDEvent.DESTROY";
    static constexpr const char* SWITCH_ABASE_SHOOTERS = "LvlDEvent.SWITCH_ABASE_SHOOTERS";
    static constexpr const char* SWITCH_SHOW_MONSTERS = "LvlDEvent.SWITCH_SHOW_MONSTERS";
    static constexpr const char* GETLIST = "LvlDEvent.GETLIST";

    // The class whose instances a GETLIST asks for: a name and an instance test (subclasses count).
    struct ListClass {
        std::string name;
        std::function<bool(const platform::EventDispatcher&)> isInstance;

        template <class T>
        static ListClass of(std::string name = typeid(T).name()) {
            return ListClass{std::move(name), [](const platform::EventDispatcher& d) {
                                 return dynamic_cast<const T*>(&d) != nullptr;
                             }};
        }
    };

    explicit LvlDEvent(std::string type, bool flag = true, std::optional<ListClass> listClass = std::nullopt);

    // The on/off value of the switch types (SWITCH_PAUSE: true = paused).
    bool flag;
    // For GETLIST: the class asked for, and the sprites that answered (no list without a class).
    std::optional<ListClass> listClass;
    std::optional<std::vector<std::shared_ptr<platform::EventDispatcher>>> list;

    // What a map sprite does on GETLIST: appends itself when it is an instance of listClass.
    // Returns true when it was appended.
    bool offer(const std::shared_ptr<platform::EventDispatcher>& sprite);

    // Makes an event that was sent ready to be sent again as it stands: the clock sends one tick event
    // object on every tick instead of making a new one each time.
    void rearm() noexcept { resetDispatchState(); }

    // The collected sprites as a concrete class.
    template <class T>
    std::vector<std::shared_ptr<T>> listAs() const {
        std::vector<std::shared_ptr<T>> out;
        if (!list) return out;
        for (const auto& s : *list)
            if (auto t = std::dynamic_pointer_cast<T>(s)) out.push_back(std::move(t));
        return out;
    }

    std::shared_ptr<platform::Event> clone() const override { return cloneOf(*this); }
    std::string toString() const override;
};

}  // namespace tools::events

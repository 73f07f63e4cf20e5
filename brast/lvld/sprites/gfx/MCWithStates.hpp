#pragma once

#include "brast/lvld/sprites/gfx/AMCWithAnim.hpp"

#include "platform/events/Listener.hpp"
#include "tools/state/StateSwitcher.hpp"

#include <memory>
#include <string>
#include <string_view>

namespace brast::lvld::sprites::gfx {

// The art clip of a unit with named states (walls, ballistae; shots and spells with an "end" or
// "run" state): its child mcContent holds the states, each state's child mcContent the frames. It
// shows the state of index 0 once its art is in place.
class MCWithStates : public AMCWithAnim {
  public:
    static constexpr std::string_view LISTENER_GROUP = "MCWithStates";

    MCWithStates() = default;
    ~MCWithStates() override;

    bool hasState(const std::string& name);
    // By name; true when the shown state changed.
    bool setState(const std::string& name);
    // By index; true when the shown state changed.
    bool setState(int index);
    // The state clip shown.
    std::shared_ptr<platform::DisplayObject> currentState();
    tools::state::StateSwitcher* switcher() const { return switcher_.get(); }

    std::shared_ptr<platform::MovieClip> getAnimClip() const override;
    virtual void onStateChanged(platform::Event& /*event*/) {}
    void destroy() override;

  protected:
    void onSetUp() override;
    // Run on every new state, before onStateChanged.
    virtual void onNewState(const std::shared_ptr<platform::DisplayObject>& /*state*/) {}
    std::shared_ptr<platform::DisplayObjectContainer> mcContent() const { return mcContent_; }

  private:
    void handleChange(platform::Event& event);

    std::shared_ptr<platform::DisplayObjectContainer> mcContent_;
    std::shared_ptr<tools::state::StateSwitcher> switcher_;
    platform::Listener onChange_;
};

}  // namespace brast::lvld::sprites::gfx

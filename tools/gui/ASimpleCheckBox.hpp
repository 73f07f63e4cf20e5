#pragma once

#include <functional>
#include <memory>

#include "platform/display/Sprite.hpp"
#include "platform/events/Callback.hpp"
#include "platform/events/Listener.hpp"

namespace tools::gui {

/// An authored check box: "mcTick" is shown when it is ticked; "mcHitArea", when present, is made fully
/// transparent (it still catches clicks). A click toggles it and calls the callback with the new state.
class ASimpleCheckBox : public platform::Sprite {
  public:
    static constexpr const char* GROUP = "ASimpleCheckBox";

    ASimpleCheckBox();
    ~ASimpleCheckBox() override;

    /// Applies the creation rules to the authored children (hand cursor, transparent hit area); the
    /// art's factory calls it once the children are placed, and init() calls it too.
    void prepare();
    void init(bool selected, std::function<void(bool)> callback = nullptr);
    void onClick();
    bool selected() const;
    /// Shows or hides the tick without calling the callback.
    void setSelected(bool on);
    void destroy();

  private:
    platform::Callback<void(bool)> callback_;
    platform::Listener click_;
};

}  // namespace tools::gui

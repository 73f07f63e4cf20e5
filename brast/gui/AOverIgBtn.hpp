#pragma once

#include "platform/display/Sprite.hpp"
#include "platform/events/Callback.hpp"
#include "platform/events/Listener.hpp"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace brast::gui {

// A pulsing button over a running map, stacked with the others in the top-left corner of the HUD in
// the order of creation. A tap runs its callback and removes it; the column then closes up. The pulse
// follows the level's ticks: it stops while the map is paused and runs faster at higher speeds.
class AOverIgBtn : public platform::Sprite {
  public:
    static constexpr const char* LISTENER_GROUP = "AOverIgBtn";
    static constexpr double PULSE_STEP = 0.0027;
    static constexpr double PULSE_MAX = 1.03;
    static constexpr double MARGIN = 50;

    // The column of live buttons of the map being played, in stacking order: a part of its battle, so
    // two maps never stack on each other's.
    struct OfMap {
        std::vector<std::shared_ptr<AOverIgBtn>> shown;
    };

    ~AOverIgBtn() override;

    // The live buttons of the map being played in stacking order (none outside every battle).
    static const std::vector<std::shared_ptr<AOverIgBtn>>& instances();
    // Destroys every live button of the map being played without re-stacking.
    static void destroyAllInstances();

    // The tap: the callback, then the button goes and the column closes up.
    void onTap();
    // Leaves the display; with restack the buttons after it move up.
    void destroy(bool restack = true);

    platform::Callback<void()> clickCallback;
    double pulseStep = PULSE_STEP;

  protected:
    // Takes the art's children (SYMBOL_PATH + symbol); call start() once filled.
    explicit AOverIgBtn(const std::string& symbol);
    // Joins the column, listens for taps and ticks and goes onto the HUD of the map being played.
    void start();
    // The height of the visible button, which sets the stacking.
    double buttonHeight() const { return buttonHeight_; }
    double buttonHeight_ = 0;

  private:
    void placeAt(std::size_t index);
    void pulse();

    // The listener group of the button's battle.
    std::string group_;
    platform::Listener tapListener_, tickListener_;
    bool destroyed_ = false;
};

}  // namespace brast::gui

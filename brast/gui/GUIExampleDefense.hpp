#pragma once

#include "platform/display/Sprite.hpp"

#include <string>

namespace brast::gui {

// The caption shown at the bottom of the screen over an example defence of a map: what the player is
// looking at, and the wave that the example was saved at.
class GUIExampleDefense : public platform::Sprite {
  public:
    static constexpr const char* SYMBOL = "GUIExampleDefense";
    // The panel of the map being played that holds the example's caption.
    static constexpr const char* PANEL_NAME = "mcHelpScreenData";

    GUIExampleDefense();
    ~GUIExampleDefense() override;

    void init(int wave);
    void destroy();

    // Puts the caption of that wave into the map's example panel; none without one.
    static std::shared_ptr<GUIExampleDefense> showOnMap(int wave);

    std::string firstLine() const;
    std::string secondLine() const;
};

}  // namespace brast::gui

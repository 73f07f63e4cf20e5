#pragma once
// The in-game help: a picture of labels laid over the bottom bar that names each of its controls and
// each spell, opened by the pause menu's help button on a solo map. While it is up the bar shows its
// build buttons with the wall button (the labels point at them); the first press anywhere closes it and
// puts the bar back as it was. A clear shade under it takes that press, so that it reaches no control.
#include <functional>
#include <memory>

#include "platform/display/Sprite.hpp"
#include "platform/events/Listener.hpp"
#include "tools/gui/ModalShade.hpp"

namespace brast::gui {

class GUIHelpInGame : public platform::Sprite {
  public:
    static constexpr const char* SYMBOL = "GUIHelpInGame";
    static constexpr const char* LISTENER_GROUP = "GUIHelpInGame";

    GUIHelpInGame();
    ~GUIHelpInGame() override;

    // Once the overlay stands on the root: over the bar, its texts filled; onClose runs when it closes.
    void init(std::function<void()> onClose);
    void close();
    void destroy();

    bool spellsShown() const { return spellsShown_; }
    bool wallShown() const { return wallShown_; }
    bool isDestroyed() const { return destroyed_; }

  private:
    std::function<void()> onClose_;
    std::shared_ptr<tools::gui::ModalShade> shade_;
    bool spellsShown_ = false;
    bool wallShown_ = false;
    bool destroyed_ = false;
    platform::Listener onPress_;
};

}  // namespace brast::gui

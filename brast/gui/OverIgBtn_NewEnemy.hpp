#pragma once

#include "brast/gui/AOverIgBtn.hpp"

#include <string>

namespace brast::gui {

// The overlay button of a monster kind met for the first time: the kind's portrait in a round window
// and the label "new enemy"; a tap opens the kind's description.
class OverIgBtn_NewEnemy : public AOverIgBtn {
  public:
    static constexpr const char* SYMBOL = "OverIgBtn_NewEnemy";

    OverIgBtn_NewEnemy();
    ~OverIgBtn_NewEnemy() override;

    // Shows the button of that kind (such as "SkullVelo") met at that level on the HUD.
    void init(const std::string& kind, int monsterLevel);

    // Monsters tell the HUD of the first sighting of their kind (never in a match); run once at start-up.
    static void listenForSightings();

    const std::string& id() const { return id_; }
    int level() const { return level_; }
    // The label shown on the button.
    const std::string& label() const { return label_; }

  private:
    std::string id_;
    int level_ = 0;
    std::string label_;
};

}  // namespace brast::gui

#pragma once
// The skill trees screen: the attack and logistics trees side by side, the points left above them,
// the tooltip of the tapped skill, Back (to the main menu) and the button to the shop's skills tab;
// in developer builds a button that resets the skills.
#include <functional>
#include <memory>
#include <string>

#include "brast/gui/AGUIScreen.hpp"
#include "brast/skills/gui/AGUISkillTree.hpp"
#include "brast/skills/gui/SkillTooltip.hpp"
#include "platform/events/Listener.hpp"

namespace brast::skills {
class SkillsData;
}

namespace brast::skills::gui {

class GUISkillTrees : public brast::gui::AGUIScreen {
  public:
    static constexpr const char* SYMBOL = "GUISkillTrees";
    static constexpr const char* TAG = "GUISkillTrees";
    static constexpr const char* HINT_KEY = "_SKILLHINT_WALLREBUILD";

    // Where the screen's buttons lead (the screen is torn down first).
    struct Roads {
        std::function<void()> back;
        std::function<void()> shop;
        std::function<void()> reset;
        // The developer switch: a tap on a skill learns rank after rank instead of opening its tooltip.
        bool learnEveryRank = false;
    };

    GUISkillTrees();
    ~GUISkillTrees() override;
    // `bannerHeight`: the room kept free at the bottom for an advertising banner (root units, 0: none).
    static std::shared_ptr<GUISkillTrees> launch(
        SkillsData& skills, int playerLevel, Roads roads,
        std::shared_ptr<platform::DisplayObjectContainer> container = nullptr, int bannerHeight = 0);

    void init(SkillsData& skills, int playerLevel, Roads roads, int bannerHeight = 0);
    void showTooltip(AGUISkill& button);
    // Shows the points left again.
    void refreshPoints();
    void destroy() override;

    AGUISkillTree* tree(int index) const { return index == 0 ? tree0_.get() : tree1_.get(); }
    SkillTooltip* tooltip() const { return tooltip_.get(); }
    std::string pointsLeftText() const;

  private:
    void listenClick(const std::shared_ptr<platform::DisplayObject>& target, std::function<void()> act);
    void leave(const std::function<void()>& road);

    SkillsData* skills_ = nullptr;
    std::unique_ptr<AGUISkillTree> tree0_, tree1_;
    std::unique_ptr<SkillTooltip> tooltip_;
    std::vector<platform::Listener> listeners_;
};

}  // namespace brast::skills::gui

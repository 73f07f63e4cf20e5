#pragma once
// One skill tree of the skill screen ("attack" or "logistics"): its title, the points spent in it,
// and its content of skill buttons (each named by its skill) and arrows ("arrow_" + the skill it
// leaves from), which scrolls up and down inside the tree's mask. The rows of the buttons in the art
// are their tiers.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "brast/skills/gui/AGUISkill.hpp"
#include "brast/skills/gui/AGUISkillLinkedArrow.hpp"
#include "platform/display/DisplayObjectContainer.hpp"

namespace tools::gui {
class DragScrollControler;
}

namespace brast::skills {
class SkillsData;
}

namespace brast::skills::gui {

class AGUISkillTree {
  public:
    static constexpr const char* TITLE_PREFIX = "_SKILLTREE_";

    AGUISkillTree(std::shared_ptr<platform::DisplayObjectContainer> art, SkillsData& skills);
    ~AGUISkillTree();
    AGUISkillTree(const AGUISkillTree&) = delete;
    AGUISkillTree& operator=(const AGUISkillTree&) = delete;

    // Builds the buttons and arrows of the tree and its scroller; `onTap` runs for a tapped button
    // (not for the release that ends a scroll).
    void init(const std::string& treeName, std::function<void(AGUISkill&)> onTap,
              const std::string& listenerGroup, double layoutWidth);
    void refreshAll();
    long long pointsSpent() const;
    AGUISkill* skillByName(const std::string& name) const;
    AGUISkillLinkedArrow* arrowOf(const std::string& name) const;
    SkillsData& skills() const { return skills_; }
    const std::string& name() const { return name_; }
    const std::string& title() const { return title_; }
    const std::vector<std::unique_ptr<AGUISkill>>& buttons() const { return buttons_; }
    const std::shared_ptr<platform::DisplayObjectContainer>& art() const { return art_; }
    tools::gui::DragScrollControler* scroller() const { return scroller_.get(); }
    void destroy();

  private:
    std::shared_ptr<platform::DisplayObjectContainer> art_;
    SkillsData& skills_;
    std::string name_;
    std::string title_;
    std::vector<std::unique_ptr<AGUISkill>> buttons_;
    std::vector<std::pair<std::string, std::unique_ptr<AGUISkillLinkedArrow>>> arrows_;
    std::shared_ptr<tools::gui::DragScrollControler> scroller_;
};

}  // namespace brast::skills::gui

#pragma once
// The tooltip of a skill button: its picture, title and rank, what it still requires, the texts of
// the current and the next rank, the cost per rank, Learn and Back. Learn follows the button's
// `learnable` (tier and prerequisites); a Learn that the points left cannot pay leaves the skill as it
// is and says so on the requirements line.
#include <functional>
#include <memory>
#include <string>

#include "platform/display/DisplayObjectContainer.hpp"
#include "platform/events/Listener.hpp"

namespace brast::skills::gui {

class AGUISkill;

class SkillTooltip {
  public:
    static constexpr const char* RANK_KEY = "_SKILLGEN_RANK";
    static constexpr const char* NEXT_RANK_KEY = "_SKILLGEN_NEXTRANK";
    static constexpr const char* NO_POINTS_KEY = "_SKILLGEN_NOT_ENOUGH_POINTS";

    // `learned` runs after a rank was learned (the screen shows its points again).
    SkillTooltip(std::shared_ptr<platform::DisplayObjectContainer> art, const std::string& listenerGroup,
                 std::function<void()> learned);
    ~SkillTooltip();

    void init(AGUISkill& button);
    void close();
    // Learn as its button does: false when nothing was learned (the reason is shown).
    bool learn();
    bool isOpen() const { return button_ != nullptr; }
    AGUISkill* button() const { return button_; }
    const std::shared_ptr<platform::DisplayObjectContainer>& art() const { return art_; }
    std::string text(const std::string& child) const;
    void destroy();

  private:
    void show(const std::string& child, bool on);

    std::shared_ptr<platform::DisplayObjectContainer> art_;
    std::weak_ptr<platform::DisplayObjectContainer> home_;
    int homeIndex_ = -1;
    double homeX_ = 0;
    double backHomeX_ = 0;
    std::shared_ptr<platform::DisplayObject> picture_;
    AGUISkill* button_ = nullptr;
    std::string group_;
    std::function<void()> learned_;
    platform::Listener learnListener_, backListener_;
};

}  // namespace brast::skills::gui

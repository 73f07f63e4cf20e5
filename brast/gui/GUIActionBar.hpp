#pragma once
// The bottom bar of a map being played: the status bar (gold, lives, wave, menu) with the four build
// buttons, the three spell buttons, the next-wave button, the game speed switch, the switch between build
// and spell buttons and the path preview of the next wave. Between waves it shows the build buttons, the
// wall button and the next-wave button; while a wave runs, the spells (with the switch back to the build
// buttons) and neither the wall nor the next-wave button. On touch screens it slides away while a button
// is dragged. It keeps the spells' cool-downs for the saved-game text.
#include <array>
#include <memory>
#include <string>

#include "brast/gui/AGUIStatusBar.hpp"
#include "brast/gui/AGUITowerSpellButton.hpp"
#include "brast/gui/GUIPathCell.hpp"
#include "brast/rules/BattleParts.hpp"
#include "platform/events/Listener.hpp"

namespace platform {
class MovieClip;
}

namespace brast::gui {

class GUIChest;
class GUIPathPreview;
class GUISpellButton;
class GUITowerButton;

class GUIActionBar : public AGUIStatusBar {
  public:
    static constexpr const char* CLASS_NAME = "com.quorl.brast.gui::GUIActionBar";
    static constexpr const char* SYMBOL = "GUIActionBar";
    static constexpr const char* LISTENER_GROUP = "GUIActionBar";
    // Reference pixels a frame while sliding.
    static constexpr int SLIDE_SPEED = 25;
    static constexpr int SPEED_FRAMES = 4;
    static constexpr const char* BUILD_LABEL = "_ACTIONBAR_BUILD";
    static constexpr const char* SPELLS_LABEL = "_ACTIONBAR_SPELLS";

    // Whether the bar slides away during drags: everywhere but on a computer whose root is shown at
    // more than 0.95 of its height (a computer running the teaser build slides as well).
    static bool computeSlidesAway();
    bool slidesAway() const { return slidesAway_; }
    void setSlidesAway(bool on) { slidesAway_ = on; }

    GUIActionBar();
    ~GUIActionBar() override;

    // The bar of the HUD of the map being played, or none.
    static GUIActionBar* current();

    void init(std::shared_ptr<platform::DisplayObjectContainer> chatPanel = nullptr,
              bool hideChat = true) override;
    void updateResources(const lvld::APlayer& player, bool refreshPrices) override;
    void destroy() override;

    // The next-wave button (also the bubbles' tap, and each wave skipped by a jump ahead).
    void onNextWave();
    void slideBar(bool in);
    void showSpells(bool show);
    void refreshForPhase();
    void onConstructionStart();
    // A match: opens the send-monsters popup; the countdown, its gold drain and its forced ready.
    void openAttackPopup();
    void onConstructionTimer();
    void readyForNextWave();
    const std::string& timerText() const { return timerText_; }
    std::shared_ptr<platform::DisplayObject> attackPopup() const { return attackPopup_.lock(); }

    // Speed steps: frame 1 is x1; ticks per frame are 2^(frame - 1).
    void resetSpeedToMin();
    void nextSpeed();
    void applySpeed();
    int speedFrame() const;

    // The cool-downs left of Firebolt, Freeze and Berserk joined by "$", and their restore.
    std::string cooldownsText() const;
    void setCooldownsLeft(int firebolt, int freeze, int berserk);

    // Chest items the bar serves; false (and the toast when asked) when refused.
    bool usePathItem(bool showRefusal);
    bool useResetSpellsItem(bool showRefusal);
    bool pathPreviewAllowed() const;
    bool isPathShown() const { return pathShown_; }
    void resetDoShowPath();
    // Redraws the next wave's paths (a cell given: only when the drawn preview passes through it).
    void updatePaths(int column = -1, int row = -1);
    void destroyPaths(bool keepPool = false);

    const std::array<std::shared_ptr<GUITowerButton>, 4>& towerButtons() const { return towers_; }
    const std::array<std::shared_ptr<GUISpellButton>, 3>& spellButtons() const { return spells_; }
    const std::shared_ptr<GUITowerButton>& wallButton() const { return towers_[3]; }
    const std::shared_ptr<platform::DisplayObject>& btnShowTowers() const { return btnShowTowers_; }
    const std::shared_ptr<platform::DisplayObject>& btnShowSpells() const { return btnShowSpells_; }
    const std::shared_ptr<platform::MovieClip>& mcSpeed() const { return speed_; }
    const std::shared_ptr<GUIPathPreview>& pathPreview() const { return pathPreview_; }
    // The chest button with its consumables.
    std::shared_ptr<GUIChest> chest() const;
    int barTop() const { return barTop_; }
    int barTopGlobal() const { return barTopGlobal_; }
    int slideSpeed() const { return slideSpeed_; }

  private:
    void bindUi();
    void onWaveStart();
    void onWaveEnd();
    void onSlideFrame();
    // The bar is back in place: a building put on the tutorial's cell moves the tutorial on.
    static void tellTutorialBarIn();
    void showToast(const std::string& text) const;
    std::shared_ptr<lvld::APlayer> player() const;

    // The bar's groups and its buttons', named for the battle of the map the bar is the HUD of.
    const std::string barGroup_ = rules::BattleParts::groupOfRunning(LISTENER_GROUP);
    const std::string spellGroup_ = rules::BattleParts::groupOfRunning(AGUITowerSpellButton::LISTENER_GROUP);
    bool slidesAway_ = false;
    std::array<std::shared_ptr<GUITowerButton>, 4> towers_;
    std::array<std::shared_ptr<GUISpellButton>, 3> spells_;
    std::shared_ptr<platform::DisplayObject> btnShowTowers_, btnShowSpells_;
    std::shared_ptr<platform::MovieClip> speed_;
    std::shared_ptr<GUIPathPreview> pathPreview_;
    // The free cells of the bar's path previews, kept from one preview to the next.
    std::shared_ptr<GUIPathCell::Pool> pathCells_ = std::make_shared<GUIPathCell::Pool>();
    int slideStep_ = 0;
    int slideSpeed_ = 0;
    bool sliding_ = false;
    double constructionDeadline_ = -1;
    // A match: the send-monsters popup open, the countdown's last text.
    std::weak_ptr<platform::DisplayObject> attackPopup_;
    std::string timerText_;
    platform::Listener onTimerFrame_;
    bool pathShown_ = false;
    int barTop_ = 0;
    int barTopGlobal_ = 0;
    bool barDestroyed_ = false;
    platform::Listener onNextWave_, onWaveStart_, onWaveEnd_, onSpeed_, onShowSpells_, onShowTowers_,
        onSlide_;
};

}  // namespace brast::gui

/*
 * Queues end-of-wave banners and plays them one at a time, the end of each starting the next; the
 * banner that empties the queue leads to the monster level-up check instead. The callbacks look
 * the clock up again rather than capture it, so a banner that ends after the clock is gone does
 * nothing. A started banner moves from the owning queue to shown_, which holds it weakly, so
 * clearBanners can still end it.
 */
#include "brast/game/LvlD.hpp"

#include "brast/game/AGameContent.hpp"
#include "brast/game/GUIIngameBanner.hpp"
#include "brast/game/GUIMonsterLevelUp.hpp"
#include "brast/game/GameLinks.hpp"
#include "brast/game/IngameHud.hpp"
#include "brast/game/LvlMg.hpp"
#include "brast/lvld/APlayer.hpp"
#include "brast/lvld/BattleHost.hpp"
#include "brast/lvld/Wave.hpp"
#include "brast/rules/MathGdrValues.hpp"
#include "tools/system/ScreenInfo.hpp"

#include <cmath>

namespace brast::game {

namespace {

// The centre of the screen in layout pixels (the 4:3 centre before start-up has measured the screen).
tools::system::ScreenInfo::Point screenCentre() {
    using tools::system::ScreenInfo;
    if (ScreenInfo::screenCentre) return *ScreenInfo::screenCentre;
    // A width of 800 would give 400 and 300, the middle of 800 by 600.
    return {ScreenInfo::designWidth / 2, ScreenInfo::designWidth * 3 / 8};
}

game::IngameHud* hud() {
    auto* game = game::AGameContent::getCurrent();
    return game && game->getGui() ? game->getGui().get() : nullptr;
}

}  // namespace

LvlD::~LvlD() = default;

LvlD* LvlD::getCurrentLvlD() {
    // Null as well when the current clock is of another ALvlD type.
    return dynamic_cast<LvlD*>(ALvlD::getCurrent());
}

void LvlD::queueBanner(const std::string& text) {
    auto banner = std::make_shared<game::GUIIngameBanner>();
    banner->init(text, [] {
        if (auto* clock = getCurrentLvlD()) clock->showNextBanner();
    });
    bannerQueue_.push_back(std::move(banner));
}

void LvlD::queueWaveCompleteBanner(int waveNumber) {
    queueBanner("Wave " + std::to_string(waveNumber) + " complete !");
}

void LvlD::queuePerfectWaveBanner(int killed) {
    (void)killed;
    queueBanner("Perfect Wave !");
}

void LvlD::showNextBanner(bool winSound) {
    auto* manager = game::LvlMg::gI();
    // Once the last wave is called no banner starts; those waiting stay queued until clearBanners.
    if (manager && manager->isLastWaveCalled()) return;
    if (bannerQueue_.empty()) return;
    auto banner = bannerQueue_.front();
    bannerQueue_.pop_front();
    if (bannerQueue_.empty())
        banner->setEndCallback([] {
            if (auto* clock = getCurrentLvlD()) clock->onLastBannerDone();
        });
    const auto centre = screenCentre();
    banner->setX(centre.x);
    banner->setY(centre.y);
    if (auto* root = hud()) root->addChild(banner);
    banner->start();
    shown_.push_back(banner);
    bannersShown_.push_back(banner->text());
    auto& links = game::GameLinks::get();
    if (links.duckMusic) links.duckMusic(DUCK_VOLUME, DUCK_STEP, DUCK_MS, group(MUSIC_DUCK_GROUP));
    if (winSound && links.playSound) links.playSound("_winwave");
}

void LvlD::onLastBannerDone() {
    if (game::LvlMg::gI()) showMonsterLevelUp();
}

void LvlD::showMonsterLevelUp(bool force) {
    auto* manager = game::LvlMg::gI();
    if (!manager) return;
    // One-based number of the coming wave, or of the launched one while a wave still runs: index 3
    // gives 5 with none running and 4 otherwise. At 5 waves per sub-level only the 5 brings a
    // notice.
    const int n = manager->currentWave() + 2 - (lvld::Wave::isWaveRunning() ? 1 : 0);
    const int perSubLevel = rules::MathGdrValues::wavesPerSubLevel();
    if (!force && (perSubLevel <= 0 || n % perSubLevel != 0)) return;
    auto* game = game::AGameContent::getCurrent();
    int base = game ? game->monsterBaseBonusLvl() : 0;
    if (game && game->multiplayer()) base += battle() ? battle()->host().matchMonsterBonus() : 0;
    // With 5 waves per sub-level, n = 10 adds 2 to the base, and the notice shows one more than
    // the sum.
    const int level = base + static_cast<int>(std::floor(static_cast<double>(n) / perSubLevel));
    lastLevelUp_ = std::make_shared<game::GUIMonsterLevelUp>();
    lastLevelUp_->init(1 + level);
    levelUpsShown_.push_back(1 + level);
    lastLevelUp_->setX(screenCentre().x);
    lastLevelUp_->setY(0);
    if (auto* root = hud()) root->addChild(lastLevelUp_);
    const auto& player = currentPlayer();
    rules::MathGdrValues::updateDamageMultipliers(base, level, player ? player->level() : 1);
}

void LvlD::clearBanners() {
    bannerQueue_.clear();
    for (auto& weak : shown_)
        if (auto b = weak.lock()) {
            // Cleared first, so that ending the banner cannot start the next one or the level-up
            // notice.
            b->setEndCallback({});
            b->remove();
        }
    shown_.clear();
    if (lastLevelUp_) lastLevelUp_->remove();
    lastLevelUp_.reset();
}

}  // namespace brast::game

/*
 * Plays the end-of-map experience as a sequence driven by one frame listener. open() prepares the
 * clips and reveals the first line; onFrame() then moves stage_ from Counting through Choosing,
 * back to Counting for the bonus line, and on to Transferring, Saving and Done. shownXp_ is only
 * the number on display, while the XP itself reaches the player through reward_ in transferStep().
 * The buttons stay disabled until the reward reports that it is done.
 */
#include "brast/gui/PopupRewardXP.hpp"

#include "brast/game/HumanPlayer.hpp"
#include "brast/game/MapEndReward.hpp"
#include "brast/gui/GUIPlayerLevel.hpp"
#include "brast/gui/GUITools.hpp"
#include "brast/gui/XPBonus.hpp"
#include "i18n/I18n.hpp"
#include "platform/display/MovieClip.hpp"
#include "platform/events/Event.hpp"
#include "tools/ListenerMgr.hpp"

#include <algorithm>

namespace brast::gui {

namespace {
using i18n::I18n;

// The art's line clips, in the order of the reward's lines.
constexpr const char* kLineClips[] = {"mcMapLevel", "mcYourLevel", "mcWave",
                                      "mcNthTime",  "mcLivesLeft", "mcMonsters"};
// Must match the number of entries in kLineClips. revealLine() checks its index against lines_
// alone, so an override of shownLines() may return at most this many lines.
constexpr int kLineCount = 6;

void setTxt(const std::shared_ptr<platform::DisplayObject>& clip, const std::string& text) {
    if (auto tf = GUITools::txt(clip)) tf->setText(text);
}
void show(const platform::DisplayObject& root, const std::string& name, bool on) {
    if (auto c = GUITools::child(root, name)) c->setVisible(on);
}
// Gives the index of the bonus category with this percentage, or -1 when the table has none, which
// the callers read as no bonus.
int categoryOfPercent(int percent) {
    const auto& pcts = game::HumanPlayer::XP_BONUS_PCTS;
    for (std::size_t i = 0; i < pcts.size(); ++i)
        if (pcts[i] == percent) return static_cast<int>(i);
    return -1;
}
}  // namespace

PopupRewardXP::PopupRewardXP() : PopupRewardXP(SYMBOL) {}
PopupRewardXP::PopupRewardXP(const std::string& symbol) : APopup(symbol) {}
PopupRewardXP::~PopupRewardXP() = default;

// The first line shows its XP as a number and the others show their factor, yet each carries its
// XP for the pulse to count. Label and value are passed both as key and as default text.
std::vector<PopupRewardXP::Shown> PopupRewardXP::shownLines() const {
    std::vector<Shown> out;
    const auto& lines = reward_->lines();
    for (std::size_t i = 0; i < lines.size() && i < kLineCount; ++i) {
        const auto& l = lines[i];
        out.push_back({I18n::tr(l.labelKey, l.labelKey), I18n::tr(l.value, l.value),
                       i == 0 ? std::to_string(l.xp) : l.factor, l.xp});
    }
    return out;
}

void PopupRewardXP::setTxtOf(const std::string& path, const std::string& text) {
    setTxt(GUITools::child(*this, path), text);
}

std::shared_ptr<GUIPlayerLevel> PopupRewardXP::badge() const {
    return GUITools::childAs<GUIPlayerLevel>(*this, "mcPlayerLevel");
}

void PopupRewardXP::open(std::shared_ptr<game::MapEndReward> reward, const std::string& title,
                         Callback callback, BonusXpChoice::Buy buy) {
    reward_ = std::move(reward);
    buy_ = std::move(buy);
    // Without a reward nothing opens and no listener is added; the callback is not called either.
    if (!reward_) return;
    if (reward_->won()) destroyYesNo();
    lines_ = shownLines();
    // All line clips start hidden and are shown one by one by revealLine(), so art without a
    // matching line stays out of sight.
    for (int i = 0; i < kLineCount; ++i) {
        const std::string base = kLineClips[i];
        for (const char* part : {"", "Value", "Xp"}) show(*this, base + part, false);
    }
    for (const char* part : {"mcShopBonus", "mcShopBonusXp", "mcShopBonusGfx", "mcShopBonusGfxNone"})
        show(*this, part, false);
    show(*this, "mcChooseBonusXP", false);
    setTxt(GUITools::child(*this, "mcHeader"), I18n::tr("_POPUP_REWARDXP_HEADER"));
    setTxt(GUITools::child(*this, "mcTotalLine"), I18n::tr("_POPUP_REWARDXP_TOTAL"));
    setTxt(GUITools::child(*this, "mcNotices"), "");
    auto& player = reward_->player();
    // The level before any XP is handed over; transferStep() compares against it to notice
    // level-ups.
    shownLevel_ = player.level();
    if (auto b = badge()) b->setLevelAndXp(player.level(), player.xpTotal());
    if (auto pulse = GUITools::childAs<platform::MovieClip>(*this, "mcCounterPulse")) pulse->gotoAndStop(1);
    init(std::nullopt, std::move(callback), nullptr, title, false);
    disableButtons();
    setTotal();
    // The first line shows at once; its pulse counts the base XP.
    revealLine(0);
    // The listener is kept in onFrame_, a member of this popup, so a strong pointer inside it
    // would make the popup own itself and never be freed.
    std::weak_ptr<PopupRewardXP> self = std::static_pointer_cast<PopupRewardXP>(sharedFromThis());
    onFrame_ = platform::makeListener([self](platform::Event&) {
        if (auto me = self.lock()) me->onFrame();
    });
    tools::ListenerMgr::gI().addListener(sharedFromThis(), platform::Event::ENTER_FRAME, onFrame_, group());
}

void PopupRewardXP::destroy() {
    choice_.reset();
    APopup::destroy();
}

void PopupRewardXP::revealLine(int index) {
    if (index < 0 || index >= static_cast<int>(lines_.size())) return;
    const std::string base = kLineClips[index];
    const auto& l = lines_[static_cast<std::size_t>(index)];
    setTxt(GUITools::child(*this, base), l.label);
    setTxt(GUITools::child(*this, base + "Value"), l.value);
    setTxt(GUITools::child(*this, base + "Xp"), l.xpText);
    for (const char* part : {"", "Value", "Xp"}) show(*this, base + part, true);
    // The count doubles as the index of the next line, which is how onFrame() uses it.
    linesShown_ = index + 1;
    startPulse(l.xp);
    waitFrames_ = LINE_PAUSE_FRAMES;
}

// Overwrites any XP still pending, so it may run only when no pulse is under way. A line worth 0
// XP still gets its pulse.
void PopupRewardXP::startPulse(std::int64_t xp) {
    pendingXp_ = xp;
    pulseFrame_ = 0;
}

// Advances the pulse by one frame and returns whether it is still running. With PULSE_FRAMES at 8,
// the XP joins the total on frame 4 and frame 8 ends the pulse with -1, the idle mark. Art with
// fewer frames stays on its last one until then.
bool PopupRewardXP::pulseStep() {
    if (pulseFrame_ < 0) return false;
    ++pulseFrame_;
    auto pulse = GUITools::childAs<platform::MovieClip>(*this, "mcCounterPulse");
    if (pulse) pulse->gotoAndStop(std::min(pulseFrame_, std::max(1, pulse->totalFrames())));
    if (pulseFrame_ == PULSE_FRAMES / 2) {
        shownXp_ += pendingXp_;
        pendingXp_ = 0;
        setTotal();
    }
    if (pulseFrame_ < PULSE_FRAMES) return true;
    pulseFrame_ = -1;
    if (pulse) pulse->gotoAndStop(1);
    return false;
}

void PopupRewardXP::setTotal() {
    setTxt(GUITools::child(*this, "mcTotalXp"), std::to_string(shownXp_) + " XP");
}

void PopupRewardXP::onFrame() {
    if (isDestroyed() || !reward_) return;
    switch (stage_) {
        case Stage::Counting:
            if (pulseStep()) return;
            // The pause starts in the same frame that ends the pulse. For a line revealed at frame
            // 0, the pulse ends at frame 8, the wait of 8 runs out at frame 15 and the next line
            // appears at frame 16.
            if (waitFrames_ > 0) {
                --waitFrames_;
                return;
            }
            if (linesShown_ < static_cast<int>(lines_.size())) {
                revealLine(linesShown_);
            } else if (!bonusShown_) {
                // A bonus taken before the popup opened is shown as taken.
                const int taken = categoryOfPercent(reward_->bonusPercent());
                // If the transfer has begun there is no choice left to offer, so even without a
                // bonus the popup goes straight to the bonus line.
                if (taken >= 0 || reward_->transferStarted())
                    onChosen(taken);
                else
                    openChooser();
            } else {
                stage_ = Stage::Transferring;
            }
            return;
        // Nothing advances by itself here; the chooser's callback leaves this stage through
        // onChosen().
        case Stage::Choosing:
            return;
        case Stage::Transferring:
            transferStep();
            return;
        case Stage::Saving:
            if (waitFrames_ > 0) {
                --waitFrames_;
                return;
            }
            // finish() is followed by another short wait before done() is looked at again, and it
            // is called again as long as done() stays false.
            if (!reward_->done()) {
                reward_->finish();
                waitFrames_ = SAVE_DELAY_FRAMES;
                return;
            }
            stage_ = Stage::Done;
            tools::ListenerMgr::gI().removeListener(sharedFromThis(), platform::Event::ENTER_FRAME, onFrame_,
                                                    group());
            enableButtons();
            return;
        case Stage::Done:
            return;
    }
}

void PopupRewardXP::openChooser() {
    // Set before the rest because onChosen() may run right below and put the stage back to
    // Counting; setting it afterwards would leave the popup stuck in Choosing.
    stage_ = Stage::Choosing;
    auto art = GUITools::childAs<platform::DisplayObjectContainer>(*this, chooserPath());
    if (!art) {
        // Without the chooser's art the popup carries on as if no bonus had been taken.
        onChosen(-1);
        return;
    }
    art->setVisible(true);
    setTxt(GUITools::child(*art, "mcTitle"), I18n::tr("_POPUP_REWARDXP_CHOOSE_BONUSXP"));
    std::weak_ptr<PopupRewardXP> self = std::static_pointer_cast<PopupRewardXP>(sharedFromThis());
    choice_ = std::make_unique<BonusXpChoice>(art, reward_, buy_, [self](int category) {
        if (auto me = self.lock()) me->onChosen(category);
    });
}

// Goes back to Counting so that the bonus line gets its pulse and pause; bonusShown_ then sends
// onFrame() on to the transfer. choice_ is not released here, as this can run from inside its own
// callback.
void PopupRewardXP::onChosen(int category) {
    bonusShown_ = true;
    onBonusChosen(category);
    stage_ = Stage::Counting;
    waitFrames_ = LINE_PAUSE_FRAMES;
}

void PopupRewardXP::onBonusChosen(int category) {
    show(*this, chooserPath(), false);
    showBonusLine(category);
}

void PopupRewardXP::showBonusLine(int category) {
    setTxt(GUITools::child(*this, "mcShopBonus"), I18n::tr("_POPUP_REWARDXP_BONUSXP"));
    std::int64_t bonus = 0;
    std::string factor = "x 1";
    // Once a bonus is taken, its line is the last of the reward's lines. In the other cases the
    // line reads "x 1", counts 0 XP and shows the empty tile.
    if (category >= 0 && reward_->bonusPercent() > 0 && !reward_->lines().empty()) {
        bonus = reward_->lines().back().xp;
        factor = reward_->lines().back().factor;
        setTxt(GUITools::child(*this, "mcShopBonusGfx.mcTile.mcLabel"), XPBonus::labelOf(category));
        if (auto get = GUITools::child(*this, "mcShopBonusGfx.mcTile.btnGet")) get->setVisible(false);
    }
    setTxt(GUITools::child(*this, "mcShopBonusXp"), factor);
    show(*this, "mcShopBonus", true);
    show(*this, "mcShopBonusXp", true);
    show(*this, bonus > 0 ? "mcShopBonusGfx" : "mcShopBonusGfxNone", true);
    startPulse(bonus);
}

void PopupRewardXP::transferStep() {
    auto& player = reward_->player();
    // The step comes before the level is read, so a level gained by it is told and shown on the
    // badge in the same frame.
    const bool more = reward_->transferOneStep();
    const int level = player.level();
    if (level > shownLevel_) tellLevelUps(shownLevel_, level);
    shownLevel_ = level;
    if (auto b = badge()) b->setLevelAndXp(level, player.xpTotal());
    if (!more) {
        stage_ = Stage::Saving;
        waitFrames_ = SAVE_DELAY_FRAMES;
    }
}

// One step may cross several levels: from 3 to 5 puts 5 in $X and 2 in $Y, and tells the spells
// unlocked at 4 and 5 but not at 3, which was told before. The hints are read by the same index as
// the unlock levels, so both tables must keep the same order.
void PopupRewardXP::tellLevelUps(int from, int to) {
    notices_.push_back(
        I18n::replaceFirst(I18n::replaceFirst(I18n::tr("_POPUP_REWARDXP_LEVELUP"), "$X", std::to_string(to)),
                           "$Y", std::to_string(to - from)));
    const auto& levels = lvld::APlayer::SPELL_UNLOCK_LEVELS;
    for (std::size_t i = 0; i < levels.size(); ++i)
        if (from < levels[i] && to >= levels[i])
            notices_.push_back(I18n::tr(lvld::APlayer::spellUnlockHints()[i].titleKey));
    // The text is rebuilt from all notices so far, so a later level-up adds to the earlier ones
    // instead of replacing them.
    std::string text;
    for (const auto& n : notices_) text += (text.empty() ? "" : "\n") + n;
    setTxt(GUITools::child(*this, "mcNotices"), text);
}

}  // namespace brast::gui

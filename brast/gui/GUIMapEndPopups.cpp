/*
 * Turns each popup request at the end of a map into a window and brings the window's answer back
 * to the request. A request is first recorded by the base class, then known by its index in the
 * popups list. Both a window's callback and answerOpen end in onAnswered, which runs the recorded
 * action at most once. The roads out record the call too, and go nowhere when there is no current
 * flow.
 */
#include "brast/gui/GUIMapEndPopups.hpp"

#include "brast/game/AppFlowMgr.hpp"
#include "brast/gui/GUIChooseBonusXP.hpp"
#include "brast/gui/GUIExampleDefense.hpp"
#include "brast/gui/PopupLostMap.hpp"
#include "brast/gui/PopupRewardXP.hpp"
#include "brast/gui/PopupRewardXPMulti.hpp"
#include "brast/gui/PopupYesNo.hpp"
#include "i18n/I18n.hpp"

namespace brast::gui {

GUIMapEndPopups::GUIMapEndPopups() : self_(std::make_shared<GUIMapEndPopups*>(this)) {}

// The handle goes first: an answer raised while the window is being dismissed then finds it empty
// and runs no action on an object half destroyed.
GUIMapEndPopups::~GUIMapEndPopups() {
    self_.reset();
    if (auto popup = shown_.lock(); popup && popup->isOpen()) popup->dismiss();
}

void GUIMapEndPopups::open(Popup popup) {
    // What the window needs is copied here, because popup is moved into the base class's record
    // below.
    const bool yesNo = popup.yesNo;
    const int held = popup.heldFrames;
    const std::string kind = popup.kind;
    const auto reward = popup.reward;
    const std::string textKey = !popup.text.empty() ? popup.text : yesNo ? RESTART_KEY : CONTINUE_KEY;
    std::optional<std::string> title;
    if (!popup.title.empty()) title = i18n::I18n::tr(popup.title);
    brast::game::MapEndPopups::open(std::move(popup));
    const std::size_t index = popups.size() - 1;
    std::weak_ptr<GUIMapEndPopups*> self = self_;
    // The callback keeps an index and not a reference, since the list may grow. Closing without a
    // choice counts as yes, so a plain notice still runs its action.
    APopup::Callback answered = [self, index](std::optional<bool> answer) {
        if (auto me = self.lock()) (*me)->onAnswered(index, answer.value_or(true));
    };

    std::shared_ptr<APopup> window;
    // REWARD_KIND ends in a space, so "PopupRewardXPMulti" fails that prefix test while
    // "PopupRewardXP 3" passes. A reward kind that comes without a reward falls through to the
    // text popup.
    if (reward && kind == MULTI_REWARD_KIND) {
        auto p = std::make_shared<PopupRewardXPMulti>();
        p->openMatchReward(reward, std::move(answered), buy_);
        window = p;
    } else if (reward && kind.rfind(REWARD_KIND, 0) == 0) {
        auto p = std::make_shared<PopupRewardXP>();
        p->open(reward, title.value_or(""), std::move(answered), buy_);
        window = p;
    } else if (reward && kind.rfind(SHORT_REWARD_KIND, 0) == 0) {
        auto p = std::make_shared<GUIChooseBonusXP>();
        p->openShort(reward, std::move(answered), buy_);
        window = p;
    } else {
        std::shared_ptr<PopupYesNo> p;
        if (kind == LOST_KIND)
            p = PopupLostMap::create(yesNo, matchInPlay_ && matchInPlay_());
        else
            p = PopupYesNo::create();
        if (!yesNo && kind != LOST_KIND) p->destroyYesNo();
        // A text made for the popup (the reward's lines) is shown as it is.
        p->init(i18n::I18n::tr(textKey, textKey), std::move(answered), nullptr, title);
        if (held > 0) p->disableButtons(held);
        window = p;
    }
    shown_ = window;
    shownIndex_ = index;
}

void GUIMapEndPopups::onAnswered(std::size_t index, bool yes) {
    if (index >= popups.size() || popups[index].answered) return;
    // Marked before the action runs, so a second answer to the same popup, even from inside the
    // action, is ignored.
    popups[index].answered = true;
    // The action may open the next popup (and grow the list): run a copy.
    auto action = popups[index].answer;
    if (action) action(yes);
}

bool GUIMapEndPopups::answerOpen(bool yes) {
    // Goes from the newest entry down past answered ones: with three entries and the last
    // answered, entry 1 gets the answer. The window is dismissed only if it belongs to that entry.
    for (std::size_t k = popups.size(); k-- > 0;) {
        if (popups[k].answered) continue;
        if (auto window = shown_.lock(); window && shownIndex_ == k && window->isOpen()) window->dismiss();
        onAnswered(k, yes);
        return true;
    }
    return false;
}

std::shared_ptr<APopup> GUIMapEndPopups::shown() const {
    auto window = shown_.lock();
    return window && window->isOpen() ? window : nullptr;
}

void GUIMapEndPopups::showNotice(const std::string& textKey) {
    brast::game::MapEndPopups::showNotice(textKey);
    PopupYesNo::notice(i18n::I18n::tr(textKey));
}

void GUIMapEndPopups::showExampleDefense(int waveNumber) {
    brast::game::MapEndPopups::showExampleDefense(waveNumber);
    GUIExampleDefense::showOnMap(waveNumber);
}

void GUIMapEndPopups::gotoLootWheel(int mapLevel) {
    brast::game::MapEndPopups::gotoLootWheel(mapLevel);
    if (auto* flow = brast::game::AppFlowMgr::getCurrent()) flow->gotoLootCasino(mapLevel);
}

void GUIMapEndPopups::gotoMainMenu() {
    brast::game::MapEndPopups::gotoMainMenu();
    if (auto* flow = brast::game::AppFlowMgr::getCurrent()) flow->gotoMainMenu(true);
}

void GUIMapEndPopups::gotoMultiLobby() {
    brast::game::MapEndPopups::gotoMultiLobby();
    if (auto* flow = brast::game::AppFlowMgr::getCurrent()) flow->gotoMultiMenu(true);
}

}  // namespace brast::gui

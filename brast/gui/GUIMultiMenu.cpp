/*
 * Runs the online lobby, from the first contact with the server to the start of a match. Callbacks
 * carry control from init through onConnected, loginPlayer and onPlayerConnected to enableLobby,
 * which opens the buttons; from there launchChooseOptions, startFindMatch and onSearchEnded lead
 * to onGameStarted. Player, options and match client are kept in the session, which the screen
 * only refers to, while the wait popup, the chat panel and the listeners are let go in destroy.
 * Answers may arrive after the screen has closed, so callbacks test a weak pointer or the alive_
 * token before they touch it.
 */
#include "brast/gui/GUIMultiMenu.hpp"

#include <cmath>

#include "brast/equip/EquipMgr.hpp"
#include "brast/game/HumanPlayer.hpp"
#include "brast/gui/GUITools.hpp"
#include "brast/gui/MultiChooseOptions.hpp"
#include "brast/gui/MultiGuiTools.hpp"
#include "brast/gui/PopupError.hpp"
#include "brast/gui/PopupMultiFriendName.hpp"
#include "brast/gui/PopupMultiRegister.hpp"
#include "brast/gui/PopupWait.hpp"
#include "brast/gui/PopupYesNo.hpp"
#include "brast/gui/chat/ChatInput.hpp"
#include "brast/gui/chat/ChatPanelB.hpp"
#include "brast/gui/chat/Chat_ListPlayers.hpp"
#include "brast/multiplayer/OnlineSession.hpp"
#include "brast/multiplayer/RowFields.hpp"
#include "db/SlotPlayer.hpp"
#include "i18n/I18n.hpp"
#include "net/ServerResult.hpp"
#include "platform/display/SimpleButton.hpp"
#include "platform/events/MouseEvent.hpp"
#include "tools/Assert.hpp"
#include "tools/BitmapTools.hpp"
#include "tools/ListenerMgr.hpp"
#include "tools/Tools.hpp"
#include "tools/query/RasterBitmap.hpp"
#include "utils/Rounding.hpp"

namespace brast::gui {

using i18n::I18n;
using multiplayer::MatchClient;

GUIMultiMenu::GUIMultiMenu(multiplayer::OnlineSession& session, Host host)
    : AGUIScreen(SYMBOL), session_(session), host_(std::move(host)) {}

GUIMultiMenu::~GUIMultiMenu() = default;

// init cannot be part of the constructor: it calls sharedFromThis, which needs the shared_ptr made
// here.
std::shared_ptr<GUIMultiMenu> GUIMultiMenu::launch(
    multiplayer::OnlineSession& session, Host host,
    std::shared_ptr<platform::DisplayObjectContainer> container) {
    auto lobby = std::make_shared<GUIMultiMenu>(session, std::move(host));
    lobby->open(std::move(container));
    lobby->init();
    return lobby;
}

// Binds a click on a child, given by name or dotted path, and does nothing if the art lacks it.
// The locked pointer keeps the screen alive until act returns, even when act destroys the screen,
// as Back does. All these listeners share TAG, so destroy can drop them together.
void GUIMultiMenu::listenClick(const std::string& child, std::function<void(GUIMultiMenu&)> act) {
    auto target = GUITools::child(*this, child);
    if (!target) return;
    std::weak_ptr<GUIMultiMenu> w = std::static_pointer_cast<GUIMultiMenu>(sharedFromThis());
    auto l = platform::makeListener([w, act = std::move(act)](platform::Event&) {
        if (auto p = w.lock(); p && !p->isDestroyed()) act(*p);
    });
    tools::ListenerMgr::gI().addListenerReplace(target, platform::MouseEvent::CLICK, l, TAG);
    listeners_.push_back(std::move(l));
}

std::optional<std::string> GUIMultiMenu::accountName() const {
    const db::SlotPlayer* p = host_.player;
    // A missing name or password, an empty name and the literal text "null" all count as no
    // account, which sends onConnected to the register popup.
    if (!p || !p->name || !p->pwd || *p->name == "null" || p->name->empty()) return std::nullopt;
    return p->name;
}

bool GUIMultiMenu::slotHasAccount() const {
    return accountName().has_value();
}

void GUIMultiMenu::init() {
    // 1. The banner takes no pointer input.
    if (auto welcome = GUITools::child(*this, "mcWelcome")) tools::Tools::disableMouseTree(*welcome);
    // 2. Wide screens lift the lower part and, less, the banner and the figures.
    if (const double lift = GUITools::wideScreenLift(WIDE_RATIO); lift > 0) {
        for (const char* name : {"mcBottom", "btnQuickGame", "btnPlayWithFriend", "btnRanking", "btnHistory"})
            if (auto o = GUITools::child(*this, name)) o->setY(utils::Rounding::round(o->y() - lift));
        // With a lift of 50 the lower part moves up by 50 and these two by 30, each resulting
        // position being rounded.
        for (const char* name : {"mcWelcome", "mcStats"})
            if (auto o = GUITools::child(*this, name)) o->setY(utils::Rounding::round(o->y() - 0.6 * lift));
    }
    // 3. The chat panel.
    chat_ = std::make_shared<chat::ChatPanelB>(session_, I18n::tr("_MULTI_CHAT_WHISPER", "whispers"),
                                               I18n::tr("_MULTI_CHAT_TO_WHISPER", "To"));
    chat_->setName("mcChat");
    addChild(chat_);
    chat_->init();
    std::weak_ptr<GUIMultiMenu> w = std::static_pointer_cast<GUIMultiMenu>(sharedFromThis());
    // The player list expands up to below the banner, once more the banner's height under it.
    if (const auto& players = chat_->players()) {
        // The function is stored in the list itself, so a strong pointer to the list would keep it
        // alive for good.
        std::weak_ptr<chat::AChatLines> list = players;
        players->expandTop = [w, list]() -> std::optional<double> {
            auto screen = w.lock();
            auto l = list.lock();
            auto banner = screen ? GUITools::child(*screen, "mcWelcome") : nullptr;
            // Without a parent there is no coordinate space to measure the banner in, so no limit
            // is given.
            if (!l || !banner || !l->parent()) return std::nullopt;
            const auto b = banner->getBounds(l->parent());
            // A banner at y 10 with a height of 40 gives 90: its lower edge at 50 and another 40
            // below.
            return b.y + 2 * b.height;
        };
    }
    if (auto input = chat_->input())
        input->onSendError = [w](const std::string& error) {
            if (auto p = w.lock(); p && !p->isDestroyed()) p->showError(error, nullptr, false);
        };
    // 4. Labels, the buttons' looks as bitmaps; Back works at once, the others after the login.
    const std::pair<const char*, std::string> labels[] = {
        {"btnQuickGame", I18n::tr("_MULTI_QUICK_GAME", "Quick game")},
        {"btnPlayWithFriend", I18n::tr("_MULTI_PLAY_WITH_FRIEND", "Play with a friend")},
        {"btnRanking", I18n::tr("_MULTI_RANKING", "Ranking")},
        {"btnHistory", I18n::tr("_MULTI_MATCHES_HISTORY", "Matches")},
        {"mcBtnBack.btn", I18n::tr("_BACK", "Back")}};
    for (const auto& [name, text] : labels)
        if (auto b = GUITools::childAs<platform::SimpleButton>(*this, name)) {
            GUITools::labelButton(*b, text);
            tools::BitmapTools::rasterizeButton(*b, true, false);
        }
    listenClick("mcBtnBack.btn", [](GUIMultiMenu& m) { m.goBack(); });
    // 5. The wait overlay over everything while connecting.
    // An overlay of its own: the start-up's busy overlay may still be up and goes away on its own.
    wait_ = std::make_shared<PopupWait>();
    wait_->init(I18n::tr("_MULTI_CONNECTSERVER", "Connecting to the server..."));
    wait_->setShown(true);
    wait_->changeTitle(I18n::tr("_MULTI_CONNECTSERVER", "Connecting to the server..."));
    // Both stay hidden until showWelcome has a name to show.
    for (const char* name : {"mcWelcome", "mcStats"})
        if (auto o = GUITools::child(*this, name)) o->setVisible(false);
    // 6. The version test.
    std::weak_ptr<bool> alive = alive_;
    // The lambda holds a bare this, so the token is tested first: once it has expired, even
    // isDestroyed may not be called. The second test covers a screen that was destroyed but is
    // still held by someone.
    session_.connection().testGameVersion([this, alive](bool ok, const std::string& message) {
        if (!alive.expired() && !isDestroyed()) onConnected(ok, message);
    });
}

// The version test has answered. A failure shows the message and goes back when it is closed;
// otherwise the slot's account decides between registering and logging in.
void GUIMultiMenu::onConnected(bool ok, const std::string& message) {
    if (!ok)
        return showError(
            message, [this] { goBack(); }, false);
    showWelcome();
    if (!slotHasAccount()) {
        if (wait_) wait_->setShown(false);
        auto popup = std::make_shared<PopupMultiRegister>(session_.gateway(), host_.player, host_.deviceId);
        std::weak_ptr<bool> alive = alive_;
        popup->open(
            I18n::tr("_MULTI_REGISTER_WARNING"),
            [this, alive](bool made) {
                if (!alive.expired() && !isDestroyed()) onRegistered(made);
            },
            I18n::tr("_MULTI_REGISTER_TITLE"));
        return;
    }
    loginPlayer();
}

// Without an account there is no login and the lobby's buttons would stay shut, so a registration
// that was not completed leads back. After a completed one the banner is drawn again, as the slot
// may now have a name.
void GUIMultiMenu::onRegistered(bool ok) {
    if (!ok) return goBack();
    showWelcome();
    loginPlayer();
}

void GUIMultiMenu::loginPlayer() {
    if (wait_) wait_->changeTitle(I18n::tr("_MULTI_CHECKACCOUNT", "Checking your account..."));
    auto* p = host_.player;
    const db::SlotPlayer* slot = p;
    // With no slot the login is sent with level 1, item level 0 and empty strings for name and
    // password.
    const int level = p ? static_cast<int>(p->level()) : 1;
    // The total is rounded to a whole number, so 12.6 is sent as 13.
    const double items = p && p->equipment() ? std::round(p->equipment()->totalItemLevel()) : 0;
    std::weak_ptr<bool> alive = alive_;
    session_.connection().connectPlayer(
        [this, alive](bool ok, const std::string& message) {
            if (!alive.expired() && !isDestroyed()) onPlayerConnected(ok, message);
        },
        slot && slot->name ? *slot->name : std::string(), slot && slot->pwd ? *slot->pwd : std::string(),
        level, items);
}

void GUIMultiMenu::onPlayerConnected(bool ok, const std::string& message) {
    if (wait_) wait_->setShown(false);
    if (!ok)
        return showError(
            message, [this] { goBack(); }, false);
    // The session must have its player before enableLobby runs, because showWelcome prefers that
    // record to the slot's name.
    session_.takePlayerFromLogin();
    // The match calls run on the login's periods.
    session_.dropMatchClient();
    enableLobby();
}

void GUIMultiMenu::enableLobby() {
    // Set before showWelcome, which turns the banner into a bitmap only when the lobby is enabled.
    // The friend and quick game roads test the same flag.
    enabled_ = true;
    showWelcome();
    // The ping belongs to the session, so its handler holds the panel weakly and ignores replies
    // once the panel has gone.
    std::weak_ptr<chat::ChatPanelB> panel = chat_;
    session_.startMenuPing([panel](const nlohmann::json& reply) {
        if (auto c = panel.lock()) c->onPingReply(reply);
    });
    listenClick("btnQuickGame", [](GUIMultiMenu& m) { m.launchChooseOptions(""); });
    listenClick("btnPlayWithFriend", [](GUIMultiMenu& m) { m.askFriendName(); });
    listenClick("btnRanking", [](GUIMultiMenu& m) {
        // The road is copied out first and followed only after destroy, so the lobby's ping and
        // listeners have stopped before the next screen opens. The history button does the same.
        auto road = m.host_.ranking;
        m.destroy();
        if (road) road();
    });
    listenClick("btnHistory", [](GUIMultiMenu& m) {
        auto road = m.host_.history;
        m.destroy();
        if (road) road();
    });
}

// Draws the banner and the figures for the best name known: the session's player once logged in,
// before that the slot's account. With neither, both are hidden. It is called again at each stage,
// so it also has to make visible what an earlier call hid.
void GUIMultiMenu::showWelcome() {
    const auto name = session_.loggedIn() && session_.player()
                          ? std::optional<std::string>(session_.player()->name)
                          : accountName();
    welcome_ = I18n::replaceFirst(I18n::tr("_MULTI_WELCOME_PLAYER", "Welcome $X!"), "$X", name.value_or(""));
    auto banner = GUITools::childAs<platform::DisplayObjectContainer>(*this, "mcWelcome");
    auto stats = GUITools::child(*this, "mcStats");
    if (!name) {
        if (banner) banner->setVisible(false);
        if (stats) stats->setVisible(false);
        return;
    }
    if (stats) {
        stats->setVisible(true);
        // Before the login there is no player record, and fillStats is handed null.
        MultiGuiTools::fillStats(*stats, session_.player() ? &*session_.player() : nullptr, true);
    }
    if (banner) {
        banner->setVisible(true);
        if (auto tf = GUITools::txt(GUITools::child(*banner, "txt"))) tf->setText(welcome_);
        // Once logged in the banner no longer changes: one bitmap.
        if (enabled_ && GUITools::child(*banner, "txt"))
            tools::query::RasterBitmap::flatten(*banner, true, true);
    }
}

void GUIMultiMenu::askFriendName() {
    // No second search can be prepared while one is running or before the login is done.
    if (!enabled_ || searching_) return;
    auto popup = std::make_shared<PopupMultiFriendName>(session_.lastFriendName);
    std::weak_ptr<GUIMultiMenu> w = std::static_pointer_cast<GUIMultiMenu>(sharedFromThis());
    const std::string own = session_.player() ? session_.player()->name : std::string();
    popup->open(
        I18n::replaceFirst(I18n::tr("_MULTI_WITHFRIEND_WARNING"), "$X", own),
        [w](const std::string& name) {
            if (auto p = w.lock(); p && !p->isDestroyed()) p->launchChooseOptions(name);
        },
        I18n::tr("_MULTI_WITHFRIEND_TITLE"));
}

// Both ways into a match meet here: the quick game passes an empty name, the friend popup the name
// typed. The name waits in pendingFriendName_ while the options popup is open and is read by
// startFindMatch.
void GUIMultiMenu::launchChooseOptions(const std::string& friendName) {
    if (!enabled_ || searching_) return;
    pendingFriendName_ = friendName;
    auto popup = std::make_shared<MultiChooseOptions>();
    const auto& o = session_.options;
    popup->setOptions(o.visible, o.speedX2, o.quickGame);
    std::weak_ptr<GUIMultiMenu> w = std::static_pointer_cast<GUIMultiMenu>(sharedFromThis());
    popup->open(
        [w](bool play, bool visible, bool speedX2, bool quickGame) {
            if (auto p = w.lock(); p && !p->isDestroyed())
                p->onOptionsChosen(play, visible, speedX2, quickGame);
        },
        I18n::tr("_MULTI_OPTIONS_TITLE"));
}

void GUIMultiMenu::onOptionsChosen(bool play, bool visible, bool speedX2, bool quickGame) {
    // The choice is stored even when the player does not go on to play, so the next options popup
    // opens with it.
    session_.options = {visible, speedX2, quickGame};
    if (play) startFindMatch();
}

// Starts the search with the stored options and name. The client's callbacks are set before
// findMatch so that none of its reports is missed, and searching_ is raised before it because
// onSearchEnded ignores a result while the flag is down.
void GUIMultiMenu::startFindMatch() {
    if (searching_) return;
    searching_ = true;
    if (wait_) {
        wait_->setShown(true, true);
        wait_->changeTitle(
            pendingFriendName_.empty()
                ? I18n::tr("_MULTI_FINDING_MATCH", "Looking for an opponent...")
                : I18n::replaceFirst(I18n::tr("_MULTI_FINDING_MATCHWITH"), "$X", pendingFriendName_));
    }
    auto& client = session_.matchClient();
    std::weak_ptr<bool> alive = alive_;
    client.onSearchInserted = [this, alive] {
        if (alive.expired() || isDestroyed() || !wait_) return;
        wait_->setShown(true, true);
        // Cancelling is offered only from here on, once the client reports the search as inserted.
        wait_->setCancelCallback([this, alive] {
            if (!alive.expired() && !isDestroyed()) cancelSearch();
        });
    };
    client.onSearchProgress = [this, alive](const nlohmann::json& reply) {
        if (alive.expired() || isDestroyed() || !wait_) return;
        // A reply that yields no progress text leaves the message as it was.
        if (auto text = MultiGuiTools::searchProgress(reply)) wait_->changeMsgOnly(*text, true);
    };
    const auto& o = session_.options;
    client.findMatch(pendingFriendName_, o.visible, o.speedX2, o.quickGame,
                     [this, alive](const std::optional<MatchClient::Found>& found, const std::string& error) {
                         if (!alive.expired() && !isDestroyed()) onSearchEnded(found, error);
                     });
    GUITools::playSound("_clickbtn");
}

void GUIMultiMenu::cancelSearch() {
    if (!searching_) return;
    // Lowered before the client is told, so an end reported during or after the cancel is ignored
    // by onSearchEnded.
    searching_ = false;
    if (wait_) wait_->setShown(false);
    // The poll under way is dropped with its request.
    session_.matchClient().cancelSearch();
}

// Takes the result of a search that is still wanted; after a cancel the flag is down and nothing
// happens. A found match goes on to onGameStarted, anything else shows the error and leaves the
// lobby open for another try.
void GUIMultiMenu::onSearchEnded(const std::optional<MatchClient::Found>& found, const std::string& error) {
    if (!searching_) return;
    searching_ = false;
    if (wait_) wait_->setShown(false);
    if (found) return onGameStarted(*found);
    // The client's text already carries the try-again line where the search asks for one.
    const auto errnb = session_.matchClient().searchErrnb();
    showError(error, nullptr, false);
    // Only this error number has the player's figures fetched again; after the others they stay as
    // shown.
    if (errnb && *errnb == 120) refreshStats();
}

// Lists the options in which the match differs from what was asked, one line each. Asked for
// visible and double speed and given only visible, it returns a single line for
// _MULTI_OPTIONS_SPEEDX2; when all three agree the result is empty and no notice is shown.
std::string GUIMultiMenu::forcedOptions(const multiplayer::MatchRecord& match, bool visible, bool speedX2,
                                        bool quickGame) {
    std::string lines;
    const std::tuple<bool, bool, const char*> rows[] = {
        {match.modeVisible, visible, "_MULTI_OPTIONS_VISIBLE"},
        {match.modeSpeedX2, speedX2, "_MULTI_OPTIONS_SPEEDX2"},
        {match.modeQuickGame, quickGame, "_MULTI_OPTIONS_QUICKGAME"}};
    for (const auto& [inMatch, asked, key] : rows) {
        if (inMatch == asked) continue;
        // The server only turns off what was asked for.
        if (inMatch && !asked)
            tools::Assert::raise(std::string("GUIMultiMenu an option turned on: ") + key, 2);
        lines += "- " + I18n::tr(key) + "\n";
    }
    return lines;
}

// Hands the match over to the host. The notices are opened first, as they need the session's
// options to compare with the match; then the lobby is destroyed, which stops its ping, and only
// after that does the match start.
void GUIMultiMenu::onGameStarted(const MatchClient::Found& found) {
    if (wait_) wait_->setShown(false);
    PopupYesNo::notice(I18n::tr("_MULTI_START_INFO"));
    const auto& o = session_.options;
    const std::string forced = forcedOptions(found.match, o.visible, o.speedX2, o.quickGame);
    if (!forced.empty()) PopupYesNo::notice(I18n::tr("_MULTI_OPTIONS_FORCED") + "\n\n" + forced);
    auto start = host_.startMatch;
    // destroy may release the last outside owner of the screen, so this pointer keeps it alive
    // until the function returns.
    auto keep = sharedFromThis();
    destroy();
    if (start) start(found);
}

// Fetches the player's record anew and redraws the figures; the banner is left alone, as it may
// already be a bitmap.
void GUIMultiMenu::refreshStats() {
    std::weak_ptr<bool> alive = alive_;
    session_.gateway()->call("Joueur_getStats", [this, alive](const nlohmann::json& reply) {
        if (alive.expired() || isDestroyed()) return;
        if (!net::ServerResult::isSuccess(reply))
            return showError(net::ServerResult::errorText(reply, STATS_FAILED), nullptr);
        // A reply that reports success but carries no joueur object is treated as an error too,
        // with a code of its own, before anything is read from it.
        if (!reply.contains("joueur") || !reply["joueur"].is_object())
            return showError(net::ServerResult::errorText(nlohmann::json{{"success", true}}, STATS_NO_PLAYER),
                             nullptr);
        // The session's record is replaced first, since fillStats reads the figures from there.
        session_.setPlayer(multiplayer::PlayerRecord(reply["joueur"]));
        if (auto stats = GUITools::child(*this, "mcStats"))
            MultiGuiTools::fillStats(*stats, &*session_.player(), false);
    });
}

// Hides the wait popup and shows the message, with the try-again line added if askRetry is set.
// onClosed runs whatever the popup's answer was, but not once the screen object is gone; null
// means that closing the popup has no further effect.
void GUIMultiMenu::showError(const std::string& message, std::function<void()> onClosed, bool askRetry) {
    if (wait_) wait_->setShown(false);
    auto popup = PopupError::create();
    std::string text = message;
    if (askRetry) text += "\n" + I18n::tr("_MULTI_PLEASETRYAGAIN");
    std::weak_ptr<bool> alive = alive_;
    popup->init(text, [alive, onClosed](std::optional<bool>) {
        if (!alive.expired() && onClosed) onClosed();
    });
}

// The road is copied and the screen kept alive, because destroy may drop its last owner; the next
// screen opens only after the lobby is closed.
void GUIMultiMenu::goBack() {
    auto road = host_.back;
    auto keep = sharedFromThis();
    destroy();
    if (road) road();
}

// Returns at once on a screen already destroyed, so several roads may lead here. A running search
// is cancelled first, while the wait popup is still there to hide. The ping and the listeners stop
// before the chat panel goes, and the base class closes the screen last.
void GUIMultiMenu::destroy() {
    if (isDestroyed()) return;
    if (searching_) cancelSearch();
    session_.stopPing();
    tools::ListenerMgr::gI().destroyGroup(TAG);
    listeners_.clear();
    if (wait_) wait_->destroy();
    wait_.reset();
    if (chat_) chat_->destroy();
    chat_.reset();
    AGUIScreen::destroy();
}

}  // namespace brast::gui

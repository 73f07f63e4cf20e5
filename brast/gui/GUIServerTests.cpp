/*
 * Drives the server test screen from four numbered buttons and a close button. init() wires the
 * clicks, press() routes them, and the first accepted press is button 0, which opens the
 * connection and relabels the buttons. After that the same buttons send gateway calls or start
 * simulated players, which the screen owns until the next load test or its teardown. Buttons are
 * looked up by name each time, and one that the art lacks is skipped.
 */
#include "brast/gui/GUIServerTests.hpp"

#include "brast/gui/GUITools.hpp"
#include "brast/gui/PopupError.hpp"
#include "brast/multiplayer/MultiLoadTestPlayer.hpp"
#include "brast/multiplayer/OnlineSession.hpp"
#include "i18n/I18n.hpp"
#include "platform/display/SimpleButton.hpp"
#include "platform/events/MouseEvent.hpp"
#include "tools/GameConfig.hpp"
#include "tools/ListenerMgr.hpp"

namespace brast::gui {

using multiplayer::MultiLoadTestPlayer;

GUIServerTests::GUIServerTests(multiplayer::OnlineSession& session,
                               std::function<std::shared_ptr<net::AGatewayClient>()> makeGateway,
                               std::function<void()> close)
    : AGUIScreen(SYMBOL), session_(session), makeGateway_(std::move(makeGateway)), close_(std::move(close)) {}

GUIServerTests::~GUIServerTests() = default;

void GUIServerTests::setLabel(int button, const std::string& text) {
    if (auto b = GUITools::childAs<platform::SimpleButton>(*this, "btnTest" + std::to_string(button)))
        GUITools::labelButton(*b, text);
}

// Reads the text back from the button's up state, and gives an empty string when the button, that
// state or its field is missing.
std::string GUIServerTests::label(int button) const {
    auto b = GUITools::childAs<platform::SimpleButton>(*this, "btnTest" + std::to_string(button));
    if (!b || !b->upState()) return {};
    auto tf = GUITools::txt(b->upState());
    return tf ? tf->text() : std::string();
}

void GUIServerTests::init() {
    // The two database buttons stay hidden until connect() shows them.
    for (int i : {1, 2})
        if (auto b = GUITools::child(*this, "btnTest" + std::to_string(i))) b->setVisible(false);
    setLabel(0, "connexion");
    if (auto b = GUITools::childAs<platform::SimpleButton>(*this, "btnClose"))
        GUITools::labelButton(*b, "close");
    // The click listeners hold the screen weakly, so they neither keep it alive nor act on it once
    // it is destroyed. The cast needs the screen to be owned by a shared_ptr already, so init()
    // can't run from the constructor.
    std::weak_ptr<GUIServerTests> w = std::static_pointer_cast<GUIServerTests>(sharedFromThis());
    auto listen = [&](const std::string& name, std::function<void(GUIServerTests&)> act) {
        auto target = GUITools::child(*this, name);
        if (!target) return;
        auto l = platform::makeListener([w, act](platform::Event&) {
            if (auto p = w.lock(); p && !p->isDestroyed()) act(*p);
        });
        tools::ListenerMgr::gI().addListenerReplace(target, platform::MouseEvent::CLICK, l, TAG);
        listeners_.push_back(std::move(l));
    };
    for (int i = 0; i < 4; ++i) listen("btnTest" + std::to_string(i), [i](GUIServerTests& s) { s.press(i); });
    listen("btnClose", [](GUIServerTests& s) { s.closeScreen(); });
}

void GUIServerTests::press(int button) {
    // Until connected, button 0 is the only one that acts, and its press only connects. The
    // version test needs a second press.
    if (!connected_) {
        if (button == 0) connect();
        return;
    }
    auto& gateway = *session_.gateway();
    switch (button) {
        case 0:
            session_.connection().testGameVersion(nullptr);
            break;
        case 1:
            gateway.execute("Test_mytestdbselect");
            break;
        case 2:
            bulkInsert();
            break;
        case 3:
            runLoadTest();
            break;
        default:
            break;
    }
}

void GUIServerTests::connect() {
    // The returned connection isn't used here; the call is made for what it does in the session.
    session_.connection();
    connected_ = true;
    for (int i : {1, 2})
        if (auto b = GUITools::child(*this, "btnTest" + std::to_string(i))) b->setVisible(true);
    setLabel(0, "test php simple");
    setLabel(1, "test php db select");
    setLabel(2, "db insert 100 players");
    setLabel(3, "test charge");
}

// Sends one request per account, named with the prefix and a number from 0 to BULK_ACCOUNTS - 1.
// runLoadTest() builds its names the same way from 0 and reads the same password setting, so the
// simulated players log in with accounts inserted here.
void GUIServerTests::bulkInsert() {
    const std::string password = tools::GameConfig::getString(PASSWORD_SETTING);
    for (int i = 0; i < BULK_ACCOUNTS; ++i)
        session_.gateway()->execute(
            "Test_mytestdbinsert",
            nlohmann::json::array({MultiLoadTestPlayer::NAME_PREFIX + std::to_string(i), password}));
}

// One player in any state but Failed counts as a running test. With no players, or with all of
// them failed, a new test may start.
bool GUIServerTests::loadTestRunning() const {
    for (const auto& p : players_)
        if (p->state() != MultiLoadTestPlayer::State::Failed) return true;
    return false;
}

void GUIServerTests::runLoadTest() {
    // One load test at a time: a press while its players run does nothing.
    if (loadTestRunning()) return;
    players_.clear();
    const std::string password = tools::GameConfig::getString(PASSWORD_SETTING);
    // The failure callback watches this token instead of the screen: alive_ goes away with the
    // screen object, and a late failure then opens no popup.
    std::weak_ptr<bool> alive = alive_;
    for (int i = 0; i < MultiLoadTestPlayer::NB_PLAYERS; ++i) {
        // Without a gateway factory the simulated players all share the session's own gateway.
        auto player = std::make_unique<MultiLoadTestPlayer>(
            makeGateway_ ? makeGateway_() : session_.gateway(), session_.gameVersion(), session_.frames());
        const std::string name = MultiLoadTestPlayer::NAME_PREFIX + std::to_string(i);
        player->onFailed = [alive, name](const std::string& text) {
            if (alive.expired()) return;
            PopupError::create()->init("joueur " + name + " " + text + "\n" +
                                       i18n::I18n::tr("_MULTI_PLEASETRYAGAIN"));
        };
        // onFailed is set before init(), so a failure during the login start is already reported.
        player->init(name, password);
        players_.push_back(std::move(player));
    }
}

// The callback is copied and the screen held by a shared pointer first, because destroy() may drop
// the last other owner. The callback then runs after the teardown.
void GUIServerTests::closeScreen() {
    auto road = close_;
    auto keep = sharedFromThis();
    destroy();
    if (road) road();
}

void GUIServerTests::destroy() {
    // A second call does nothing, so closing and an outside teardown can both reach this.
    if (isDestroyed()) return;
    tools::ListenerMgr::gI().destroyGroup(TAG);
    listeners_.clear();
    players_.clear();
    AGUIScreen::destroy();
}

}  // namespace brast::gui

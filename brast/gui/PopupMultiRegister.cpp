/*
 * Gets a name and password registered with the server and writes the accepted pair into the save
 * slot. open() shows the popup and keeps the caller's answer; a press on Create goes through
 * keepsOpenOn() to pressCreate(), which checks the typed texts with refusal() and hands them to
 * send(). The reply comes back later in onReply(), which either stores the account, closes the
 * popup and answers true, or shows the error and leaves the popup ready for another try. sending_
 * covers the time between request and reply, and login_ and pwd_ hold the pair that was sent.
 */
#include "brast/gui/PopupMultiRegister.hpp"

#include <cmath>

#include "brast/game/HumanPlayer.hpp"
#include "brast/gui/GUITools.hpp"
#include "brast/gui/PopupWait.hpp"
#include "brast/multiplayer/AccountRules.hpp"
#include "db/GlobalSQLData.hpp"
#include "i18n/I18n.hpp"
#include "net/AGatewayClient.hpp"
#include "net/ServerResult.hpp"
#include "platform/runtime/Random.hpp"
#include "platform/runtime/Runtime.hpp"
#include "platform/text/TextField.hpp"
#include "tools/GameConfig.hpp"
#include "tools/system/ScreenInfo.hpp"
#include "utils/Rounding.hpp"

namespace brast::gui {

using i18n::I18n;
using multiplayer::AccountRules;

namespace {

std::shared_ptr<platform::TextField> input(const platform::DisplayObject& popup, const char* name) {
    return GUITools::txt(GUITools::child(popup, name));
}

void setLabel(const platform::DisplayObject& popup, const char* name, const std::string& text) {
    if (auto tf = GUITools::txt(GUITools::child(popup, name))) tf->setText(text);
}

// The password label shrinks a point at a time, down to 4 points, until it fits its field.
void shrinkToFit(const std::shared_ptr<platform::TextField>& tf) {
    if (!tf) return;
    auto format = tf->getTextFormat();
    double size = format.size.value_or(12);
    const double y0 = tf->y();
    int steps = 0;
    while (tf->textWidth() > tf->width() && size > 4) {
        size -= 1;
        ++steps;
        format.size = size;
        tf->setTextFormat(format);
    }
    // Each point taken off moves the label down by 0.7, to make up for the smaller letters: two
    // steps from y = 100 give 101.4 before rounding.
    tf->setY(utils::Rounding::round(y0 + 0.7 * steps));
}

}  // namespace

void PopupMultiRegister::prepareInput(const platform::DisplayObject& popup, const char* name, bool password) {
    auto tf = input(popup, name);
    if (!tf) return;
    tf->setType("input");
    tf->setText("");
    tf->setDisplayAsPassword(password);
    tf->setRestrict(AccountRules::restrictPattern());
    // The field takes five characters more than the rule allows, so a text that is slightly too
    // long stays as typed and reaches refusal(), which explains the limit, instead of being cut
    // without a word.
    tf->setMaxChars(static_cast<int>(password ? AccountRules::MAX_PASSWORD : AccountRules::MAX_NAME) + 5);
}

PopupMultiRegister::PopupMultiRegister(std::shared_ptr<net::AGatewayClient> gateway,
                                       game::HumanPlayer* player, std::string deviceId)
    : APopup(SYMBOL), gateway_(std::move(gateway)), player_(player), deviceId_(std::move(deviceId)) {}

PopupMultiRegister::~PopupMultiRegister() = default;

// Both length refusals put the minimum in $X and the maximum in $Y, so one text serves for too
// short and too long. An unacceptable name and a bad character leave the switch and share the last
// text.
std::optional<std::string> PopupMultiRegister::refusal(const std::string& name, const std::string& password) {
    switch (AccountRules::check(name, password)) {
        case AccountRules::Refusal::None:
            return std::nullopt;
        case AccountRules::Refusal::NameLength:
            return I18n::replaceFirst(I18n::replaceFirst(I18n::tr("_MULTI_REGISTER_NAME_TOOSHORT"), "$X",
                                                         std::to_string(AccountRules::MIN_NAME)),
                                      "$Y", std::to_string(AccountRules::MAX_NAME));
        case AccountRules::Refusal::PasswordLength:
            return I18n::replaceFirst(I18n::replaceFirst(I18n::tr("_MULTI_REGISTER_PWD_TOOSHORT"), "$X",
                                                         std::to_string(AccountRules::MIN_PASSWORD)),
                                      "$Y", std::to_string(AccountRules::MAX_PASSWORD));
        case AccountRules::Refusal::NameUnacceptable:
        case AccountRules::Refusal::BadCharacter:
            break;
    }
    return I18n::tr("_MULTI_REGISTER_NAME_UNACCEPTABLE");
}

void PopupMultiRegister::open(const std::string& text, std::function<void(bool)> answer,
                              const std::optional<std::string>& title) {
    answer_ = std::move(answer);
    changeButtonsText_beforeInit(I18n::tr("_CREATE__", "Create!"), I18n::tr("_CANCEL", "Cancel"), false);
    std::weak_ptr<bool> alive = alive_;
    auto self = std::static_pointer_cast<PopupMultiRegister>(sharedFromThis());
    // The callback compares an optional with false, which matches an explicit No but not an empty
    // value; a close without a choice therefore gives no answer here.
    init(
        text,
        [self](std::optional<bool> yes) {
            // Cancel (Create answers through the server's reply).
            if (yes == false && self->answer_) {
                // Moved into a local first, so the function being run does not live in the popup,
                // whatever it does to the popup meanwhile.
                auto a = std::move(self->answer_);
                a(false);
            }
        },
        nullptr, title, false);
    // The inputs are emptied and set up only after init(); setInputs() must therefore come after
    // open(), or its texts would be wiped.
    prepareInput(*this, "mcInputLogin", false);
    prepareInput(*this, "mcInputPwd", true);
    setLabel(*this, "mcLabelLogin", I18n::tr("_MULTI_REGISTER_NAME", "Name"));
    setLabel(*this, "mcLabelPwd", I18n::tr("_MULTI_REGISTER_PWD", "Password"));
    shrinkToFit(GUITools::txt(GUITools::child(*this, "mcLabelPwd")));
    autoPlay_ = tools::GameConfig::autoPlay && tools::GameConfig::debugLevel > 0;
    if (autoPlay_) {
        const std::string id =
            tools::GameConfig::getString("applicationId", tools::system::ScreenInfo::appVersion);
        // An identifier longer than 13 characters loses its first 12: one of 20 characters leaves
        // the last 8 as the name, while one of 13 is used whole.
        const std::string name = id.size() > 13 ? id.substr(12) : id;
        send(name, tools::GameConfig::getString(AUTO_PASSWORD_SETTING), false);
    }
}

std::string PopupMultiRegister::message() const {
    auto tf = GUITools::txt(GUITools::child(*this, "mcText"));
    return tf ? tf->text() : std::string();
}

void PopupMultiRegister::setMessage(const std::string& text) {
    if (auto tf = GUITools::txt(GUITools::child(*this, "mcText"))) tf->setText(text);
}

void PopupMultiRegister::setInputs(const std::string& name, const std::string& password) {
    if (auto tf = input(*this, "mcInputLogin")) tf->setText(name);
    if (auto tf = input(*this, "mcInputPwd")) tf->setText(password);
}

// Returning true keeps the popup open after Create, since the server has yet to reply; onReply()
// closes it on success. Cancel returns false and closes in the usual way.
bool PopupMultiRegister::keepsOpenOn(bool yes) {
    if (!yes) return false;
    pressCreate();
    return true;
}

void PopupMultiRegister::pressCreate() {
    // A second press while a request is under way is dropped, so one popup does not ask for two
    // accounts at once.
    if (sending_ || isDestroyed()) return;
    auto n = input(*this, "mcInputLogin");
    auto p = input(*this, "mcInputPwd");
    // A missing input counts as an empty text and goes through the same check as a typed one.
    const std::string name = n ? n->text() : std::string();
    const std::string password = p ? p->text() : std::string();
    if (auto why = refusal(name, password)) {
        setMessage(*why);
        return;
    }
    send(name, password, true);
}

void PopupMultiRegister::send(const std::string& name, const std::string& password, bool withWait) {
    // Remembered here because storeAccount() must save exactly what the server accepted, not what
    // the inputs hold by the time the reply comes.
    login_ = name;
    pwd_ = password;
    sending_ = true;
    if (withWait) {
        // The waiting popup is made at the first request and then only hidden and shown again,
        // until destroy() drops it.
        if (!wait_) {
            wait_ = std::make_shared<PopupWait>();
            wait_->init();
        } else {
            wait_->setShown(true);
        }
    }
    // The reply may come after the popup is gone. alive_ dies with the popup, so the weak pointer
    // tells the callback whether its raw `this` may still be used.
    std::weak_ptr<bool> alive = alive_;
    gateway_->call(
        ACTION,
        [this, alive](const nlohmann::json& reply) {
            if (!alive.expired()) onReply(reply);
        },
        nlohmann::json::array({name, password, deviceId_}));
}

// Returns false without a player and true when there is no database to write to; otherwise it
// returns the result of the save.
bool PopupMultiRegister::storeAccount() {
    if (!player_) return false;
    db::SlotPlayer& slot = *player_;
    slot.name = login_;
    slot.pwd = pwd_;
    player_->savedGame.reset();
    auto* data = db::GlobalSQLData::gI();
    // The slot's row with its new account, the game in progress cleared, in one transaction.
    return !data || data->save(false, true, false, false, true);
}

void PopupMultiRegister::onReply(const nlohmann::json& reply) {
    // Cleared before anything else: after a failure Create must work again, and an automatic retry
    // sets it anew through send().
    sending_ = false;
    if (wait_) wait_->setShown(false);
    if (net::ServerResult::isSuccess(reply)) {
        // The account is stored before the answer runs, so the caller already finds it in the
        // slot.
        storeAccount();
        auto a = std::move(answer_);
        // Holds the popup alive through dismiss() and the answer, as closing may release its last
        // other owner.
        auto keep = sharedFromThis();
        dismiss();
        if (a) a(true);
        return;
    }
    if (autoPlay_ && autoRetries_ < AUTO_RETRIES) {
        ++autoRetries_;
        platform::Random random(static_cast<std::uint64_t>(platform::Runtime::getTimer()));
        // The retry builds on login_, so a refused "Ann" is sent again as "Ann_" and a number,
        // with the same password.
        send(login_ + "_" + std::to_string(random.nextInt(10000)), pwd_, false);
        return;
    }
    setMessage(net::ServerResult::errorText(reply, UNHANDLED_ERROR));
}

void PopupMultiRegister::destroy() {
    if (wait_) wait_->destroy();
    wait_.reset();
    APopup::destroy();
}

}  // namespace brast::gui
